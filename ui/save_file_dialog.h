// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

/// Asks where to save a file. The program shows the desktop's save dialog; tests answer instead
/// of a person.
class SaveFileDialog {
  public:
    virtual ~SaveFileDialog() = default;
    /// The path chosen, starting from proposedPath (a folder, or a file in it); empty when the
    /// user cancels. filter names the kind of file ("Tableur (*.csv)"); suffix is added to a name
    /// typed without one.
    virtual QString pathForSaving(QWidget *parent, const QString &title, const QString &proposedPath,
                                  const QString &filter, const QString &suffix) = 0;
};

/// QFileDialog, which asks before replacing a file.
class QtSaveFileDialog final : public SaveFileDialog {
  public:
    QString pathForSaving(QWidget *parent, const QString &title, const QString &proposedPath,
                          const QString &filter, const QString &suffix) override;
};
