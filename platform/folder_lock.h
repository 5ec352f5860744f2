// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <memory>

class TextFiles;

/// How long a change waits for the working folder, and when a lock left behind is taken over.
struct LockTiming {
    /// What a dialog or a deletion waits before telling the user the folder is busy. Changes hold
    /// the lock for milliseconds, so waiting longer would only keep the user staring.
    std::chrono::milliseconds wait{3000};
    /// How long a lock may go without being refreshed before its holder is taken for gone. A
    /// holder refreshes it six times as often for as long as it holds it, however slow the
    /// share, so only a holder that died (a crash, a computer switched off) lets it age. A dead
    /// holder of this computer is recognised within a fifth of a second.
    std::chrono::milliseconds stale{30000};
};

/// The lock of the whole working folder, held around every change that reads a file and writes
/// it back (a list, a results file, a deletion), so that two computers sharing the folder never
/// write from what they read before the other's change. One lock for the folder: no two changes
/// can wait for each other in a cycle.
///
/// It is a lock file created exclusively (O_EXCL), which holds on network shares where BSD locks
/// stay local to one computer. The file says who holds it (lock_holder.h), and the holder
/// rewrites it while it holds it. A waiter never compares a date with its own clock, which may
/// be wrong by minutes: a lock is taken over when its file has not changed for the stale time as
/// the waiter's steady clock counts it, or when the share dates its last change the stale time
/// before a file the waiter has just written there; within a fifth of a second when its holder is a dead
/// process of this very computer. Taking over removes the file, which the folder's write right allows whoever
/// left it. Released when the object goes.
class FolderLock {
  public:
    enum class Outcome {
        Held,
        Busy,    ///< another process holds it
        Refused, ///< the folder takes no new file (read-only, full): no change can be made there
    };

    explicit FolderLock(const TextFiles &files);
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock();

    /// Tries until it holds the folder or the wait is over. Meanwhile timers and painting go on
    /// (user input waits), so a clock keeps time.
    Outcome acquire();
    /// One try, no wait: for the end of a series, which retries on a timer.
    Outcome tryAcquire();
    /// True while this object holds the lock file.
    bool held() const;
    /// Lets the folder go; a lock another process took over meanwhile is left to it.
    void release();

  private:
    class Hold;

    Outcome attempt();
    Outcome create();

    QString m_path;
    LockTiming m_timing;
    std::unique_ptr<Hold> m_hold;
};
