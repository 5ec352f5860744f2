// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_service.h"

#include <QStringList>

/// Remembers which sounds were asked for, in order, by the name of the slot.
class RecordingSounds final : public SoundService {
  public:
    QStringList joues;
    void bonneReponse() override { joues << QStringLiteral("bonneReponse"); }
    void mauvaiseReponse() override { joues << QStringLiteral("mauvaiseReponse"); }
    void bravo() override { joues << QStringLiteral("bravo"); }
    void fin() override { joues << QStringLiteral("fin"); }
};
