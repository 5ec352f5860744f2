// SPDX-License-Identifier: GPL-3.0-or-later
#include "working_folder.h"

#include "number_reading.h"
#include "safe_names.h"
#include "text_files.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace workingFolder {
namespace {
// Every name built here ends in this suffix, so each name made from a class or a pupil ends in
// ".txt", which keeps it apart from the lock, the marker and the settings file.
const QString kTxt = QStringLiteral(".txt");
const QString kPupilListPrefix = QStringLiteral("ELEVES");
const QString kDescriptionPrefix = QStringLiteral("Fichier");
const QString kClassList = QStringLiteral("CLASSES");
const QString kDefaultPupil = QStringLiteral("DEFAUT");
const QString kChosenCalculation = QStringLiteral("NbFichier");
const QString kPassword = QStringLiteral("MOTDEPASSE");
} // namespace

QString classList()
{
    return kClassList + kTxt;
}

std::optional<QString> pupilList(const QString &className)
{
    if (safeNames::judgeClass(className) != safeNames::Verdict::Safe)
        return std::nullopt;
    // Built only after the safe-name judge says Safe: class "5A" gives "ELEVES5A.txt", and a
    // refused class gives nullopt.
    return kPupilListPrefix + className + kTxt;
}

std::optional<QString> results(const QString &pupil)
{
    if (safeNames::judgePupil(pupil) != safeNames::Verdict::Safe)
        return std::nullopt;
    // Judged by the name alone, with no class list, so it cannot tell whether the name is some
    // class's pupil list.
    return pupil + kTxt;
}

QString journalFolder()
{
    return QStringLiteral("journal");
}

std::optional<QString> journal(const TextFiles &files, const QString &pupil)
{
    // The journal is refused exactly when the results file is, and it lies in the journal folder
    // under a '/' path relative to the working folder: "Paul" gives "journal/Paul.csv".
    if (!results(files, pupil))
        return std::nullopt;
    return journalFolder() + QLatin1Char('/') + pupil + QStringLiteral(".csv");
}

std::optional<QString> journal(const QString &pupil)
{
    if (!results(pupil))
        return std::nullopt;
    return journalFolder() + QLatin1Char('/') + pupil + QStringLiteral(".csv");
}

std::optional<QString> results(const TextFiles &files, const QString &pupil)
{
    const std::optional<QStringList> classes = files.readLines(classList());
    // When "CLASSES.txt" exists but cannot be read, the pupil lists cannot be known, so any pupil
    // beginning with "ELEVES" in any case ("eleves5A") is refused.
    if (!classes && files.exists(classList()) && pupil.startsWith(kPupilListPrefix, Qt::CaseInsensitive))
        return std::nullopt;
    // A missing class list gives an empty list here, so only the fixed program names and
    // descriptions can clash.
    if (safeNames::judgePupil(pupil, classes.value_or(QStringList())) != safeNames::Verdict::Safe)
        return std::nullopt;
    return pupil + kTxt;
}

QString classSettings()
{
    return QStringLiteral("reglages.ini");
}

QString defaultPupil()
{
    return kDefaultPupil + kTxt;
}

QString chosenCalculation()
{
    return kChosenCalculation + kTxt;
}

QString password()
{
    return kPassword + kTxt;
}

QString lock()
{
    return QStringLiteral(".rapidomath.lock");
}

QString description(int number)
{
    // The number in the form the old numeric formatting gave: a blank where a minus would go.
    return kDescriptionPrefix + (number < 0 ? QString() : QStringLiteral(" ")) + QString::number(number) +
           kTxt;
}

QString marker()
{
    return QStringLiteral(".rapidomath");
}

bool isProgramFile(const QString &name, const QStringList &classes)
{
    // The name is compared without its ".txt", so "classes" matches "CLASSES".
    for (const QString &exact : {kClassList, kDefaultPupil, kChosenCalculation, kPassword}) {
        if (name.compare(exact, Qt::CaseInsensitive) == 0)
            return true;
    }
    // A description is "Fichier" and a number as description() writes it: "Fichier 12", "Fichier-3".
    static const QRegularExpression descriptionName(
        QStringLiteral("^%1(?: [0-9]+|-[0-9]+)$").arg(QRegularExpression::escape(kDescriptionPrefix)),
        QRegularExpression::CaseInsensitiveOption);
    // Only the two shapes description() writes match: "Fichier 12" and "Fichier-3" do, while
    // "Fichier12" and "Fichier -3" do not.
    if (descriptionName.match(name).hasMatch())
        return true;
    // An empty class list matches nothing here.
    return std::any_of(classes.cbegin(), classes.cend(),
                       [&name](const QString &className) { return isPupilList(name, className); });
}

bool isPupilList(const QString &name, const QString &className)
{
    // With class "5A", "eleves5a" is its pupil list.
    return name.compare(kPupilListPrefix + className, Qt::CaseInsensitive) == 0;
}

std::optional<QString> readChosenCalculationText(const TextFiles &files)
{
    return files.readFirstLine(chosenCalculation());
}

std::optional<int> readChosenCalculation(const TextFiles &files)
{
    const std::optional<QString> line = readChosenCalculationText(files);
    if (!line)
        return std::nullopt;
    // Only a missing or unreadable file gives nullopt; any line that was read, even an empty one,
    // gives a number through the lenient reading.
    return static_cast<int>(numberReading::lenientWhole(*line));
}

bool writeChosenCalculation(const TextFiles &files, int number)
{
    // The file holds the digits alone, with no line end, and writeAll() refuses it when
    // changeProblem() names a problem.
    return files.writeAll(chosenCalculation(), QString::number(number));
}

} // namespace workingFolder
