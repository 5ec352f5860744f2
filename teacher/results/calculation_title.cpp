// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation_title.h"

#include "description.h"

namespace {
// Both overloads go through this, so a description that fails to load yields an empty title rather
// than a partial one.
QString title(const DescriptionLoad &load)
{
    return load.loaded() ? load.description.title : QString();
}
} // namespace

QString calculationTitle(const TextFiles &files, int numero)
{
    return title(loadDescription(files, numero));
}

// The given shipped folder is handed to loadDescription as is.
QString calculationTitle(const TextFiles &files, const QString &shippedDir, int numero)
{
    return title(loadDescription(files, shippedDir, numero));
}
