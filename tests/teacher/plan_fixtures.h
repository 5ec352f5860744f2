// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_settings.h"

// A plan of work for class "CM1" of fixtures::classCM1(), for the report's tests.
namespace planFixtures {

/// The class's plan: 7 (85 once), 12 (which nobody played) and 70 (75 once), all since
/// 01/03/2008. Zoé (written "zoé": names match without regard to case) is in the group "Rapides",
/// whose plan is 7 (90 twice, since 06/03/2008, after her first series of it) and 17.
inline ClassroomSettings planOfCM1()
{
    ClassroomSettings settings;
    ClassSetup &cm1 = settings.edit(QStringLiteral("CM1"));
    const QDate march1(2008, 3, 1);
    cm1.plan = {{7, 85, 1, march1}, {12, 90, 1, march1}, {70, 75, 1, march1}};
    cm1.groups = {{QStringLiteral("Rapides"),
                   {QStringLiteral("zoé")},
                   {{7, 90, 2, QDate(2008, 3, 6)}, {17, 90, 1, march1}}}};
    // Another class's plan is never this one's.
    settings.edit(QStringLiteral("CE1")).plan = {{33, 90, 1, march1}};
    return settings;
}

} // namespace planFixtures
