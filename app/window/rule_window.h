// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TextFiles;

/// The rule of the calculation last chosen: its title, rule and worked example, read afresh
/// from "NbFichier.txt" (in computerFiles, AppServices::computer()) and the calculation's
/// description file (in files, the working folder) each time the window opens.
/// A missing file is no error: the window then shows number 0 or empty texts.
class frmRegleCalc : public QDialog {
    Q_OBJECT
  public:
    frmRegleCalc(const TextFiles &files, const TextFiles &computerFiles, QWidget *parent = nullptr);
    /// Same, with the folder of the shipped description files given.
    frmRegleCalc(const TextFiles &files, const TextFiles &computerFiles, const QString &shippedDir,
                 QWidget *parent = nullptr);

    /// The number the window read from "NbFichier.txt" (0 when missing or not a number).
    int number() const { return m_numero; }

    QLabel *lblTitre = nullptr;
    QLabel *lblRègle = nullptr;
    QLabel *lblExemple = nullptr;
    QPushButton *cmdQuitter = nullptr;

    /// The designed client area: the window opens at this size and may then be resized.
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    /// The title keeps its designed left edge when it fits; a longer one moves left just enough
    /// to end inside the window, and one longer than the window wraps.
    void placeTitle();
    void showRule(const QString &titre, const QString &regle, const QString &exemple);

    int m_numero = 0;
};
