// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_service.h"

#include <QStringList>

/// Remembers which sounds were asked for, in order, by the name of the slot.
class RecordingSounds final : public SoundService {
  public:
    QStringList joues;
    void rightAnswer() override { joues << QStringLiteral("bonneReponse"); }
    void wrongAnswer() override { joues << QStringLiteral("mauvaiseReponse"); }
    void bravo() override { joues << QStringLiteral("bravo"); }
    void seriesEnd() override { joues << QStringLiteral("fin"); }
};
