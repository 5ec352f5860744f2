// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The fields of the program's spreadsheet files (the class export, the answer journal): separated
// by ";", quoted the usual way when they hold ";", '"' or a line end; a text typed by people or
// made by the program that a spreadsheet would take for a formula starts with an apostrophe, so
// that opening the file never computes anything.
namespace csvFields {

/// The field as written: quoted, with its quotes doubled, when it must be.
QString quoted(const QString &text);

/// A text field: an apostrophe before a text that starts with = + - @, a tab or a carriage
/// return, then quoted as needed.
QString text(const QString &text);

/// What text() wrote, once unquoted: the apostrophe it added taken off again.
QString untext(const QString &field);

} // namespace csvFields
