// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QWidget;

/// A kind of file the save dialog offers: its filter ("Classeur (*.xlsx)") and the suffix added to
/// a name typed without one ("xlsx").
struct SaveFileType {
    QString filter;
    QString suffix;
    /// The name proposed for this kind ("Réponses CM1.csv"), taken when the kind is chosen while
    /// the name shown is another kind's; empty: the name keeps its base.
    QString fileName = {};
};

/// Asks where to save a file. The program shows the desktop's save dialog; tests answer instead
/// of a person.
class SaveFileDialog {
  public:
    virtual ~SaveFileDialog() = default;
    /// The path chosen, starting from proposedPath (a folder, or a file in it); empty when the
    /// user cancels. types: the kinds of file offered, the first chosen at the start; the path
    /// ends with the suffix of the kind chosen when the user typed none. chosenType, when given,
    /// receives the index of the kind chosen.
    virtual QString pathForSaving(QWidget *parent, const QString &title, const QString &proposedPath,
                                  const QList<SaveFileType> &types, int *chosenType = nullptr) = 0;
};

/// QFileDialog, which asks before replacing a file.
class QtSaveFileDialog final : public SaveFileDialog {
  public:
    QString pathForSaving(QWidget *parent, const QString &title, const QString &proposedPath,
                          const QList<SaveFileType> &types, int *chosenType = nullptr) override;
};
