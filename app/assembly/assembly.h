// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "calculation_catalogue.h"
#include "class_report_window.h"
#include "question_source.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class PrintOutput;
class RapidomCalMen;

/// What a test may put in place of the program's own parts.
struct AssemblyParts {
    /// The questions of a series; by default drawn from the description files.
    std::unique_ptr<QuestionSource> questions;
    /// Where printouts go; by default the system's default printer, with its PDF fallback.
    PrintOutput *printOutput = nullptr;
    /// The folder of the teacher's guide; by default the installed one, else the sources' docs/.
    QString guideFolder = QString();
    /// The class report's chart (by default none: the program gives its chart module) and save
    /// dialog (by default the desktop's).
    ClassReportParts classReport = {};
    /// The day a calculation enters a plan in "Réglages de la classe"; by default the computer's clock.
    std::function<QDate()> today = {};
    /// Where the display's size and letter spacing chosen from the menus are kept; by default the
    /// user's own settings file.
    QString userSettingsFile = QString();
};

/// Builds the main window with every subsystem attached to it, over the given services. The
/// program calls it once; integration tests call it over a temporary folder and fakes. The
/// controllers and the CurrentChoice are children of the window, found by their objectName.
RapidomCalMen *assembleMainWindow(const AppServices &services, AssemblyParts parts = {});

/// The calculations as the "Opérations" menu groups them: what the plans of "Réglages de la classe"
/// are chosen from.
CalculationCatalogue operationsCatalogue();
