// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

QString QtSaveFileDialog::pathForSaving(QWidget *parent, const QString &title, const QString &proposedPath,
                                        const QList<SaveFileType> &types, int *chosenType)
{
    // The filter texts keep the order of types, so an index in this list is also the index of its
    // kind.
    QStringList filtres;
    for (const SaveFileType &type : types)
        filtres << type.filter;
    QFileDialog dialog(parent, title, proposedPath);
    dialog.setObjectName(QStringLiteral("dlgEnregistrer"));
    dialog.setNameFilters(filtres);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The first kind's suffix is the default at the start, matching the filter shown first.
    if (!types.isEmpty())
        dialog.setDefaultSuffix(types.constFirst().suffix);
    // Another kind chosen: the name typed takes its suffix, as the file will be of that kind.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &types](const QString &filtre) {
                         // Only the kind whose filter text was chosen is acted on.
                         for (const SaveFileType &type : types) {
                             if (type.filter != filtre)
                                 continue;
                             dialog.setDefaultSuffix(type.suffix);
                             const QFileInfo nom(dialog.selectedFiles().value(0));
                             for (const SaveFileType &autre : types) {
                                 if (&autre == &type)
                                     continue;
                                 // If the shown name is exactly another kind's proposed name and
                                 // this kind has one, the proposed name replaces it and the search
                                 // stops.
                                 if (!type.fileName.isEmpty() && nom.fileName() == autre.fileName) {
                                     dialog.selectFile(type.fileName);
                                     break;
                                 }
                                 // Otherwise a name ending with another kind's suffix takes this
                                 // kind's suffix: with csv and xlsx kinds, choosing xlsx turns
                                 // notes.csv into notes.xlsx.
                                 if (nom.suffix().compare(autre.suffix, Qt::CaseInsensitive) == 0 &&
                                     autre.suffix.compare(type.suffix, Qt::CaseInsensitive) != 0)
                                     dialog.selectFile(nom.completeBaseName() + u'.' + type.suffix);
                             }
                         }
                     });
    // On cancel, or on acceptance with no file, the path is empty and chosenType is left
    // untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (chosenType)
        *chosenType = int(std::max<qsizetype>(0, filtres.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}
