// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_names.h"

#include "text_files.h"
#include "working_folder.h"

#include <QFile>

#include <algorithm>

namespace safeNames {
namespace {

bool isForbidden(QChar c)
{
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    return interdits.contains(c) || c.category() == QChar::Other_Control;
}

// What every name must be, whichever file it names.
Verdict judgeCommon(const QString &nom)
{
    if (nom.isEmpty())
        return Verdict::Empty;
    if (std::any_of(nom.cbegin(), nom.cend(), isForbidden))
        return Verdict::ForbiddenCharacter;
    return Verdict::Safe;
}

// Checked last, so that a name refused for its meaning says so rather than that it is too long.
Verdict judgeBytes(const QString &nom)
{
    if (!TextFiles::isEncodable(nom))
        return Verdict::NotEncodable;
    if (QFile::encodeName(nom).size() > kOctetsMax)
        return Verdict::TooLong;
    return Verdict::Safe;
}

// Windows gives the device for "CON.txt", "con .txt" and "CON.abc.txt" alike: what comes before
// the first dot, trailing blanks aside, names it.
bool isDeviceName(const QString &nomDeFichier)
{
    QStringView base = QStringView(nomDeFichier).left(nomDeFichier.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    const auto egal = [](QStringView a, QLatin1StringView b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (QLatin1StringView seul :
         {QLatin1StringView("CON"), QLatin1StringView("PRN"), QLatin1StringView("AUX"),
          QLatin1StringView("NUL"), QLatin1StringView("CONIN$"), QLatin1StringView("CONOUT$")}) {
        if (egal(base, seul))
            return true;
    }
    if (base.size() != 4)
        return false;
    // COM1 to COM9 and LPT1 to LPT9; Windows takes the superscript digits ¹ ² ³ as well.
    static const QString chiffres = QStringLiteral("123456789\u00B9\u00B2\u00B3");
    return (egal(base.left(3), QLatin1StringView("COM")) || egal(base.left(3), QLatin1StringView("LPT"))) &&
           chiffres.contains(base.at(3));
}

} // namespace

Verdict judgeClass(const QString &classe, const QStringList &pupils)
{
    if (const Verdict v = judgeCommon(classe); v != Verdict::Safe)
        return v;
    // "ELEVES" + class + ".txt" is never a device nor another file of the program; it could only
    // be the results file of a pupil whose name begins with ELEVES.
    const auto sienne = [&classe](const QString &eleve) { return workingFolder::isPupilList(eleve, classe); };
    if (std::any_of(pupils.cbegin(), pupils.cend(), sienne))
        return Verdict::PupilResults;
    return judgeBytes(classe);
}

Verdict judgePupil(const QString &eleve, const QStringList &classes)
{
    if (const Verdict v = judgeCommon(eleve); v != Verdict::Safe)
        return v;
    if (workingFolder::isProgramFile(eleve, classes) || isDeviceName(eleve + QStringLiteral(".txt")))
        return Verdict::Reserved;
    return judgeBytes(eleve);
}

Verdict judgeFileName(const QString &nom)
{
    return judgeCommon(nom);
}

QString refusalMessage(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Safe:
        return {};
    case Verdict::Empty:
        return QStringLiteral("Ce nom est vide !");
    case Verdict::ForbiddenCharacter:
        return QStringLiteral(
            "Ce nom ne peut pas être enregistré : il contient un des signes / \\ : * ? \" < > | "
            "ou un caractère invisible !");
    case Verdict::Reserved:
        return QStringLiteral(
            "Ce nom ne peut pas être enregistré : il est réservé aux fichiers du programme !");
    case Verdict::PupilResults:
        return QStringLiteral("Ce nom ne peut pas être enregistré : la liste des élèves de cette classe "
                              "porterait le nom du fichier de résultats d'un élève !");
    case Verdict::NotEncodable:
        return QStringLiteral("Ce nom ne peut pas être enregistré : il contient une lettre que le programme "
                              "ne sait pas écrire !");
    case Verdict::TooLong:
        return QStringLiteral("Ce nom ne peut pas être enregistré : il est trop long !");
    }
    return {};
}

} // namespace safeNames
