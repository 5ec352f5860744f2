// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "trash.h"

#include <QDialog>

class MessageService;
class QLabel;
class QPushButton;
class QTreeWidget;
class TextFiles;

/// "Restaurer une suppression" (frmRestaurerSuppression): the deletions the trash keeps, newest
/// first, with what each deleted and its files; "Restaurer" puts the one chosen back.
class TrashWindow : public QDialog {
    Q_OBJECT
  public:
    TrashWindow(QWidget *parent, const TextFiles &files, MessageService &messages);

    /// Puts back the entry of the row chosen; true when done.
    bool restoreChosen();

    QTreeWidget *lstSuppressions = nullptr;
    QLabel *lblAide = nullptr;
    QPushButton *cmdRestaurer = nullptr;
    QPushButton *cmdFermer = nullptr;

  private:
    void fill();

    const TextFiles &m_files;
    MessageService &m_messages;
    QList<Trash::Entry> m_entries;
};
