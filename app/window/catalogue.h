// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

/// One of the 77 calculations the program offers. What a calculation asks comes from its
/// description file; the program knows only its number, its menu entry and its title.
struct CatalogueEntry {
    int numero;
    const char *nomEntree; ///< objectName of the menu entry (UTF-8)
    const char *legende;   ///< menu caption
    const char *titre;     ///< the text the window title shows after the program's name
};

/// A submenu of "Opérations" and the calculations it holds, first to last.
struct Submenu {
    const char *nom;
    const char *legende;
    int premier;
    int dernier;
};

const std::array<CatalogueEntry, 77> &catalogue();
const std::array<Submenu, 5> &submenus();
/// The calculation of that number, or nullptr outside 1..77.
const CatalogueEntry *findCalculation(int numero);
/// The window title once calculation n is chosen.
QString calculationWindowTitle(int numero);
