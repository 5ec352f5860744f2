// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

class QAction;
class RapidomCalMen;

/// The eight teacher entries of the main window. R1 (reading the chosen pupil's own results)
/// opens when the pupil has results; the seven others open only after the teacher password,
/// and each teacher action closes them again.
enum class MenuEnseignant { R1, P1, RA, PA, D1, DA, DS, DR };

inline constexpr std::array<MenuEnseignant, 8> kMenusEnseignant = {
    MenuEnseignant::R1, MenuEnseignant::P1, MenuEnseignant::RA, MenuEnseignant::PA,
    MenuEnseignant::D1, MenuEnseignant::DA, MenuEnseignant::DS, MenuEnseignant::DR};

QAction *actionEnseignant(const RapidomCalMen &window, MenuEnseignant menu);

/// After the right password: the pupil's entries follow whether a pupil is shown, the class's
/// entries whether a class is shown. R1 keeps its state.
void ouvrirMenusEnseignant(RapidomCalMen &window);
/// After a wrong password or a cancelled password window: every password entry but D1 closes.
void refuserMenusEnseignant(RapidomCalMen &window);
/// The first step of a teacher action: the seven password entries close, and R1 as well
/// when lectureComprise.
void fermerMenusEnseignant(RapidomCalMen &window, bool lectureComprise);
