// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// What reading aloud needs of the main window: the question and proposals it shows now, the
/// "Écouter" button and the "Lire chaque question" entry.
class ReadAloudFrontend {
  public:
    virtual ~ReadAloudFrontend() = default;
    /// lblCalcul as shown: empty between series.
    virtual QString shownQuestion() const = 0;
    /// The captions of cmdNombre1 to cmdNombre5, in button order.
    virtual QStringList shownProposals() const = 0;
    /// "Écouter" enabled when `unavailableReason` is empty; disabled, with the reason as its
    /// tooltip, otherwise.
    virtual void showListenAvailable(const QString &unavailableReason) = 0;
    /// The check of "Lire chaque question".
    virtual void showReadEachQuestion(bool on) = 0;
};
