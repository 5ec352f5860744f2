// SPDX-License-Identifier: GPL-3.0-or-later
#include "sorted_names.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {
// French rules whatever the machine's locale, so that a list is in the same order on every
// computer of the school: É sorts with E, and case is ignored.
const QCollator &collator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}
} // namespace

int SortedNames::compare(const QString &a, const QString &b)
{
    return collator().compare(a, b);
}

SortedNames::SortedNames(const QStringList &noms) : m_noms(noms)
{
    std::stable_sort(m_noms.begin(), m_noms.end(),
                     [](const QString &a, const QString &b) { return compare(a, b) < 0; });
}

int SortedNames::add(const QString &nom)
{
    const auto place = std::upper_bound(m_noms.begin(), m_noms.end(), nom,
                                        [](const QString &a, const QString &b) { return compare(a, b) < 0; });
    const int row = int(place - m_noms.begin());
    m_noms.insert(row, nom);
    return row;
}
