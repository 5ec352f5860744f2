// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_settings_file.h"

#include "folder_lock.h"
#include "text_files.h"
#include "working_folder.h"

#include <QStringDecoder>

// The file, as a person reads it:
//
//     [classe]
//     nom=CM1
//     chronometre=non
//     plan=12;90;1;2026-12-01
//
//     [groupe]
//     classe=CM1
//     nom=Groupe 1
//     eleve=Léa
//     plan=3;70;1;2026-12-02
//
//     [calcul]
//     classe=CM1
//     numero=12
//     temps=90
//
//     [eleve]
//     classe=CM1
//     nom=Léa
//     erreurs=oui
//
// Sections name their class (and group, calculation or pupil) by value, so any name the lists
// allow fits, "=" and "[" included. Values run to the end of the line as they are. Lines starting
// with ";" or "#" are comments. A key or a value the program does not know makes the file damaged:
// a setting misread would change how a class practises without anyone seeing it.

namespace classSettingsFile {
namespace {

// Section kinds and keys are matched exactly, case included; kPupil is both a section kind and,
// inside [groupe], the key naming one member.
const QString kClass = QStringLiteral("classe");
const QString kGroup = QStringLiteral("groupe");
const QString kCalculation = QStringLiteral("calcul");
const QString kPupil = QStringLiteral("eleve");
const QString kName = QStringLiteral("nom");
const QString kNumber = QStringLiteral("numero");
const QString kPlan = QStringLiteral("plan");
const QString kClock = QStringLiteral("chronometre");
const QString kReference = QStringLiteral("temps");
const QString kMistakes = QStringLiteral("erreurs");
const QString kReadAloud = QStringLiteral("lecture");

// Every line of the header starts with ";", so the parser skips it as a comment when the file is
// read back.
const char kHeader[] =
    "; Réglages des classes : plan de travail (plan=calcul;score à atteindre;nombre de séries;depuis le)\n"
    "; et entraînement (chronometre, temps de référence en secondes, erreurs reprises, lecture à voix "
    "haute).\n"
    "; Écrit par le programme : modifiez-le plutôt depuis « Réglages de la classe ».\n";

// Upper bound, inclusive, for "temps" in seconds; a larger value makes the file damaged.
constexpr int kMaxReference = 3600;

QString yesNo(bool value)
{
    return value ? QStringLiteral("oui") : QStringLiteral("non");
}

// Only overrides that are set are written, so an unset optional stays absent and reads back unset;
// withReference is false for pupils because readValue refuses "temps" in [eleve].
void writePractice(QString &out, const PracticeOverrides &p, bool withReference)
{
    if (p.clock)
        out += kClock + u'=' + yesNo(*p.clock) + u'\n';
    if (p.referenceSeconds && withReference)
        out += kReference + u'=' + QString::number(*p.referenceSeconds) + u'\n';
    if (p.reviewMistakes)
        out += kMistakes + u'=' + yesNo(*p.reviewMistakes) + u'\n';
    if (p.readAloud)
        out += kReadAloud + u'=' + yesNo(*p.readAloud) + u'\n';
}

void writePlan(QString &out, const QList<PlanItem> &plan)
{
    for (const PlanItem &item : plan) {
        // One line per item, e.g. {12, 90, 1, 2026-12-01} gives "plan=12;90;1;2026-12-01"; an
        // invalid date writes an empty fourth field, which planItem reads back as an item without
        // a day.
        out += kPlan + u'=' + QString::number(item.calculation) + u';' + QString::number(item.goalScore) +
               u';' + QString::number(item.goalSeries) + u';' + item.since.toString(Qt::ISODate) + u'\n';
    }
}

/// One section being read: its kind, the keys seen, and where its values go once its names are
/// known (a section's names may come after its settings).
struct Section {
    // The text between the brackets, trimmed: "[ groupe ]" gives "groupe".
    QString kind;
    // The header's line number, used for problems found only when the section is closed.
    int line = 0;
    // Filled from "nom" in [classe] and from "classe" in every other kind.
    QString className;
    QString name;
    // 0 means no "numero" was given; accepted numbers run 1 to 77.
    int number = 0;
    QStringList members;
    QList<PlanItem> plan;
    PracticeOverrides practice;
};

// Reads lines in order and keeps one open section in m_section, closing it into m_settings when
// the next "[" starts or the text ends; the first problem stops everything.
class Parser {
  public:
    explicit Parser(QStringView text) : m_text(text) {}

    Reading run()
    {
        const QList<QStringView> lines = TextFiles::lineViews(m_text);
        // The loop stops after the first fail, so the message names the earliest bad line.
        for (int i = 0; i < lines.size() && m_problem.isEmpty(); ++i)
            readLine(lines[i], i + 1);
        // The last section has no "[" after it, so it is closed here.
        if (m_problem.isEmpty())
            close();
        // On any problem the settings are dropped whole: a caller never gets part of a damaged
        // file.
        if (!m_problem.isEmpty())
            return {{}, m_problem};
        return {m_settings, {}};
    }

  private:
    void fail(int line, const QString &why)
    {
        // Only the first problem is kept, so callers may go on after fail() without overwriting
        // the earliest message.
        if (m_problem.isEmpty())
            m_problem =
                QStringLiteral("Le fichier %1 est abîmé (ligne %2 : %3).").arg(fileName()).arg(line).arg(why);
    }

    void readLine(QStringView line, int number)
    {
        // Comment markers count only in the first column; " ;x" is not a comment and must hold
        // "=".
        if (line.trimmed().isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            return;
        // A header must start in the first column; the previous section is closed first, so its
        // problems are reported at its own header line.
        if (line.startsWith(u'[')) {
            close();
            const QStringView kind = line.trimmed();
            if (!kind.endsWith(u']'))
                return fail(number, QStringLiteral("section mal fermée"));
            m_section =
                Section{kind.mid(1, kind.size() - 2).trimmed().toString(), number, {}, {}, 0, {}, {}, {}};
            if (m_section->kind != kClass && m_section->kind != kGroup && m_section->kind != kCalculation &&
                m_section->kind != kPupil)
                return fail(number, QStringLiteral("section « %1 » inconnue").arg(m_section->kind));
            return;
        }
        // The key ends at the first "=", so values may hold "=" but keys may not; the key is
        // trimmed, the value kept as written, so "nom= Léa" gives " Léa".
        const qsizetype equal = line.indexOf(u'=');
        if (equal < 0)
            return fail(number, QStringLiteral("ni section ni réglage"));
        if (!m_section)
            return fail(number, QStringLiteral("réglage hors de toute section"));
        readValue(line.first(equal).trimmed().toString(), line.mid(equal + 1).toString(), number);
    }

    std::optional<bool> boolean(const QString &value, int line)
    {
        // The value is trimmed before comparing, so "oui " is accepted; any other text, case
        // included, is a problem.
        if (value.trimmed() == u"oui")
            return true;
        if (value.trimmed() == u"non")
            return false;
        fail(line, QStringLiteral("« oui » ou « non » attendu, pas « %1 »").arg(value));
        return std::nullopt;
    }

    std::optional<int> integer(const QString &value, int low, int high, int line)
    {
        bool ok = false;
        // Bounds are inclusive; empty or non-numeric text fails toInt and is reported like an
        // out-of-range number, e.g. " 90" passes for 0..100.
        const int n = value.trimmed().toInt(&ok);
        if (ok && n >= low && n <= high)
            return n;
        fail(line, QStringLiteral("nombre de %1 à %2 attendu, pas « %3 »").arg(low).arg(high).arg(value));
        return std::nullopt;
    }

    void planItem(const QString &value, int line)
    {
        // Exactly four fields are needed: "3;70;1" fails, "3;70;1;" gives an item with no day.
        const QStringList fields = value.split(u';');
        if (fields.size() != 4)
            return fail(line, QStringLiteral("plan=calcul;score;séries;date attendu"));
        const std::optional<int> calculation = integer(fields[0], 1, 77, line);
        const std::optional<int> score = integer(fields[1], 0, 100, line);
        const std::optional<int> series = integer(fields[2], 1, 99, line);
        const QDate since = QDate::fromString(fields[3].trimmed(), Qt::ISODate);
        // An empty date is allowed and leaves an invalid QDate, which plan progress reads as
        // "count every series".
        if (!fields[3].trimmed().isEmpty() && !since.isValid())
            return fail(line, QStringLiteral("date AAAA-MM-JJ attendue, pas « %1 »").arg(fields[3]));
        // The item is kept only when all three numbers passed; a bad one has already called
        // fail().
        if (calculation && score && series)
            m_section->plan.append({*calculation, *score, *series, since});
    }

    void once(const QString &key, int line)
    {
        // m_seen is cleared at each close, so keys may repeat across sections but not within one.
        if (m_seen.contains(key))
            fail(line, QStringLiteral("« %1 » donné deux fois").arg(key));
        m_seen.append(key);
    }

    void readValue(const QString &key, const QString &value, int line)
    {
        // m_section is set here, since readLine checks it before calling.
        Section &s = *m_section;
        // These kinds take "nom": in [classe] it sets the class's name, elsewhere the group's or
        // pupil's own name.
        const bool named = s.kind == kGroup || s.kind == kPupil || s.kind == kClass;
        // "plan" may repeat, one line per item, but only in [classe] and [groupe].
        if (key == kPlan && (s.kind == kClass || s.kind == kGroup))
            return planItem(value, line);
        // In [groupe] each "eleve" line adds one member, so the key may repeat.
        if (key == kPupil && s.kind == kGroup)
            return void(s.members.append(value));
        // The repeat check runs before the key is matched, so a repeated unknown key reports the
        // repetition.
        if (key != kPlan && key != kPupil)
            once(key, line);
        // "classe" names the owning class in every section but [classe], where it falls through to
        // the unknown-key error.
        if (key == kClass && s.kind != kClass)
            s.className = value;
        else if (key == kName && named)
            (s.kind == kClass ? s.className : s.name) = value;
        else if (key == kNumber && s.kind == kCalculation)
            s.number = integer(value, 1, 77, line).value_or(0);
        else if (key == kClock && s.kind != kGroup)
            s.practice.clock = boolean(value, line);
        else if (key == kReference && (s.kind == kClass || s.kind == kCalculation))
            s.practice.referenceSeconds = integer(value, 1, kMaxReference, line);
        else if (key == kMistakes && s.kind != kGroup)
            s.practice.reviewMistakes = boolean(value, line);
        else if (key == kReadAloud && (s.kind == kClass || s.kind == kPupil))
            s.practice.readAloud = boolean(value, line);
        else
            fail(line, QStringLiteral("réglage « %1 » inconnu dans [%2]").arg(key, s.kind));
    }

    /// Puts the finished section into the settings.
    void close()
    {
        // Cleared before the early returns, so a new section never inherits seen keys.
        m_seen.clear();
        if (!m_section || !m_problem.isEmpty())
            return;
        // Copied and reset first, so a failure below leaves no section open.
        const Section s = *m_section;
        m_section.reset();
        // Every section, of any kind, must name its class, through "nom" in [classe] or "classe"
        // elsewhere.
        if (s.className.isEmpty())
            return fail(s.line, QStringLiteral("section sans nom de classe"));
        // Taken before edit(): a [classe] is refused as a duplicate only when find() already knew
        // the class and its case-folded name has had a [classe], so groups or pupils may come
        // before their class's section.
        const bool fresh = !m_settings.find(s.className);
        ClassSetup &setup = m_settings.edit(s.className);
        if (s.kind == kClass) {
            if (!fresh && m_classSections.contains(s.className.toCaseFolded()))
                return fail(s.line, QStringLiteral("la classe %1 a deux sections [classe]").arg(s.className));
            m_classSections.append(s.className.toCaseFolded());
            setup.plan = s.plan;
            setup.practice = s.practice;
        } else if (s.kind == kGroup) {
            if (s.name.isEmpty())
                return fail(s.line, QStringLiteral("groupe sans nom"));
            // A member is compared, case aside, with the groups of the same class already closed.
            for (const QString &member : s.members) {
                for (const PlanGroup &other : setup.groups) {
                    if (other.pupils.contains(member, Qt::CaseInsensitive))
                        return fail(s.line, QStringLiteral("%1 est dans deux groupes").arg(member));
                }
            }
            setup.groups.append({s.name, s.members, s.plan});
        } else if (s.kind == kCalculation) {
            // 0 means "numero" was never given.
            if (s.number == 0)
                return fail(s.line, QStringLiteral("section [calcul] sans numéro"));
            setup.calculations.append({s.number, s.practice});
        } else {
            if (s.name.isEmpty())
                return fail(s.line, QStringLiteral("section [eleve] sans nom"));
            setup.pupils.append({s.name, s.practice});
        }
    }

    // A view into the text owned by parse(), which outlives run().
    QStringView m_text;
    ClassroomSettings m_settings;
    std::optional<Section> m_section;
    QStringList m_seen;
    // Case-folded names of classes whose [classe] was read, so "CM1" and "cm1" count as one.
    QStringList m_classSections;
    QString m_problem;
};

} // namespace

QString fileName()
{
    return workingFolder::classSettings();
}

Reading parse(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Any invalid UTF-8 refuses the whole file instead of reading replacement characters into
    // names.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return {
            {},
            QStringLiteral("Le fichier %1 n'est pas un texte UTF-8 : il n'a pas été lu.").arg(fileName())};
    return Parser(text).run();
}

QByteArray text(const ClassroomSettings &settings)
{
    QString out = QString::fromUtf8(kHeader);
    // Each class is written as its [classe] section, then its groups, calculations and pupils,
    // every section naming the class by value; setups whose isEmpty() is true write nothing.
    for (const ClassSetup &setup : settings.classes) {
        if (setup.isEmpty())
            continue;
        // The multi-argument arg() replaces all markers in one pass, so a name holding "%1" is not
        // substituted again; CM1 gives "\n[classe]\nnom=CM1\n".
        out += QStringLiteral("\n[%1]\n%2=%3\n").arg(kClass, kName, setup.className);
        writePractice(out, setup.practice, true);
        writePlan(out, setup.plan);
        for (const PlanGroup &group : setup.groups) {
            out += QStringLiteral("\n[%1]\n%2=%3\n%4=%5\n")
                       .arg(kGroup, kClass, setup.className, kName, group.name);
            for (const QString &pupil : group.pupils)
                out += kPupil + u'=' + pupil + u'\n';
            writePlan(out, group.plan);
        }
        for (const CalculationOverrides &c : setup.calculations) {
            out += QStringLiteral("\n[%1]\n%2=%3\n%4=%5\n")
                       .arg(kCalculation, kClass, setup.className, kNumber, QString::number(c.calculation));
            writePractice(out, c.practice, true);
        }
        for (const PupilOverrides &p : setup.pupils) {
            out +=
                QStringLiteral("\n[%1]\n%2=%3\n%4=%5\n").arg(kPupil, kClass, setup.className, kName, p.pupil);
            // false because readValue refuses "temps" in [eleve].
            writePractice(out, p.practice, false);
        }
    }
    return out.toUtf8();
}

Reading read(const TextFiles &files)
{
    // A missing file is an empty Reading with no problem: nothing set.
    if (!files.present(fileName()))
        return {};
    const std::optional<QByteArray> bytes = files.readBytes(fileName());
    if (!bytes)
        return {{}, QStringLiteral("Le fichier %1 n'a pas pu être lu.").arg(fileName())};
    return parse(*bytes);
}

ChangeOutcome change(const TextFiles &files, const std::function<void(ClassroomSettings &)> &edit)
{
    const auto refused = [](FileProblem problem) {
        return ChangeOutcome{problem, QStringLiteral("Les réglages n'ont pas été enregistrés : %1.")
                                          .arg(describeProblem(problem, fileName()))};
    };
    FolderLock lock(files);
    switch (lock.acquire()) {
    case FolderLock::Outcome::Held:
        break;
    case FolderLock::Outcome::Busy:
        return refused(FileProblem::FolderBusy);
    case FolderLock::Outcome::Refused:
        return refused(FileProblem::FolderRefused);
    }
    // Checked after the lock is held, so the folder is known to still be there while writing.
    if (files.markerMissing())
        return refused(FileProblem::FolderMissing);
    // Re-read under the lock, so the edit applies to the file as it is now, not as it was shown.
    const Reading now = read(files);
    if (!now.problem.isEmpty())
        return {
            FileProblem::Unreadable,
            now.problem +
                QStringLiteral(" Les réglages n'ont pas été enregistrés : corrigez ou retirez ce fichier.")};
    ClassroomSettings settings = now.settings;
    edit(settings);
    const QByteArray bytes = text(settings);
    // Identical bytes mean nothing to write, which counts as success.
    if (files.present(fileName()) && files.readBytes(fileName()) == bytes)
        return {};
    // Checked before writing, so a refused write leaves the file as it was.
    if (const FileProblem problem = files.changeProblem(fileName()); problem != FileProblem::None)
        return refused(problem);
    if (!files.writeBytes(fileName(), bytes))
        return refused(files.writeProblem(fileName()));
    return {};
}

} // namespace classSettingsFile
