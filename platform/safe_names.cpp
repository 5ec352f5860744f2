// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_names.h"

#include "text_files.h"
#include "working_folder.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace safeNames {
namespace {

bool estInterdit(QChar c)
{
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    return interdits.contains(c) || c.category() == QChar::Other_Control;
}

// Names that Windows maps to devices, extension or not: "NUL.txt" would swallow a pupil's results
// if the folder ever travels to a Windows machine.
bool estPeripherique(const QString &nom)
{
    static const QStringList seuls = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    static const QStringList numerotes = {QStringLiteral("COM"), QStringLiteral("LPT")};
    const auto egal = [](QStringView a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (nom.size() == 3)
        return std::any_of(seuls.cbegin(), seuls.cend(), [&](const QString &s) { return egal(nom, s); });
    if (nom.size() == 4 && nom.at(3) >= QLatin1Char('1') && nom.at(3) <= QLatin1Char('9'))
        return std::any_of(numerotes.cbegin(), numerotes.cend(),
                           [&](const QString &s) { return egal(QStringView(nom).left(3), s); });
    return false;
}

} // namespace

Verdict examiner(const QString &nom)
{
    if (nom.isEmpty())
        return Verdict::Empty;
    for (QChar c : nom) {
        if (estInterdit(c))
            return Verdict::ForbiddenCharacter;
    }
    if (nom.count(QLatin1Char('.')) == nom.size())
        return Verdict::OnlyDots;
    if (workingFolder::isProgramFile(nom) || estPeripherique(nom))
        return Verdict::Reserved;
    if (!TextFiles::isEncodable(nom))
        return Verdict::NotEncodable;
    if (QFile::encodeName(nom).size() > kOctetsMax)
        return Verdict::TooLong;
    return Verdict::Safe;
}

QString messageRefus(Verdict verdict)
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
    case Verdict::OnlyDots:
        return QStringLiteral("Ce nom ne peut pas être enregistré : il n'est fait que de points !");
    case Verdict::Reserved:
        return QStringLiteral(
            "Ce nom ne peut pas être enregistré : il est réservé aux fichiers du programme !");
    case Verdict::NotEncodable:
        return QStringLiteral("Ce nom ne peut pas être enregistré : il contient une lettre que le programme "
                              "ne sait pas écrire !");
    case Verdict::TooLong:
        return QStringLiteral("Ce nom ne peut pas être enregistré : il est trop long !");
    }
    return {};
}

} // namespace safeNames
