// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_results_window.h"

#include "class_results.h"
#include "ui_kit.h"

#include <QListWidget>
#include <QPushButton>

// Four blanks always separate the number from the title, so an empty title leaves the number
// followed by four blanks.
QString classResultsTitle(const QString &numberText, const QString &title)
{
    return numberText + QStringLiteral("    ") + title;
}

// Size and positions are given in twips to the ui helpers. The list stays empty until Afficher is
// pressed.
frmLectResultEleves::frmLectResultEleves(const TextFiles &files, const QString &className,
                                         const QString &numberText, const QString &caption)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_files(files), m_className(className), m_numberText(numberText)
{
    setObjectName(QStringLiteral("frmLectRésultElèves"));
    ui::fixSize(this, 11055, 6450);
    ui::setWindowBackground(this, QColor(0x00, 0xC0, 0x00));

    lstRésultElèves = new QListWidget(this);
    lstRésultElèves->setObjectName(QStringLiteral("lstRésultElèves"));
    ui::place(lstRésultElèves, 360, 360, 10335, 4920);
    // A fixed-pitch font keeps the columns of the result lines aligned under each other.
    lstRésultElèves->setFont(ui::font(QStringLiteral("Courier New"), 12));

    cmdAfficher = ui::button(this, "cmdAfficher", QStringLiteral("&Afficher"), 1560, 5640, 1215, 495,
                             ui::times(12, true));
    cmdAfficher->setToolTip(QStringLiteral("Cliquez ici pour afficher les résultats des élèves."));
    // As the default button, Afficher is pressed by Enter while the list has the focus.
    cmdAfficher->setDefault(true);
    connect(cmdAfficher, &QPushButton::clicked, this, &frmLectResultEleves::showResults);

    cmdQuitter = ui::button(this, "cmdQuitter", QStringLiteral("&Quitter"), 8280, 5640, 1215, 495,
                            ui::times(12, true));
    cmdQuitter->setToolTip(QStringLiteral("Cliquez ici pour quitter les résultats de tous les élèves."));
    // Escape closes the dialog through reject(), as the button does.
    connect(cmdQuitter, &QPushButton::clicked, this, &QDialog::reject);

    // Tab goes from the list to Quitter, then to Afficher.
    setTabOrder(lstRésultElèves, cmdQuitter);
    setTabOrder(cmdQuitter, cmdAfficher);
    lstRésultElèves->setFocus();
    setWindowTitle(caption);
    ui::centerOnScreen(this);
}

void frmLectResultEleves::showResults()
{
    // Disabled for the rest of the opening, so the list is filled only once.
    cmdAfficher->setEnabled(false);
    // Only this class's records matching m_numberText are listed. An empty answer leaves the list
    // empty, with the button still disabled.
    lstRésultElèves->addItems(classResultsList(m_files, m_className, m_numberText));
}
