// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

/// "Guide de l'enseignant": the guide's Markdown pages with their pictures, read by Qt itself.
/// Links between the pages and to their headings are followed inside the window; any other link
/// (a web address, a file elsewhere) is not opened, only named below the page: pupils open this
/// window too, and it must not lead them out of the program.
class frmGuide : public QDialog {
    Q_OBJECT
  public:
    /// Opens the guide's first page in folder (guidePages::folder() in the program).
    explicit frmGuide(const QString &folder, QWidget *parent = nullptr);

    /// The "Erreur" text when folder holds no guide to show, else an empty string.
    static QString missingGuideMessage(const QString &folder);

    QTextBrowser *txtGuide = nullptr;
    QLabel *lblLien = nullptr;
    QPushButton *cmdRetour = nullptr;
    QPushButton *cmdSommaire = nullptr;
    QPushButton *cmdFermer = nullptr;

    /// Room for the guide's pictures at their own size; the screen may give less.
    QSize sizeHint() const override;

  private:
    void followLink(const QUrl &link);

    QString m_folder;
};
