// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_dialog.h"

#include "name_lists.h"
#include "simple_combo.h"
#include "ui_kit.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Pale green is the window and label background. Violet is the instructions' text, and red is the
// closing "OK" line.
const QColor kVertPale(0xC0, 0xFF, 0xC0);
const QColor kViolet(0x80, 0x00, 0x80);
const QColor kRouge(0xC0, 0x00, 0x00);
} // namespace

// The base class reads the pupil list once, here. The rules read the lists again each time a name
// is judged.
frmEntChoixNomElev::frmEntChoixNomElev(const QString &classe, const TextFiles &files,
                                       MessageService &messages)
    : NameDialog(messages, kTextesEleve, files, registryFiles::LireEleves(files, classe),
                 nameRules::pupils(files, classe),
                 // Fixed border, title only: no close box and no system menu.
                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Classe(classe)
{
    setObjectName(QStringLiteral("frmEntChoixNomElev"));
    // Five blanks between the words and the class.
    setWindowTitle(QStringLiteral("Entrée et choix des élèves     ") + Classe);
    // The three buttons share left 4560 and height 495, with tops 1320, 2160 and 3000. That leaves
    // 345 between one button and the next, and the last one ends at 3495, level with the combo's
    // bottom (1320 + 2175).
    ui::fixSize(this, 6255, 4020);
    ui::setWindowBackground(this, kVertPale);

    // Bold goes to the three labels, normal to the buttons. createCombo applies dialogFont(false)
    // itself.
    const QFont gras = dialogFont(true);
    const QFont normal = dialogFont(false);
    Label2 =
        ui::label(this, "Label2",
                  QStringLiteral("Si tu es un nouvel élève, clique sur le bouton Nouveau ; tape ton prénom "
                                 "et ton nom de famille dans la case vide ; clique ensuite sur Ajouter."),
                  540, 240, 5175, 855, gras, {kViolet, kVertPale, false, Qt::AlignHCenter | Qt::AlignTop});
    // Combo1 has to exist before Label3, the tab order and connectButtons refer to it.
    createCombo(1800, 1320, 2535, 2175);
    Label3 =
        ui::label(this, "Label3",
                  QStringLiteral("Clique ici sur ton nom. Au besoin, fais défiler la liste en utilisant les "
                                 "flèches."),
                  120, 1680, 1575, 1815, gras, {kViolet, kVertPale, false, Qt::AlignLeft | Qt::AlignTop});
    cmdNouveau = ui::button(this, "cmdNouveau", QStringLiteral("&Nouveau"), 4560, 1320, 1455, 495, normal);
    cmdNouveau->setToolTip(QStringLiteral("Clique ici pour effacer la case d'à côté."));
    // cmdAjouter and cmdOK are NameDialog's pointers and are assigned here. connectButtons()
    // dereferences them, so it must run after all three buttons exist.
    cmdAjouter = ui::button(this, "cmdAjouter", QStringLiteral("&Ajouter"), 4560, 2160, 1455, 495, normal);
    cmdAjouter->setToolTip(QStringLiteral("Clique ici pour ajouter ton nom dans la liste."));
    cmdOK = ui::button(this, "cmdOK", QStringLiteral("&OK"), 4560, 3000, 1455, 495, normal);
    cmdOK->setToolTip(QStringLiteral("Clique ici pour retourner au jeu."));
    Label4 = ui::label(this, "Label4", QStringLiteral("Clique enfin sur OK."), 1560, 3600, 3135, 375, gras,
                       {kRouge, kVertPale, false, Qt::AlignHCenter | Qt::AlignTop});

    // Tab goes from the combo to Ajouter, then OK, then Nouveau.
    setTabOrder(Combo1, cmdAjouter);
    setTabOrder(cmdAjouter, cmdOK);
    setTabOrder(cmdOK, cmdNouveau);
    // This is called last. It makes cmdNouveau the default button, so Enter clears the combo, and
    // it gives Combo1 the focus.
    connectButtons(cmdNouveau);
}
