// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TextFiles;

/// frmLecRésElCh: the whole results file of one pupil, as it is on disk, under column headings.
/// What is typed in the box is never saved.
class frmLecResElCh : public QDialog {
    Q_OBJECT
  public:
    frmLecResElCh(const TextFiles &files, const QString &pupil, const QString &className);

    QLabel *Label5 = nullptr;
    QLabel *lblCalcul = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QPlainTextEdit *txtRésultats = nullptr;
    QPushButton *cmdFermer = nullptr;
};

/// The caption of the window: "Résultats de " + pupil + five blanks + class.
QString pupilResultsTitle(const QString &pupil, const QString &className);
/// The text of the results file for the box: every line, the empty separators included; empty
/// when the pupil has no results file or a name that may not become a file name.
QString pupilResultsText(const TextFiles &files, const QString &pupil);
