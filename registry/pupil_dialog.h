// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "name_dialog.h"

class QLabel;
class TextFiles;

/// The pupil dialog of one class: shows "ELEVES<class>.txt", lets a pupil add his or her name
/// and choose it. The class must be a name that may become a file name.
class frmEntChoixNomElev : public NameDialog {
    Q_OBJECT
  public:
    frmEntChoixNomElev(const QString &classe, const TextFiles &files, MessageService &messages);

    /// The class whose list is shown, as the main window showed it when the dialog opened.
    const QString Classe;

    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdNouveau = nullptr;
};
