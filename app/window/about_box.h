// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

/// "A propos": the program's name and purpose, closed by OK, Enter, Escape or its close box.
class frmApropos : public QDialog {
    Q_OBJECT
  public:
    explicit frmApropos(QWidget *parent = nullptr);
};
