// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include "text_files.h"
#include "working_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {
// Between two tries: short, since holds are short, and different from one process to the next
// so that the processes waiting do not all try again at the same moment.
int pauseMs(int attempt)
{
    const auto pid = static_cast<quint64>(QCoreApplication::applicationPid());
    return 10 + static_cast<int>((pid * 7919u + static_cast<quint64>(attempt) * 104729u) % 16u);
}

void pauseKeepingTimers(int ms)
{
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(std::min<qint64>(2, until.remainingTime()));
    }
}
} // namespace

FolderLock::FolderLock(const TextFiles &files)
    : m_lock(files.path(workingFolder::lock())), m_timing(files.lockTiming())
{
    m_lock.setStaleLockTime(m_timing.stale);
}

FolderLock::Outcome FolderLock::attempt()
{
#ifdef RAPIDO_PLANTED_NO_FOLDER_LOCK
    // The experiment that shows what the lock prevents: every change goes on at once.
    return Outcome::Held;
#endif
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return Outcome::Held;
    if (m_lock.error() == QLockFile::LockFailedError)
        return Outcome::Busy;
    // A share may answer a lock file created at the same moment by another computer with another
    // error than "exists" (sshfs says "not permitted"): the file being there says it is held.
    return QFileInfo::exists(m_lock.fileName()) ? Outcome::Busy : Outcome::Refused;
}

FolderLock::Outcome FolderLock::tryAcquire()
{
    // A refusal counts when it comes twice with no lock file: once may be a lock released between
    // the try and the look.
    const Outcome first = attempt();
    return first == Outcome::Refused ? attempt() : first;
}

FolderLock::Outcome FolderLock::acquire()
{
    const QDeadlineTimer deadline(m_timing.wait);
    for (int attempt = 0;; ++attempt) {
        const Outcome outcome = tryAcquire();
        if (outcome != Outcome::Busy || deadline.hasExpired())
            return outcome;
        pauseKeepingTimers(std::min<qint64>(pauseMs(attempt), std::max<qint64>(deadline.remainingTime(), 1)));
    }
}
