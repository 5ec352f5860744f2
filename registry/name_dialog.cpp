// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_dialog.h"

#include "message_service.h"
#include "simple_combo.h"
#include "ui_kit.h"

#include <QCloseEvent>
#include <QPushButton>

NameDialog::NameDialog(MessageService &messages, const NameChoiceTexts &textes, const TextFiles &files,
                       registryFiles::NameList lue, NameRules regles, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), m_messages(messages), m_files(files), m_lue(std::move(lue)),
      m_choix(textes, m_lue.noms, std::move(regles))
{
}

QFont NameDialog::dialogFont(bool gras)
{
    QFont font = ui::times(12, gras);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void NameDialog::createCombo(int left, int top, int width, int height)
{
    Combo1 = new SimpleCombo(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(dialogFont(false));
    Combo1->setToolTip(QStringLiteral("Tape ton nom à côté de Nouveau ou clique dans la liste."));
    ui::place(Combo1, left, top, width, height);
    Combo1->fill(m_choix.list().names());
}

void NameDialog::connectButtons(QPushButton *nouveau)
{
    nouveau->setDefault(true);
    connect(nouveau, &QPushButton::clicked, this, &NameDialog::newName);
    connect(cmdAjouter, &QPushButton::clicked, this, &NameDialog::addName);
    connect(cmdOK, &QPushButton::clicked, this, &NameDialog::confirmChoice);
    Combo1->setFocus();
}

void NameDialog::newName()
{
    Combo1->setText(QString());
    Combo1->setFocus();
}

void NameDialog::addName()
{
    const QString saisie = Combo1->text();
    NameChoice::Addition ajout = m_choix.add(saisie);
    if (ajout.question && m_messages.askYesNo(this, *ajout.question))
        ajout = m_choix.add(saisie, true);
    if (ajout.refus)
        m_messages.error(this, *ajout.refus);
    else if (ajout.ligne >= 0)
        Combo1->insert(ajout.ligne, saisie);
    Combo1->setText(QString());
}

void NameDialog::confirmChoice()
{
    const QString saisie = Combo1->text();
    if (const std::optional<QString> refus = m_choix.validate(saisie)) {
        m_messages.error(this, *refus);
        return;
    }
    // What the dialog added goes to the list as the file holds it now. While another computer
    // holds the folder, a name added is kept in the dialog for another "OK" in a moment. Any other
    // failure leaves the choice standing, saved or not: a list that cannot be written must not
    // keep anyone in the dialog. A name added and not saved is told; a list merely sorted anew
    // is not worth a box.
    const FileProblem probleme = registryFiles::addToList(m_files, m_lue.fichier, m_choix.additions());
    if (probleme == FileProblem::FolderBusy && m_choix.nameAdded()) {
        m_messages.error(this, m_choix.texts().occupe.arg(describeProblem(probleme, m_lue.fichier)));
        return;
    }
    if (probleme != FileProblem::None && m_choix.nameAdded())
        m_messages.error(this, m_choix.texts().pasEnregistre.arg(describeProblem(probleme, m_lue.fichier)));
    m_fini = true;
    emit nomChoisi(saisie);
    accept();
}

void NameDialog::reject()
{
    // Escape: "OK" is the cancel button, and it needs a valid choice; with an empty list there
    // is none to make, and the dialog must not trap whoever opened it.
    if (canLeaveWithoutChoice()) {
        m_fini = true;
        QDialog::reject();
        return;
    }
    cmdOK->click();
}

void NameDialog::closeEvent(QCloseEvent *event)
{
    // No close box: a close asked by the window manager (Alt+F4) is refused until a valid "OK",
    // or taken as Escape while the list is empty. A close asked by the program itself, when it
    // quits, goes through.
    // QDialog's own handler would turn the close into Escape, that is into "OK": not wanted here.
    if (!m_fini && event->spontaneous()) {
        if (!canLeaveWithoutChoice()) {
            event->ignore();
            return;
        }
        reject();
    }
    event->accept();
}
