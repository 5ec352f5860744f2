// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"

#include "assembly.h"
#include "class_settings_window.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace {
/// A CM1 whose class plan has three calculations, a group "Lecteurs" with a plan of its own, and
/// Tom, who plays without the clock with each question read aloud.
frmReglagesClasse *settingsWindow()
{
    // Fixed dates one week apart are used here instead of today's date, so this picture does not
    // depend on the day it is taken.
    const QDate semaine(2025, 3, 3);
    const QDate aujourdhui(2025, 3, 10);
    ClassSetup setup;
    setup.className = QStringLiteral("CM1");
    // Calculation 35 starts on aujourdhui, while 12 and 7 start on semaine.
    setup.plan = {{12, 90, 1, semaine}, {7, 90, 2, semaine}, {35, 80, 1, aujourdhui}};
    setup.groups = {{QStringLiteral("Lecteurs"),
                     {QStringLiteral("Léa"), QStringLiteral("Zoé")},
                     {{1, 90, 1, aujourdhui}, {26, 90, 1, aujourdhui}}}};
    PracticeOverrides tom;
    tom.clock = false;
    tom.readAloud = true;
    // Only Tom has overrides: no clock, and questions read aloud.
    setup.pupils = {{QStringLiteral("Tom"), tom}};
    PracticeOverrides calcul;
    calcul.referenceSeconds = 90;
    // Only calculation 35 has an override, a reference time of 90 seconds.
    setup.calculations = {{35, calcul}};
    // Tom is at index 4 of this list, which is the row practiceTab selects.
    const QStringList eleves = {QStringLiteral("Adam"),  QStringLiteral("Inès"), QStringLiteral("Léa"),
                                QStringLiteral("Lucas"), QStringLiteral("Tom"),  QStringLiteral("Zoé")};
    // The window is returned as a raw pointer, and each caller wraps it in a unique_ptr.
    auto *window = new frmReglagesClasse(ClassSettingsEdit(setup, eleves, aujourdhui), operationsCatalogue());
    // Resizing to sizeHint gives the saved picture the window's preferred size.
    window->resize(window->sizeHint());
    return window;
}

void planTab(CaptureContext &c)
{
    std::unique_ptr<frmReglagesClasse> window(settingsWindow());
    // The third row of the plan table is selected.
    window->tblPlan->selectRow(2);
    c.save(window.get(), QStringLiteral("teacher-settings-plan"));
}

void groupsTab(CaptureContext &c)
{
    std::unique_ptr<frmReglagesClasse> window(settingsWindow());
    window->tabReglages->setCurrentIndex(1);
    c.save(window.get(), QStringLiteral("teacher-settings-groups"));
}

void practiceTab(CaptureContext &c)
{
    std::unique_ptr<frmReglagesClasse> window(settingsWindow());
    window->tabReglages->setCurrentIndex(2);
    // findData looks for the entry whose data is 35. If there is none it gives −1, and setting the
    // index to −1 leaves no entry selected.
    window->cboCalculReglage->setCurrentIndex(window->cboCalculReglage->findData(35));
    // The fifth pupil in the list is selected.
    window->lstElevesReglages->setCurrentRow(4);
    c.save(window.get(), QStringLiteral("teacher-settings-practice"));
}
} // namespace

RAPIDO_CAPTURE("teacher-settings-plan", planTab);
RAPIDO_CAPTURE("teacher-settings-groups", groupsTab);
RAPIDO_CAPTURE("teacher-settings-practice", practiceTab);
