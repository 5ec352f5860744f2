// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "name_choice.h"
#include "name_lists.h"

#include <QDialog>

class SimpleCombo;
class MessageService;
class QPushButton;
class TextFiles;

/// What the class dialog and the pupil dialog share: the combo box with its always-open list,
/// "Nouveau", "Ajouter" and "OK", with Enter pressing "Nouveau" and Escape pressing "OK". The
/// dialog has no close box and closes only on a valid "OK", which saves the list when it can;
/// but while its list is empty there is nothing to choose, and Escape leaves it choosing nothing.
class NameDialog : public QDialog {
    Q_OBJECT
  public:
    SimpleCombo *Combo1 = nullptr;
    QPushButton *cmdAjouter = nullptr;
    QPushButton *cmdOK = nullptr;

    const NameChoice &choice() const { return m_choix; }
    /// The list file as read when the dialog opened.
    const registryFiles::NameList &listRead() const { return m_lue; }

    /// Times New Roman 12, the font of every text of both dialogs. Fully hinted: whole-pixel
    /// letter widths, as the texts were laid out with, so each one fits the label drawn for it.
    static QFont dialogFont(bool gras);

  signals:
    /// A valid "OK": the choice stands, saved or not, and the dialog is about to close.
    void nomChoisi(const QString &nom);

  protected:
    NameDialog(MessageService &messages, const NameChoiceTexts &textes, const TextFiles &files,
               registryFiles::NameList lue, NameRules regles, Qt::WindowFlags flags);

    /// Creates Combo1 at its place (twips), filled with the sorted list.
    void createCombo(int left, int top, int width, int height);
    /// Wires the three buttons once each dialog has placed its controls.
    void connectButtons(QPushButton *nouveau);

    void reject() override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void newName();
    void addName();
    void confirmChoice();
    /// Escape or the window manager's close, on a dialog with nothing to choose.
    bool canLeaveWithoutChoice() const { return m_choix.list().size() == 0; }

    MessageService &m_messages;
    const TextFiles &m_files;
    registryFiles::NameList m_lue;
    NameChoice m_choix;
    bool m_fini = false;
};
