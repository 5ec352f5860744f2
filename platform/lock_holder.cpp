// SPDX-License-Identifier: GPL-3.0-or-later
#include "lock_holder.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

namespace {

// The folder given to keepIdIn and the identity made from it. The identity is cached until the
// folder changes. The mutex guards both, since current() and keepIdIn() may be called from
// different threads.
struct IdentityState {
    QMutex mutex;
    QString folder;
    std::optional<ComputerIdentity> identity;
};

IdentityState &state()
{
    static IdentityState s;
    return s;
}

bool isToken(const QString &text)
{
    // A token is exactly 32 characters of digits and lower-case a to f, the form randomToken
    // makes. Upper-case hexadecimal is refused.
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() && (c < u'a' || c > u'f'))
            return false;
    }
    return true;
}

/// The id kept in the folder, written there when missing or damaged; a fresh one for this process
/// when it cannot be kept.
QString idKeptIn(const QString &folder)
{
    // With no folder, the id is never written, so each process gets its own.
    if (folder.isEmpty())
        return randomToken();
    const QString path = QDir(folder).filePath(ComputerIdentity::idFileName());
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Trimmed to drop the newline written below. Anything that is not a token counts as
        // damaged and is replaced.
        const QString kept = QString::fromLatin1(file.readLine(64)).trimmed();
        if (isToken(kept))
            return kept;
    }
    const QString made = randomToken();
    // QSaveFile writes to a temporary file and renames it only on commit, so a reader never sees
    // half an id. If mkpath, open or commit fails, the made id is still returned, but for this
    // process alone.
    QSaveFile out(path);
    if (QDir().mkpath(folder) && out.open(QIODevice::WriteOnly)) {
        out.write(made.toLatin1() + '\n');
        out.commit();
    }
    return made;
}

// Lines "key=value"; the keys are the program's own.
const QByteArray kFirstLine = "rapidomath-verrou";
const QByteArray kToken = "jeton";
const QByteArray kId = "poste";
const QByteArray kHost = "nom";
const QByteArray kBoot = "demarrage";
const QByteArray kPid = "processus";
const QByteArray kRefreshed = "rafraichi";

} // namespace

QString randomToken()
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return token;
}

ComputerIdentity ComputerIdentity::current()
{
    IdentityState &s = state();
    const QMutexLocker locker(&s.mutex);
    // Built once per folder: later calls return the cache, so the id file is read at most once
    // after each keepIdIn.
    if (!s.identity)
        s.identity = ComputerIdentity{idKeptIn(s.folder), QSysInfo::machineHostName(),
                                      QString::fromLatin1(QSysInfo::bootUniqueId())};
    return *s.identity;
}

QString ComputerIdentity::idFileName()
{
    return QStringLiteral("identifiant-ordinateur.txt");
}

void ComputerIdentity::keepIdIn(const QString &folder)
{
    IdentityState &s = state();
    const QMutexLocker locker(&s.mutex);
    s.folder = folder;
    // Clearing the identity makes the next current() read the id from the new folder.
    s.identity.reset();
}

QByteArray LockHolder::text() const
{
    // The first line is followed by six key=value lines in a fixed order, each ending in '\n'.
    QByteArray t = kFirstLine + '\n';
    const auto line = [&t](const QByteArray &key, const QByteArray &value) { t += key + '=' + value + '\n'; };
    line(kToken, token.toLatin1());
    line(kId, computer.id.toUtf8());
    line(kHost, computer.hostName.toUtf8());
    line(kBoot, computer.bootId.toUtf8());
    line(kPid, QByteArray::number(pid));
    line(kRefreshed, QByteArray::number(refreshed));
    return t;
}

std::optional<LockHolder> LockHolder::parse(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    // A full text of seven lines splits into eight pieces, the last one empty. Fewer than seven
    // pieces means a truncated file, for example one still being written.
    if (lines.size() < 7 || lines.first() != kFirstLine)
        return std::nullopt;
    LockHolder h;
    bool pidRead = false;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype eq = line.indexOf('=');
        // Lines without '=' are skipped, including the empty last piece. Unknown keys are ignored,
        // and a repeated key keeps its last value.
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == kToken)
            h.token = value;
        else if (key == kId)
            h.computer.id = value;
        else if (key == kHost)
            h.computer.hostName = value;
        else if (key == kBoot)
            h.computer.bootId = value;
        else if (key == kPid)
            h.pid = value.toLongLong(&pidRead);
        else if (key == kRefreshed)
            h.refreshed = value.toULongLong();
    }
    // Host name and boot id may be empty. A refresh count that fails to parse becomes 0 without
    // refusing the text.
    if (!isToken(h.token) || !pidRead || h.pid <= 0 || h.computer.id.isEmpty())
        return std::nullopt;
    return h;
}
