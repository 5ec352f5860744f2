// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"

#include "class_dialog.h"
#include "pupil_dialog.h"
#include "simple_combo.h"

#include <QListWidget>

namespace {
void classDialog(CaptureContext &c)
{
    // Five classes are written in no particular order. The list row and the combo text are then
    // set separately, so the picture shows both a highlighted row and the text in the box.
    c.env.writeBytes(QStringLiteral("CLASSES.txt"), "CM2\r\nCE1\r\nCM1\r\nCE2\r\nCP\r\n");
    frmEntreeChoixClasse dialog(c.env.files, c.env.messages);
    dialog.Combo1->list()->setCurrentRow(2);
    dialog.Combo1->setText(QStringLiteral("CM1"));
    c.save(&dialog, QStringLiteral("class-dialog"));
}

void pupilDialog(CaptureContext &c)
{
    c.env.writeBytes(QStringLiteral("ELEVESCM1.txt"),
                     "Martin L\xE9"
                     "a\r\nDupont Paul\r\n\xC9tienne Zo\xE9\r\nBernard Hugo\r\nPetit Chlo\xE9\r\n"
                     "Moreau Lucas\r\nLefebvre In\xE8s\r\nGarcia Nathan\r\nRoux Manon\r\nFournier Jules\r\n");
    frmEntChoixNomElev dialog(QStringLiteral("CM1"), c.env.files, c.env.messages);
    // The box text is copied from row 1 itself, so the selection and the text agree whatever order
    // the dialog gives the names.
    dialog.Combo1->list()->setCurrentRow(1);
    dialog.Combo1->setText(dialog.Combo1->list()->item(1)->text());
    c.save(&dialog, QStringLiteral("pupil-dialog"));
}
} // namespace

RAPIDO_CAPTURE("class-dialog", classDialog);
RAPIDO_CAPTURE("pupil-dialog", pupilDialog);
