// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file.h"

#include "file_problem.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A link is never written through, whatever it leads to.
QString linkRefusal(const QString &nom)
{
    return QStringLiteral("%1 est un lien vers un autre fichier, qui ne sera pas remplacé").arg(nom);
}

bool markedReadOnly(const QFileInfo &info)
{
    return !(info.permissions() &
             (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// What stops the file from being replaced, found before writing: as for the working folder's
// files, a file marked read-only stays as it is, also for a user whose rights could override the
// mark.
QString reasonBeforeWriting(const QString &chemin)
{
    const QFileInfo fichier(chemin);
    const QString nom = QDir::toNativeSeparators(chemin);
    if (!QFileInfo(fichier.absolutePath()).isDir())
        return QStringLiteral("le dossier %1 n'existe pas")
            .arg(QDir::toNativeSeparators(fichier.absolutePath()));
    if (fichier.isSymLink())
        return linkRefusal(nom);
    if (fichier.exists() && !fichier.isFile())
        return describeProblem(FileProblem::NotAFile, nom);
    if (fichier.exists() && markedReadOnly(fichier))
        return describeProblem(FileProblem::ReadOnly, nom);
    return QString();
}

// Why the new file could not be made beside the old one.
QString reasonAfterOpening(const QString &chemin)
{
    const QFileInfo dossier(QFileInfo(chemin).absolutePath());
    const QString nom = QDir::toNativeSeparators(chemin);
    if (!dossier.isWritable() || markedReadOnly(dossier))
        return QStringLiteral("le fichier %1 n'a pas pu être écrit : le dossier %2 est en lecture seule")
            .arg(nom, QDir::toNativeSeparators(dossier.absoluteFilePath()));
    return describeProblem(FileProblem::WriteFailed, nom);
}

// The mode a new file gets from open(): what the user's umask leaves of rw for all.
mode_t newFileMode()
{
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

} // namespace

QString exportTargetProblem(const TextFiles &files, const QString &chemin)
{
    const QFileInfo cible(chemin);
    const QString nom = QDir::toNativeSeparators(chemin);
    // The folder as reached through any link, compared with the working folder itself.
    if (QDir(cible.absolutePath()).canonicalPath() == QDir(files.directory()).canonicalPath()) {
        const QString fichier = cible.fileName();
        if (fichier.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            return QStringLiteral("%1 serait un fichier .txt du dossier de travail, où sont rangées les "
                                  "listes et les résultats des élèves")
                .arg(nom);
        // The folder may live on a Windows share, where names differ by case only in appearance.
        for (const QString &reserve : {workingFolder::marker(), workingFolder::lock()}) {
            if (fichier.compare(reserve, Qt::CaseInsensitive) == 0)
                return QStringLiteral("%1 est un fichier du programme dans le dossier de travail").arg(nom);
        }
    }
    // The pupils' journals are the program's files too, whatever their suffix.
    const QString journaux = QDir(files.path(workingFolder::journalFolder())).canonicalPath();
    if (!journaux.isEmpty() && QDir(cible.absolutePath()).canonicalPath() == journaux)
        return QStringLiteral("%1 serait un fichier du dossier des journaux des réponses des élèves")
            .arg(nom);
    if (cible.isSymLink())
        return linkRefusal(nom);
    return QString();
}

QString writeWholeFile(const QString &chemin, const QByteArray &octets)
{
    if (const QString raison = reasonBeforeWriting(chemin); !raison.isEmpty())
        return raison;
    const QFileInfo ancien(chemin);
    const QString nom = QDir::toNativeSeparators(chemin);
    // Made exclusively under a new name and written through its own descriptor: nothing another
    // user puts in the folder meanwhile is written into.
    // A short name of its own: the longest report's name plus an ending would not fit.
    QTemporaryFile fichier(QDir(ancien.absolutePath()).filePath(QStringLiteral(".bilan.XXXXXX")));
    if (!fichier.open())
        return reasonAfterOpening(chemin);
    // The new file takes the old one's permissions, or those of any new file.
    struct stat existing {};
    const mode_t droits = ::lstat(QFile::encodeName(chemin).constData(), &existing) == 0
                              ? (existing.st_mode & 07777)
                              : newFileMode();
    if (fichier.write(octets) != octets.size() || !fichier.flush()) {
        fichier.remove();
        return describeProblem(FileProblem::WriteFailed, nom) +
               QStringLiteral(" : le disque est peut-être plein");
    }
    if (::fchmod(fichier.handle(), droits) != 0 || ::fsync(fichier.handle()) != 0) {
        fichier.remove();
        return describeProblem(FileProblem::WriteFailed, nom);
    }
    // rename() replaces the name itself: a link put there meanwhile is replaced, not followed.
    if (std::rename(QFile::encodeName(fichier.fileName()).constData(),
                    QFile::encodeName(chemin).constData()) != 0) {
        fichier.remove();
        return describeProblem(FileProblem::WriteFailed, nom);
    }
    fichier.setAutoRemove(false);
    return QString();
}
