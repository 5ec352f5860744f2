// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

/// The program's modal message boxes. Every error the user causes is an "Erreur" box with the
/// error icon and OK; every question before a deletion a "Confirmation" box with OK and Cancel.
/// Tests give the windows a recording implementation that answers instead of a person.
class MessageService {
  public:
    virtual ~MessageService() = default;
    /// "Erreur", error icon, OK.
    virtual void error(QWidget *parent, const QString &text) = 0;
    /// "Confirmation", OK and Cancel; true for OK (Escape and the close box answer Cancel).
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    /// An OK box with its own title and no icon.
    virtual void inform(QWidget *parent, const QString &title, const QString &text) = 0;
    /// Its own title, no icon, OK and "Annuler", wide enough to show the title; true for OK
    /// (Escape and the close box answer "Annuler"): a last word before going on.
    virtual bool askToGoOn(QWidget *parent, const QString &title, const QString &text) = 0;
    /// "Confirmation", "Oui" and "Non", no icon; true for "Oui". "Non" is the default and answers
    /// Escape and the close box: a question asked before doing something unusual.
    virtual bool askYesNo(QWidget *parent, const QString &text) = 0;
};

/// Real QMessageBox dialogs.
class QtMessageService final : public MessageService {
  public:
    void error(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    void inform(QWidget *parent, const QString &title, const QString &text) override;
    bool askToGoOn(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
};
