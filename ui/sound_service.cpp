// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_service.h"
