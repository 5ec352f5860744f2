// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_env.h"

#include <QFile>

// Members initialise in declaration order, so dir and localDir exist before the TextFiles built on
// their paths; the local files go in an "ordinateur" subfolder.
TestEnv::TestEnv() : files(dir.path()), localFiles(localDir.filePath(QStringLiteral("ordinateur"))) {}

TestEnv::TestEnv(const QString &folderTemplate)
    : dir(folderTemplate), files(dir.path()), localFiles(localDir.filePath(QStringLiteral("ordinateur")))
{
}

// A missing or unreadable file reads as empty, the same as an empty file.
QByteArray TestEnv::bytes(const QString &name) const
{
    QFile file(files.path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestEnv::writeBytes(const QString &name, const QByteArray &content) const
{
    QFile file(files.path(name));
    // A file that cannot be opened is silently left unwritten.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QString TestEnv::sourceDir()
{
    return qEnvironmentVariable("RAPIDO_SOURCE_DIR");
}

void TestEnv::copyDescription(int number) const
{
    const QString name = QStringLiteral("Fichier %1.txt").arg(number);
    // QFile::copy does not overwrite, so an existing file of that name is kept.
    QFile::copy(sourceDir() + QStringLiteral("/data/") + name, files.path(name));
}
