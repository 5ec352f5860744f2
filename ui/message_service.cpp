// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_service.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

void QtMessageService::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Erreur"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtMessageService::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Confirmation"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void QtMessageService::inform(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtMessageService::askToGoOn(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    QPushButton *annuler = box.addButton(QStringLiteral("&Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(annuler);
    // A short text makes a box narrower than its title, which the window manager then cuts: a
    // spacer as wide as the title with room for the title bar's buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(title) + 160;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    box.exec();
    return box.clickedButton() == ok;
}

bool QtMessageService::askYesNo(QWidget *parent, const QString &text)
{
    // Named buttons rather than Qt's Yes and No, whose words depend on the translations installed.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Confirmation"), text, QMessageBox::NoButton, parent);
    QPushButton *oui = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton *non = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    oui->setObjectName(QStringLiteral("oui"));
    non->setObjectName(QStringLiteral("non"));
    box.setDefaultButton(non);
    box.setEscapeButton(non);
    box.exec();
    return box.clickedButton() == oui;
}
