// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "calculation_catalogue.h"

#include <QDate>
#include <QObject>

#include <functional>

class TeacherFrontend;
class frmReglagesClasse;

/// "Réglages de la classe", a teacher entry: reads the class's pupil list and the classroom's
/// settings file, opens frmReglagesClasse for the class shown, and saves its edits into the file
/// under the folder's lock, where only this class's setup changes.
class ClassSettingsController : public QObject {
    Q_OBJECT
  public:
    /// catalogue: the calculations as the "Opérations" menu groups them. today: the day a
    /// calculation added to a plan enters it; empty: the computer's clock.
    ClassSettingsController(TeacherFrontend &frontend, const AppServices &services,
                            CalculationCatalogue catalogue, std::function<QDate()> today = {},
                            QObject *parent = nullptr);

  public slots:
    /// The window for the class shown, or an "Erreur" box saying why not.
    void showClassSettings();

  private:
    void save(frmReglagesClasse *window);

    TeacherFrontend &m_window;
    AppServices m_services;
    CalculationCatalogue m_catalogue;
    std::function<QDate()> m_today;
};
