// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class TextFiles;

// A pupil's results file holds one three-line record per finished series: a header line whose
// first two characters are the calculation number right-aligned, a data line (right responses,
// score, seconds, date) and an empty line. The readers never parse the data line: they select
// records by the header and show the data line as it is.

/// True when a record with this header belongs to the calculation whose number is written as
/// numberText ("7", "12"): two-digit numbers compare the first two characters, one-digit numbers
/// a blank followed by the digit.
bool enregistrementCorrespond(const QString &numberText, const QString &header);

/// The data lines of the records of the file's lines that belong to the calculation, in file order.
/// Records are read three lines at a time: a record cut short after its data line still counts; a
/// header alone at the end of the file has nothing to show and is dropped.
QStringList lignesDuCalcul(const QStringList &lines, const QString &numberText);
QStringList lignesDuCalcul(const QList<QStringView> &lines, const QString &numberText);

/// Lines of a pupil's results file; nullopt when the name is unsafe or the file missing.
std::optional<QStringList> lireResultats(const TextFiles &files, const QString &pupil);
/// The data lines of a pupil's records of the calculation, in file order; empty when the name is
/// unsafe or the file missing. Only the selected lines are copied out of the file's text.
QStringList lireLignesDuCalcul(const TextFiles &files, const QString &pupil, const QString &numberText);
/// Names of the pupil list of a class, in file order; nullopt when unsafe or missing.
std::optional<QStringList> lireEleves(const TextFiles &files, const QString &className);
