// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_rules.h"

#include "name_lists.h"

namespace nameRules {

// Each judgement reads CLASSES.txt and then every listed class's pupil list. With three classes,
// checking one name reads four files.
NameRules classes(const TextFiles &files)
{
    NameRules regles;
    // files is captured by reference, so the TextFiles must outlive the returned rules.
    regles.juger = [&files](const QString &classe) {
        QStringList eleves;
        for (const QString &listee : registryFiles::LireClasses(files).noms)
            eleves += registryFiles::LireEleves(files, listee).noms;
        return safeNames::judgeClass(classe, eleves);
    };
    return regles; // a class name is never shared: no question
}

NameRules pupils(const TextFiles &files, const QString &classe)
{
    NameRules regles;
    // The dialog's own class is appended to the listed classes. It counts even when CLASSES.txt
    // does not list it.
    regles.juger = [&files, classe](const QString &eleve) {
        return safeNames::judgePupil(eleve, registryFiles::LireClasses(files).noms << classe);
    };
    // This skips the dialog's own class and compares names case-insensitively. It returns the
    // first match in class-list file order.
    regles.autreClasse = [&files, classe](const QString &eleve) -> std::optional<QString> {
        for (const QString &autre : registryFiles::LireClasses(files).noms) {
            if (autre == classe)
                continue;
            for (const QString &inscrit : registryFiles::LireEleves(files, autre).noms) {
                if (inscrit.compare(eleve, Qt::CaseInsensitive) == 0)
                    return autre;
            }
        }
        return std::nullopt;
    };
    return regles;
}

} // namespace nameRules
