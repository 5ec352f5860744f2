// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "name_dialog.h"

class QLabel;
class TextFiles;

/// The class dialog: shows "CLASSES.txt", lets the user add a class and choose one. Its window
/// name is frmEntréeChoixClasse.
class frmEntreeChoixClasse : public NameDialog {
    Q_OBJECT
  public:
    frmEntreeChoixClasse(const TextFiles &files, MessageService &messages);

    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdNouvelle = nullptr;
};
