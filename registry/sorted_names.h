// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

/// The list of a name dialog: it keeps itself in alphabetical order, ignoring case and accents,
/// and stably, so names that compare equal (CM1 and cm1) stay in the order they came in, and a
/// file read back gives the order it was written in. Equality for searching is exact.
class SortedNames {
  public:
    SortedNames() = default;
    /// The names of a file, in its order; the list sorts them.
    explicit SortedNames(const QStringList &noms);

    /// Inserts the name after every entry that does not sort after it; returns its row.
    int add(const QString &nom);
    /// Row of the first entry equal to the name, character for character; -1 if none.
    int indexExact(const QString &nom) const { return m_noms.indexOf(nom); }

    const QStringList &names() const { return m_noms; }
    qsizetype size() const { return m_noms.size(); }

    /// The alphabetical order of the lists: negative, zero or positive.
    static int compare(const QString &a, const QString &b);

  private:
    QStringList m_noms;
};
