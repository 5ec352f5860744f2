// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation_title.h"

#include "description.h"

namespace {
QString titre(const DescriptionLoad &load)
{
    return load.loaded() ? load.description.title : QString();
}
} // namespace

QString titreDuCalcul(const TextFiles &files, int numero)
{
    return titre(loadDescription(files, numero));
}

QString titreDuCalcul(const TextFiles &files, const QString &shippedDir, int numero)
{
    return titre(loadDescription(files, shippedDir, numero));
}
