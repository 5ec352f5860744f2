// SPDX-License-Identifier: GPL-3.0-or-later
// The class list, a pupil list and the default pupil read from arbitrary bytes: hand-edited files
// can hold anything, and nothing in them may make the program build an unsafe path.
#include "default_pupil.h"
#include "name_lists.h"
#include "safe_names.h"
#include "text_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/rapido-fuzz-XXXXXX"));
    static const TextFiles files(dir.path());
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QString &name :
         {QStringLiteral("CLASSES.txt"), QStringLiteral("ELEVESCM1.txt"), QStringLiteral("DEFAUT.txt")}) {
        QFile file(files.path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    const QStringList classes = registryFiles::LireClasses(files).noms;
    for (const QString &classe : classes)
        (void)registryFiles::LireEleves(files, classe);
    (void)registryFiles::LireEleves(files, QStringLiteral("CM1"));
    if (const auto defaut = registryFiles::LireEleveDefaut(files)) {
        // A restored default names a class and a pupil that are empty or safe as file names.
        const auto usable = [](const QString &n, safeNames::Verdict v) {
            return n.isEmpty() || v == safeNames::Verdict::Safe;
        };
        if (!usable(defaut->classe, safeNames::judgeClass(defaut->classe)) ||
            !usable(defaut->eleve, safeNames::judgePupil(defaut->eleve, {defaut->classe})))
            __builtin_trap();
    }
    return 0;
}
