// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_file_name.h"

#include "text_files.h"

// A name typed by a user becomes a file name unchanged, so it must not leave the working
// directory, name a device or hold a character no file name (or the code page) can hold.
bool nomDeFichierSur(const QString &nom)
{
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return false;
    for (const QChar ch : nom) {
        if (ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch))
            return false;
    }
    return TextFiles::isEncodable(nom);
}
