// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

/// The calculations a plan may hold, grouped as the "Opérations" menu groups them. The menu
/// belongs to the main window, above teacher/: the assembly hands its groups to this room.
struct CatalogueCalculation {
    int number = 0;
    QString caption; ///< the menu's caption: number and title ("12  Ajouter des dizaines...")
};

struct CatalogueGroup {
    QString caption; ///< "Additions", without the menu's access key
    QList<CatalogueCalculation> calculations;
};

using CalculationCatalogue = QList<CatalogueGroup>;

/// The catalogue's caption of a calculation; its number alone when the catalogue lacks it.
QString catalogueCaption(const CalculationCatalogue &catalogue, int number);
