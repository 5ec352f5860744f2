// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_file_dialog.h"

#include <QFileDialog>

QString QtSaveFileDialog::pathForSaving(QWidget *parent, const QString &title, const QString &proposedPath,
                                        const QString &filter, const QString &suffix)
{
    QFileDialog dialog(parent, title, proposedPath, filter);
    dialog.setObjectName(QStringLiteral("dlgEnregistrer"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
