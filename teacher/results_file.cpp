// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_file.h"

#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

namespace {
// The whole number a text starts with, read the way the program reads numbers everywhere:
// leading blanks skipped, an optional sign, digits up to the first other character, 0 if none.
long long valeurEntiere(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > 1000000)
            break; // far beyond any calculation number; only "greater than 9" matters
    }
    return negative ? -value : value;
}

bool correspond(const QString &numberText, bool twoDigits, QStringView header)
{
    if (twoDigits && header.left(2) == numberText)
        return true;
    return header.size() >= 2 && header.at(0) == QLatin1Char(' ') && header.mid(1, 1) == numberText;
}

QString texte(const QString &line)
{
    return line;
}
QString texte(QStringView line)
{
    return line.toString();
}

// Three lines at a time: the header, the data line, the empty line.
template <typename Lines> QStringList selectionner(const Lines &lines, const QString &numberText)
{
    const bool twoDigits = valeurEntiere(numberText) > 9;
    QStringList data;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 3) {
        if (correspond(numberText, twoDigits, lines.at(i)))
            data.append(texte(lines.at(i + 1)));
    }
    return data;
}
} // namespace

bool enregistrementCorrespond(const QString &numberText, const QString &header)
{
    return correspond(numberText, valeurEntiere(numberText) > 9, header);
}

QStringList lignesDuCalcul(const QStringList &lines, const QString &numberText)
{
    return selectionner(lines, numberText);
}

QStringList lignesDuCalcul(const QList<QStringView> &lines, const QString &numberText)
{
    return selectionner(lines, numberText);
}

QStringList lireLignesDuCalcul(const TextFiles &files, const QString &pupil, const QString &numberText)
{
    const auto name = workingFolder::results(pupil);
    const std::optional<QString> text = name ? files.readAll(*name) : std::nullopt;
    return text ? lignesDuCalcul(TextFiles::lineViews(*text), numberText) : QStringList();
}

std::optional<QStringList> lireResultats(const TextFiles &files, const QString &pupil)
{
    const auto name = workingFolder::results(pupil);
    return name ? files.readLines(*name) : std::nullopt;
}

std::optional<QStringList> lireEleves(const TextFiles &files, const QString &className)
{
    const auto name = workingFolder::pupilList(className);
    return name ? files.readLines(*name) : std::nullopt;
}
