// SPDX-License-Identifier: GPL-3.0-or-later
#include "rule_window.h"

#include "description.h"
#include "number_forms.h"
#include "text_files.h"
#include "ui_kit.h"
#include "working_folder.h"

#include <QLabel>
#include <QPushButton>

namespace {
// A label that keeps its left and top edges and fits its text.
void ajusterSurUneLigne(QLabel *label)
{
    const QPoint coin = label->pos();
    label->adjustSize();
    label->move(coin);
}

// A word-wrapped label that keeps its width and grows or shrinks downwards to its text.
void ajusterEnHauteur(QLabel *label, int hauteurMinimale)
{
    label->setFixedHeight(qMax(hauteurMinimale, label->heightForWidth(label->width())));
}
} // namespace

frmRegleCalc::frmRegleCalc(const TextFiles &files, QWidget *parent)
    : frmRegleCalc(files, shippedDescriptionDir(), parent)
{
}

frmRegleCalc::frmRegleCalc(const TextFiles &files, const QString &shippedDir, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRègleCalc"));
    ui::fondDeFenetre(this, QColor(0xFF, 0xFF, 0x80));
    setFont(ui::times(12));
    resize(sizeHint());

    lblTitre = ui::label(this, "lblTitre", QString(), 5115, 480, 705, 405, ui::times(18),
                         {QColor(), QColor(0x80, 0xFF, 0xFF)});
    lblTitre->setWordWrap(false);
    lblRègle = ui::label(this, "lblRègle", QString(), 307, 1440, 10320, 345, ui::times(15.75),
                         {QColor(), QColor(0x80, 0xFF, 0x80), false, Qt::AlignLeft | Qt::AlignTop});
    lblRègle->setWordWrap(true);
    lblExemple = ui::label(this, "lblExemple", QString(), 352, 3360, 10230, 345, ui::times(15.75),
                           {QColor(), QColor(0xFF, 0x80, 0xFF), false, Qt::AlignHCenter | Qt::AlignTop});
    lblExemple->setWordWrap(true);

    cmdQuitter = ui::bouton(this, "cmdQuitter", QStringLiteral("&Quitter"), 4800, 5520, 1335, 495,
                            ui::times(15.75, true));
    cmdQuitter->setToolTip(QStringLiteral("Clique ici pour revenir au jeu."));
    cmdQuitter->setAutoDefault(false);
    connect(cmdQuitter, &QPushButton::clicked, this, &QDialog::reject);

    m_numero = workingFolder::readChosenCalculation(files).value_or(0);
    setWindowTitle(QStringLiteral("Règle de calcul        Vaziri N°") + blankLedForm(m_numero));
    const DescriptionLoad chargement = loadDescription(files, shippedDir, m_numero);
    if (chargement.loaded())
        montrer(chargement.description.title, chargement.description.ruleText,
                chargement.description.exampleText);
    else
        montrer(QString(), QString(), QString());
}

QSize frmRegleCalc::sizeHint() const
{
    return {ui::px(10935), ui::px(6480)};
}

void frmRegleCalc::montrer(const QString &titre, const QString &regle, const QString &exemple)
{
    // Shown as written: a "&" in a description is a character, not an access key.
    lblTitre->setTextFormat(Qt::PlainText);
    lblRègle->setTextFormat(Qt::PlainText);
    lblExemple->setTextFormat(Qt::PlainText);
    lblTitre->setText(titre);
    lblRègle->setText(regle);
    lblExemple->setText(exemple);
    if (!titre.isEmpty())
        ajusterSurUneLigne(lblTitre);
    ajusterEnHauteur(lblRègle, ui::px(345));
    ajusterEnHauteur(lblExemple, ui::px(345));
}
