// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_results_window.h"

#include "class_results.h"
#include "ui_kit.h"

#include <QListWidget>
#include <QPushButton>

QString titreResultatsClasse(const QString &numberText, const QString &title)
{
    return numberText + QStringLiteral("    ") + title;
}

frmLectResultEleves::frmLectResultEleves(const TextFiles &files, const QString &className,
                                         const QString &numberText, const QString &caption)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_files(files), m_className(className), m_numberText(numberText)
{
    setObjectName(QStringLiteral("frmLectRésultElèves"));
    ui::fixerTaille(this, 11055, 6450);
    ui::fondDeFenetre(this, QColor(0x00, 0xC0, 0x00));

    lstRésultElèves = new QListWidget(this);
    lstRésultElèves->setObjectName(QStringLiteral("lstRésultElèves"));
    ui::placer(lstRésultElèves, 360, 360, 10335, 4920);
    lstRésultElèves->setFont(ui::police(QStringLiteral("Courier New"), 12));

    cmdAfficher = ui::bouton(this, "cmdAfficher", QStringLiteral("&Afficher"), 1560, 5640, 1215, 495,
                             ui::times(12, true));
    cmdAfficher->setToolTip(QStringLiteral("Cliquez ici pour afficher les résultats des élèves."));
    cmdAfficher->setDefault(true);
    connect(cmdAfficher, &QPushButton::clicked, this, &frmLectResultEleves::afficher);

    cmdQuitter = ui::bouton(this, "cmdQuitter", QStringLiteral("&Quitter"), 8280, 5640, 1215, 495,
                            ui::times(12, true));
    cmdQuitter->setToolTip(QStringLiteral("Cliquez ici pour quitter les résultats de tous les élèves."));
    // Escape closes the dialog through reject(), as the button does.
    connect(cmdQuitter, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(lstRésultElèves, cmdQuitter);
    setTabOrder(cmdQuitter, cmdAfficher);
    lstRésultElèves->setFocus();
    setWindowTitle(caption);
    ui::centrerSurEcran(this);
}

void frmLectResultEleves::afficher()
{
    // Disabled for the rest of the opening, so the list is filled only once.
    cmdAfficher->setEnabled(false);
    lstRésultElèves->addItems(listeResultatsClasse(m_files, m_className, m_numberText));
}
