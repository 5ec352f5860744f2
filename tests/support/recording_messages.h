// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "message_service.h"

#include <QList>
#include <QStringList>

/// Answers message boxes instead of a person and keeps what they said.
class RecordingMessages final : public MessageService {
  public:
    struct Box {
        QString kind; ///< "Erreur", "Confirmation" or the title of an OK box
        QString text;
        bool yesNo = false; ///< asked with "Oui" and "Non" rather than OK and Cancel
    };

    void error(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    void inform(QWidget *parent, const QString &title, const QString &text) override;
    /// Recorded as an OK box of its title; answered from confirmAnswers too.
    bool askToGoOn(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;

    /// The answers the next confirmations get, in order, "Oui" and "Non" questions included; OK
    /// once they run out.
    QList<bool> confirmAnswers;
    QList<Box> boxes;

    QStringList errors() const;
    void clear() { boxes.clear(); }
};
