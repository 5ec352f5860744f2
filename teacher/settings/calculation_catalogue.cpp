// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation_catalogue.h"

// Walks the groups and their calculations in menu order; the first with this number gives its
// caption, trimmed of surrounding blanks.
QString catalogueCaption(const CalculationCatalogue &catalogue, int number)
{
    for (const CatalogueGroup &group : catalogue) {
        for (const CatalogueCalculation &c : group.calculations) {
            if (c.number == number)
                return c.caption.trimmed();
        }
    }
    return QString::number(number);
}
