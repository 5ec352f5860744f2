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
// Where the title starts when it fits, and the margin it keeps from the window's edges (the
// rule's own).
constexpr int kTitreGauche = 5115;
constexpr int kTitreHaut = 480;
constexpr int kTitreHauteur = 405;
constexpr int kMarge = 307;

// A word-wrapped label that keeps its width and grows or shrinks downwards to its text.
void fitHeight(QLabel *label, int hauteurMinimale)
{
    // heightForWidth gives the height the wrapped text needs at the current width; the minimum
    // keeps a short or empty text at its designed one-line height.
    label->setFixedHeight(qMax(hauteurMinimale, label->heightForWidth(label->width())));
}
} // namespace

// Looks descriptions up in the shipped description folder.
frmRegleCalc::frmRegleCalc(const TextFiles &files, const TextFiles &computerFiles, QWidget *parent)
    : frmRegleCalc(files, computerFiles, shippedDescriptionDir(), parent)
{
}

frmRegleCalc::frmRegleCalc(const TextFiles &files, const TextFiles &computerFiles, const QString &shippedDir,
                           QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRègleCalc"));
    ui::setWindowBackground(this, QColor(0xFF, 0xFF, 0x80));
    setFont(ui::times(12));
    resize(sizeHint());

    lblTitre = ui::label(this, "lblTitre", QString(), kTitreGauche, kTitreHaut, 705, kTitreHauteur,
                         ui::times(18), {QColor(), QColor(0x80, 0xFF, 0xFF)});
    lblTitre->setWordWrap(false);
    lblRègle = ui::label(this, "lblRègle", QString(), 307, 1440, 10320, 345, ui::times(15.75),
                         {QColor(), QColor(0x80, 0xFF, 0x80), false, Qt::AlignLeft | Qt::AlignTop});
    lblRègle->setWordWrap(true);
    lblExemple = ui::label(this, "lblExemple", QString(), 352, 3360, 10230, 345, ui::times(15.75),
                           {QColor(), QColor(0xFF, 0x80, 0xFF), false, Qt::AlignHCenter | Qt::AlignTop});
    lblExemple->setWordWrap(true);

    cmdQuitter = ui::button(this, "cmdQuitter", QStringLiteral("&Quitter"), 4800, 5520, 1335, 495,
                            ui::times(15.75, true));
    cmdQuitter->setToolTip(QStringLiteral("Clique ici pour revenir au jeu."));
    cmdQuitter->setAutoDefault(false);
    connect(cmdQuitter, &QPushButton::clicked, this, &QDialog::reject);

    // When no chosen calculation can be read, 0 is used both for the caption's number and for the
    // description looked up.
    m_numero = workingFolder::readChosenCalculation(computerFiles).value_or(0);
    setWindowTitle(QStringLiteral("Règle de calcul        Vaziri N°") + blankLedForm(m_numero));
    const DescriptionLoad chargement = loadDescription(files, shippedDir, m_numero);
    // A description that does not load leaves all three labels empty, and the title is then not
    // placed.
    if (chargement.loaded())
        showRule(chargement.description.title, chargement.description.ruleText,
                 chargement.description.exampleText);
    else
        showRule(QString(), QString(), QString());
}

QSize frmRegleCalc::sizeHint() const
{
    return {ui::px(10935), ui::px(6480)};
}

void frmRegleCalc::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The resize can arrive before lblTitre exists, and an empty title is left where it is.
    if (lblTitre && !lblTitre->text().isEmpty())
        placeTitle();
}

void frmRegleCalc::placeTitle()
{
    const int marge = ui::px(kMarge);
    // qMax keeps the room positive even when the window is narrower than its two margins.
    const int place = qMax(1, width() - 2 * marge);
    // Wrapping goes off before adjustSize so the width measured is the title's single-line width,
    // even after an earlier call wrapped it.
    lblTitre->setWordWrap(false);
    lblTitre->adjustSize();
    const int largeur = lblTitre->width();
    if (largeur <= place) {
        // A title that fits starts at its designed left but slides left so its right end keeps the
        // margin. In a window 700 wide with a margin of 20, a title 300 wide starts at 380 at
        // most.
        lblTitre->setGeometry(qMin(ui::px(kTitreGauche), width() - marge - largeur), ui::px(kTitreHaut),
                              largeur, lblTitre->height());
        return;
    }
    // Too wide for one line: the title wraps across the whole room between the margins, and is
    // never shorter than its designed height.
    lblTitre->setWordWrap(true);
    lblTitre->setGeometry(marge, ui::px(kTitreHaut), place,
                          qMax(ui::px(kTitreHauteur), lblTitre->heightForWidth(place)));
}

void frmRegleCalc::showRule(const QString &titre, const QString &regle, const QString &exemple)
{
    // Shown as written: a "&" in a description is a character, not an access key.
    lblTitre->setTextFormat(Qt::PlainText);
    lblRègle->setTextFormat(Qt::PlainText);
    lblExemple->setTextFormat(Qt::PlainText);
    lblTitre->setText(titre);
    lblRègle->setText(regle);
    lblExemple->setText(exemple);
    if (!titre.isEmpty())
        placeTitle();
    fitHeight(lblRègle, ui::px(345));
    fitHeight(lblExemple, ui::px(345));
    // A long rule pushes its example down rather than running into it.
    const int gap = ui::px(240);
    // geometry().bottom() is the last row inside the rule, hence the +1. The example keeps its
    // designed top unless the rule reaches within the gap of it.
    lblExemple->move(lblExemple->x(), qMax(ui::px(3360), lblRègle->geometry().bottom() + 1 + gap));
}
