// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// Two pupils' results made one, when the teacher renames a pupil onto a name already used and
/// confirms: each file already lists its series in the order they ended, so the two are merged
/// like two sorted piles, the earlier day first and, on one day, the kept pupil's first. Every
/// line keeps its bytes; a record or a journal line that cannot be read keeps its place after the
/// one before it in its own file.
namespace resultsMerge {

/// The text of a results file holding both files' records (three lines each, resultsRecord's
/// format), in date order.
QString records(const QString &kept, const QString &added);

/// The bytes of an answer journal holding both journals' lines, in the order of their moments;
/// the kept journal's first line (or a new one when it is empty) heads it.
QByteArray journals(const QByteArray &kept, const QByteArray &added);

} // namespace resultsMerge
