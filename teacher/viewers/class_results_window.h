// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class TextFiles;

/// frmLectRésultElèves: every pupil of the class with the results of one calculation. The list
/// is filled by "Afficher", once per opening.
class frmLectResultEleves : public QDialog {
    Q_OBJECT
  public:
    /// numberText selects the records ("7", "12"); caption is the window's title.
    frmLectResultEleves(const TextFiles &files, const QString &className, const QString &numberText,
                        const QString &caption);

    QListWidget *lstRésultElèves = nullptr;
    QPushButton *cmdAfficher = nullptr;
    QPushButton *cmdQuitter = nullptr;

  private:
    void showResults();

    const TextFiles &m_files;
    QString m_className;
    QString m_numberText;
};

/// The caption: the number text, four blanks and the calculation's title (no title when the
/// description file is missing).
QString classResultsTitle(const QString &numberText, const QString &title);
