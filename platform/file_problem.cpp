// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_problem.h"

QString describeProblem(FileProblem problem, const QString &fileName)
{
    // Each case returns at once. Only the problems of a single file put fileName in place of %1;
    // the problems of the folder leave it unused.
    switch (problem) {
    case FileProblem::None:
        // None has no words: it breaks out of the switch and ends with the empty string below.
        break;
    case FileProblem::Unreadable:
        return QStringLiteral("le fichier %1 n'a pas pu être lu").arg(fileName);
    case FileProblem::ReadOnly:
        return QStringLiteral("le fichier %1 est en lecture seule").arg(fileName);
    case FileProblem::NotAFile:
        return QStringLiteral("%1 n'est pas un fichier").arg(fileName);
    case FileProblem::LinkOutside:
        return QStringLiteral("le fichier %1 est un lien vers un fichier hors du dossier de travail")
            .arg(fileName);
    case FileProblem::WriteFailed:
        return QStringLiteral("le fichier %1 n'a pas pu être écrit").arg(fileName);
    case FileProblem::RemoveFailed:
        return QStringLiteral("le fichier %1 n'a pas pu être supprimé").arg(fileName);
    case FileProblem::FolderBusy:
        return QStringLiteral("le dossier de travail est utilisé en ce moment par un autre ordinateur");
    case FileProblem::FolderRefused:
        return QStringLiteral("le dossier de travail ne peut pas être modifié");
    case FileProblem::FolderMissing:
        // The two literals are joined at compile time into one sentence. It keeps to lower case,
        // as every other case does, to follow a colon.
        return QStringLiteral("le dossier de travail n'est pas là (l'ordinateur n'est peut-être plus "
                              "connecté au serveur de l'école)");
    case FileProblem::FolderNoRight:
        return QStringLiteral("ce compte n'a pas le droit d'écrire dans le dossier de travail");
    case FileProblem::FileNoRight:
        return QStringLiteral("le fichier %1 est en lecture seule pour ce compte").arg(fileName);
    case FileProblem::DiskFull:
        return QStringLiteral("le disque du dossier de travail est plein");
    }
    // This is reached for None, and for any value outside the enumerators (an int cast to
    // FileProblem). Both give an empty QString, which a caller can test with isEmpty().
    return QString();
}
