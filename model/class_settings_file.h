// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_settings.h"
#include "file_problem.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TextFiles;

/// "reglages.ini", where the classroom folder keeps every class's settings (class_settings.h):
/// UTF-8, one section per class, group, calculation or pupil, names as values inside it (never
/// in a key, never in a file name), so that a person can read it and any name the lists allow
/// fits. Read by every computer of a shared room; changed under the folder's lock like the lists.
namespace classSettingsFile {

/// The file's name in the classroom folder.
QString fileName();

struct Reading {
    ClassroomSettings settings;
    /// Empty when the file was read whole or is missing (nothing set); else why it was not, in
    /// French, naming the file and the first line found wrong. The settings are then empty, and
    /// the file is never rewritten until someone mends it.
    QString problem;
};

/// The settings the text holds, or why it cannot be read.
Reading parse(const QByteArray &bytes);
/// The file's text for these settings: parse(text(s)).settings == s.
QByteArray text(const ClassroomSettings &settings);

/// The folder's settings as the file holds them now (no lock: a reader sees either the old file
/// or the new one).
Reading read(const TextFiles &files);

struct ChangeOutcome {
    /// None when the file holds the change afterwards (or nothing needed writing).
    FileProblem problem = FileProblem::None;
    /// The French sentence for a box: empty when done.
    QString message;
};

/// Applies the edit to the settings as the file holds them under the folder's lock (another
/// computer may have changed them since they were shown), and writes them back in one
/// replacement. A damaged or unreadable file is left as it is and the change refused.
ChangeOutcome change(const TextFiles &files, const std::function<void(ClassroomSettings &)> &edit);

} // namespace classSettingsFile
