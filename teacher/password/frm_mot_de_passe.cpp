// SPDX-License-Identifier: GPL-3.0-or-later
#include "frm_mot_de_passe.h"

#include "ui_kit.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {
// Every typed character shows as "*", whatever the desktop style would draw.
class StarStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

frmMotDePasse::frmMotDePasse(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMotDePasse"));
    setWindowTitle(QStringLiteral("Mot de passe"));
    const QColor fond(0xC0, 0xC0, 0xFF);
    ui::fixSize(this, 4290, 1770);
    ui::setWindowBackground(this, fond);
    setFont(ui::times(12));

    lblMotDePasse =
        ui::label(this, "lblMotDePasse", QStringLiteral("Tapez le mot de passe :"), 360, 360, 2535, 495,
                  ui::times(12), {QColor(), fond, false, Qt::AlignLeft | Qt::AlignTop});

    txtMotDePasse = new QLineEdit(this);
    txtMotDePasse->setObjectName(QStringLiteral("txtMotDePasse"));
    ui::place(txtMotDePasse, 360, 960, 2055, 405);
    txtMotDePasse->setFont(ui::times(12));
    txtMotDePasse->setEchoMode(QLineEdit::Password);
    auto *style = new StarStyle;
    style->setParent(txtMotDePasse);
    txtMotDePasse->setStyle(style);
    txtMotDePasse->setMaxLength(32767); // QLineEdit's own maximum: the password has no limit of its own
    txtMotDePasse->setToolTip(QStringLiteral("Tapez le mot de passe dans cette zone."));
    // The typed text must not leave the box, neither by the clipboard nor by dragging.
    txtMotDePasse->setContextMenuPolicy(Qt::NoContextMenu);

    // Neither button is a default button (ui::button makes none): Enter presses nothing.
    cmdOK = ui::button(this, "cmdOK", QStringLiteral("&OK"), 2760, 240, 1215, 495, ui::times(12));
    cmdOK->setToolTip(QStringLiteral("Cliquez ici pour aller à la suite."));
    cmdAnnuler =
        ui::button(this, "cmdAnnuler", QStringLiteral("&Annuler"), 2760, 960, 1215, 495, ui::times(12));
    cmdAnnuler->setToolTip(QStringLiteral("Cliquez ici pour annuler."));

    setTabOrder(txtMotDePasse, cmdOK);
    setTabOrder(cmdOK, cmdAnnuler);
    txtMotDePasse->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &frmMotDePasse::confirm);
    // Escape and the close box reach reject() too, so all three cancel the same way.
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmMotDePasse::reject);
}

void frmMotDePasse::confirm()
{
    if (m_termine)
        return;
    m_termine = true;
    const QString motDePasse = txtMotDePasse->text();
    txtMotDePasse->clear();
    emit motDePasseTape(motDePasse);
    accept();
}

void frmMotDePasse::reject()
{
    if (!m_termine) {
        m_termine = true;
        txtMotDePasse->clear();
        emit cancelled();
    }
    QDialog::reject();
}
