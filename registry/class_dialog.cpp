// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_dialog.h"

#include "name_lists.h"
#include "simple_combo.h"
#include "ui_kit.h"

#include <QLabel>
#include <QPushButton>

namespace {
// kVert fills the window, and the other three are the colours handed to the labels' styles.
const QColor kVert(0x00, 0xFF, 0x00);
const QColor kVertPale(0xC0, 0xFF, 0xC0);
const QColor kViolet(0x80, 0x00, 0x80);
const QColor kRouge(0xC0, 0x00, 0x00);
} // namespace

// The base dialog gets the class texts, the classes read now from the class list, and the naming
// rules for classes, all built from the same working folder.
frmEntreeChoixClasse::frmEntreeChoixClasse(const TextFiles &files, MessageService &messages)
    : NameDialog(messages, kTextesClasse, files, registryFiles::LireClasses(files), nameRules::classes(files),
                 // Fixed border, title only: no close box, no system menu, no task bar entry.
                 Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The object name keeps its accent even though the C++ class name cannot carry it.
    setObjectName(QStringLiteral("frmEntréeChoixClasse"));
    setWindowTitle(QStringLiteral("Entrée et choix de la classe"));
    ui::fixSize(this, 6210, 4095);
    ui::setWindowBackground(this, kVert);

    const QFont gras = dialogFont(true);
    const QFont normal = dialogFont(false);
    Label1 =
        ui::label(this, "Label1",
                  QStringLiteral("Si le nom de la classe n'est pas dans la liste, cliquez sur le bouton "
                                 "Nouvelle classe ; tapez le nom de la classe dans la case vide ; cliquez "
                                 "ensuite sur Ajouter."),
                  480, 240, 5295, 855, gras, {kViolet, kVertPale, false, Qt::AlignHCenter | Qt::AlignTop});
    // The list box is made before the tab order below, which names Combo1.
    createCombo(2280, 1320, 1215, 2175);
    Label3 =
        ui::label(this, "Label3",
                  QStringLiteral("Cliquez ici sur le nom de la classe ; au besoin, faites défiler la liste "
                                 "en utilisant les flèches."),
                  360, 1680, 1815, 1815, gras, {kViolet, kVertPale, false, Qt::AlignLeft | Qt::AlignTop});
    // The buttons keep their ampersand accelerators, so Alt+N, Alt+A and Alt+O reach them from the
    // keyboard.
    cmdNouvelle =
        ui::button(this, "cmdNouvelle", QStringLiteral("&Nouvelle classe"), 3840, 1320, 1935, 495, normal);
    cmdNouvelle->setToolTip(QStringLiteral("Clique ici pour effacer la case d'à côté."));
    cmdAjouter = ui::button(this, "cmdAjouter", QStringLiteral("&Ajouter"), 4080, 2160, 1455, 495, normal);
    cmdAjouter->setToolTip(QStringLiteral("Clique ici pour ajouter ton nom dans la liste."));
    cmdOK = ui::button(this, "cmdOK", QStringLiteral("&OK"), 4080, 3000, 1455, 495, normal);
    cmdOK->setToolTip(QStringLiteral("Clique ici pour retourner au jeu."));
    Label4 = ui::label(this, "Label4", QStringLiteral("Cliquez enfin sur OK."), 1320, 3600, 3135, 375, gras,
                       {kRouge, kVertPale, false, Qt::AlignHCenter | Qt::AlignTop});

    // Tab moves from the list to New class, then Add, then OK, which follows the steps the labels
    // give.
    setTabOrder(Combo1, cmdNouvelle);
    setTabOrder(cmdNouvelle, cmdAjouter);
    setTabOrder(cmdAjouter, cmdOK);
    // The New class button is passed to the base dialog to be wired with the others.
    connectButtons(cmdNouvelle);
}
