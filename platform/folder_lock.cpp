// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include "lock_holder.h"
#include "text_files.h"
#include "working_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using std::chrono::milliseconds;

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

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

/// A holder rewrites its lock this many times within the stale time.
milliseconds refreshInterval(milliseconds stale)
{
    return std::max(stale / 6, milliseconds(1));
}

/// A lock unchanged this long is dated by the share (see askShare): long enough that a lock
/// changing hands, many times a second when computers are busy, costs no extra file.
milliseconds shareAskedAfter(milliseconds stale)
{
    return std::max(stale / 20, milliseconds(1));
}

bool writeWhole(int fd, const QByteArray &bytes, off_t at)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

qint64 msBetween(const timespec &from, const timespec &to)
{
    return qint64(to.tv_sec - from.tv_sec) * 1000 + (to.tv_nsec - from.tv_nsec) / 1000000;
}

/// A lock unchanged this long may be a dead process's of this computer: its text is read to
/// tell. Not sooner: a FUSE share keeps a file removed while another process of the mount reads
/// it, under another name, and a lock changes hands many times a second.
milliseconds textReadAfter(milliseconds stale)
{
    return std::min(shareAskedAfter(stale), milliseconds(200));
}

/// What a waiter sees of a lock file. While its holder lives, the file keeps changing.
struct Look {
    bool present = false;
    timespec modified{};
    /// The file's inode, size and modification time: any change means a holder.
    QByteArray signature;
};

Look look(const QString &path)
{
    Look l;
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        return l;
    l.present = true;
    l.modified = st.st_mtim;
    l.signature = QByteArray::number(qulonglong(st.st_ino)) + ' ' +
                  QByteArray::number(qlonglong(st.st_size)) + ' ' +
                  QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
                  QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
    return l;
}

/// The start of the file's text. Read, never opened for writing: the file may be another
/// account's.
QByteArray textOf(const QString &path)
{
    QByteArray text;
    if (const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        char buffer[2048];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text = QByteArray(buffer, n);
        ::close(fd);
    }
    return text;
}

/// A lock of a process of this computer, as it runs now, that no longer exists.
bool heldByDeadProcessHere(const QByteArray &content)
{
    const std::optional<LockHolder> holder = LockHolder::parse(content);
    if (!holder || holder->computer != ComputerIdentity::current() ||
        holder->pid == QCoreApplication::applicationPid() || holder->pid != pid_t(holder->pid))
        return false;
    return ::kill(pid_t(holder->pid), 0) != 0 && errno == ESRCH;
}

enum class Verdict {
    Alive,
    Gone,
    AskShare, ///< unchanged for a while: the share's dates may tell it is old
};

/// Since when this process has seen each lock file unchanged, by the steady clock, which no
/// setting of the date moves. Kept for the process's life: each try of a dialog or of a waiting
/// record makes a new FolderLock.
struct Sighting {
    QByteArray signature;
    QElapsedTimer since;
    bool shareAsked = false;
    bool textRead = false;
};
std::mutex sightingsMutex;
QHash<QString, Sighting> &sightings()
{
    static QHash<QString, Sighting> s;
    return s;
}

Verdict judge(const QString &path, const Look &seen, milliseconds stale)
{
    const std::lock_guard<std::mutex> guard(sightingsMutex);
    Sighting &s = sightings()[path];
    if (s.signature != seen.signature || !s.since.isValid()) {
        s.signature = seen.signature;
        s.since.start();
        s.shareAsked = false;
        s.textRead = false;
        return Verdict::Alive;
    }
    const qint64 unchanged = s.since.elapsed();
    if (unchanged >= stale.count())
        return Verdict::Gone;
    if (!s.textRead && unchanged >= textReadAfter(stale).count()) {
        s.textRead = true;
        if (heldByDeadProcessHere(textOf(path)))
            return Verdict::Gone;
    }
    if (!s.shareAsked && unchanged >= shareAskedAfter(stale).count()) {
        s.shareAsked = true;
        return Verdict::AskShare;
    }
    return Verdict::Alive;
}

void forgetSighting(const QString &path)
{
    const std::lock_guard<std::mutex> guard(sightingsMutex);
    sightings().remove(path);
}

/// Removes a lock judged gone, unless it changed since it was seen. Done under a second lock
/// file, so that of two waiters taking over one lock at once, the second cannot remove the lock
/// the first has just made. That file, just written, also dates "now" by the share's own clock,
/// against which the lock's last change is dated when askShare. True when the lock is gone.
bool removeGone(const QString &path, const Look &seen, bool askShare, milliseconds stale)
{
    const QString guardPath = path + QStringLiteral(".reprise");
    const QByteArray guardName = native(guardPath);
    const int fd = ::open(guardName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Another waiter is taking it over. One that died doing so left this file: it goes as
        // a lock does.
        const Look guardSeen = look(guardPath);
        if (guardSeen.present && judge(guardPath, guardSeen, stale) == Verdict::Gone)
            ::unlink(guardName.constData());
        return false;
    }
    bool gone = false;
    struct stat written {};
    if (writeWhole(fd, randomToken().toLatin1(), 0) && ::fsync(fd) == 0 && ::fstat(fd, &written) == 0) {
        const Look now = look(path);
        if (!now.present) {
            gone = true;
        } else if (now.signature == seen.signature &&
                   (!askShare || msBetween(now.modified, written.st_mtim) >= stale.count())) {
            gone = ::unlink(native(path).constData()) == 0 || errno == ENOENT;
        }
    }
    ::close(fd);
    ::unlink(guardName.constData());
    forgetSighting(guardPath);
    return gone;
}

} // namespace

/// A lock file this process made, and the thread that refreshes it while it is held: a change
/// on a slow share may take seconds, and the holder must not look dead meanwhile.
class FolderLock::Hold {
  public:
    Hold(int fd, LockHolder holder, milliseconds every)
        : m_fd(fd), m_holder(std::move(holder)), m_refresher([this, every] { refresh(every); })
    {
    }
    ~Hold()
    {
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_refresher.join();
        ::close(m_fd);
    }
    /// True while the file at the path is this hold's: the same file as the one it keeps open,
    /// which no other file can be while it is open.
    bool isFileAt(const QByteArray &path) const
    {
        struct stat mine {
        }, there{};
        return ::fstat(m_fd, &mine) == 0 && ::stat(path.constData(), &there) == 0 &&
               mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
    }

  private:
    void refresh(milliseconds every)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, every, [this] { return m_stop; })) {
            ++m_holder.refreshed;
            const QByteArray text = m_holder.text();
            lock.unlock();
            // The counter only grows, so the text only grows: rewritten from the start, it
            // leaves nothing of the previous one behind.
            writeWhole(m_fd, text, 0);
            ::fsync(m_fd); // a share dates the change when it gets it
            lock.lock();
        }
    }

    const int m_fd;
    LockHolder m_holder;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_refresher; // last: starts once the rest is ready
};

FolderLock::FolderLock(const TextFiles &files)
    : m_path(files.path(workingFolder::lock())), m_timing(files.lockTiming())
{
}

FolderLock::~FolderLock()
{
    release();
}

bool FolderLock::held() const
{
    return m_hold != nullptr;
}

void FolderLock::release()
{
    if (!m_hold)
        return;
    // Removed only while it is still this hold's: a holder taken for gone (a computer that slept
    // through the stale time) must not remove the lock of the process that took over. Not read
    // to tell: a FUSE share keeps a file removed while open, under another name.
    const QByteArray name = native(m_path);
    const bool mine = m_hold->isFileAt(name);
    m_hold.reset(); // closed before it is removed, for the same reason
    if (mine)
        ::unlink(name.constData());
}

FolderLock::Outcome FolderLock::create()
{
    const QByteArray name = native(m_path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A share may answer a lock file created at the same moment by another computer with
        // another error than "exists" (sshfs says "not permitted"): the file being there says it
        // is held.
        const bool exists = errno == EEXIST || QFile::exists(m_path);
        return exists ? Outcome::Busy : Outcome::Refused;
    }
    LockHolder holder{randomToken(), ComputerIdentity::current(), QCoreApplication::applicationPid(), 0};
    // Not synced: a waiter that reads it before the share has its text sees it change all the
    // same, and the holder syncs each refresh, which dates it on the share.
    if (!writeWhole(fd, holder.text(), 0)) {
        // A full disk makes the file and refuses its text: no change could be written either.
        ::close(fd);
        ::unlink(name.constData());
        return Outcome::Refused;
    }
    m_hold = std::make_unique<Hold>(fd, std::move(holder), refreshInterval(m_timing.stale));
    forgetSighting(m_path);
    return Outcome::Held;
}

FolderLock::Outcome FolderLock::attempt()
{
#ifdef RAPIDO_PLANTED_NO_FOLDER_LOCK
    // The experiment that shows what the lock prevents: every change goes on at once.
    return Outcome::Held;
#endif
    if (m_hold)
        return Outcome::Held;
    // Made, or found gone and removed, then made: a few rounds at most.
    for (int round = 0; round < 3; ++round) {
        const Outcome made = create();
        if (made != Outcome::Busy)
            return made;
        const Look seen = look(m_path);
        if (!seen.present)
            continue; // released meanwhile
        const Verdict verdict = judge(m_path, seen, m_timing.stale);
        if (verdict == Verdict::Alive ||
            !removeGone(m_path, seen, verdict == Verdict::AskShare, m_timing.stale))
            return Outcome::Busy;
    }
    return Outcome::Busy;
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
