// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"

class RapidomCalMen;

/// Builds the main window with every subsystem attached to it, over the given services. The
/// program calls it once; integration tests call it over a temporary folder and fakes.
RapidomCalMen *assemblerFenetrePrincipale(const AppServices &services);
