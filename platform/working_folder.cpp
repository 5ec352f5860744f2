// SPDX-License-Identifier: GPL-3.0-or-later
#include "working_folder.h"

#include "safe_names.h"
#include "text_files.h"

#include <QStringList>

namespace workingFolder {
namespace {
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
    if (!safeNames::estSur(className))
        return std::nullopt;
    return kPupilListPrefix + className + kTxt;
}

std::optional<QString> results(const QString &pupil)
{
    if (!safeNames::estSur(pupil))
        return std::nullopt;
    return pupil + kTxt;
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

QString description(int number)
{
    // The number in the form the old numeric formatting gave: a blank where a minus would go.
    return kDescriptionPrefix + (number < 0 ? QString() : QStringLiteral(" ")) + QString::number(number) +
           kTxt;
}

bool isProgramFile(const QString &name)
{
    for (const QString &exact : {kClassList, kDefaultPupil, kChosenCalculation, kPassword}) {
        if (name.compare(exact, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const QString &prefix : {kPupilListPrefix, kDescriptionPrefix}) {
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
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
    const QString text = line->trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

bool writeChosenCalculation(const TextFiles &files, int number)
{
    return files.writeAll(chosenCalculation(), QString::number(number));
}

} // namespace workingFolder
