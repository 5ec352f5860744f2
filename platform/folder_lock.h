// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>

#include <chrono>

class TextFiles;

/// How long a change waits for the working folder, and when a lock left behind is taken over.
struct LockTiming {
    /// What a dialog or a deletion waits before telling the user the folder is busy. Changes hold
    /// the lock for milliseconds, so waiting longer would only keep the user staring.
    std::chrono::milliseconds wait{3000};
    /// The age after which a lock is taken over although its owner may be alive. A dead owner on
    /// the same computer is recognised at once; one on another computer (switched off, crashed)
    /// only by this age. Far above the longest hold (a deletion of a whole class on a slow share
    /// takes a few seconds), and below the minute a finished series waits for the folder.
    std::chrono::milliseconds stale{30000};
};

/// The lock of the whole working folder, held around every change that reads a file and writes
/// it back (a list, a results file, a deletion), so that two computers sharing the folder never
/// write from what they read before the other's change. One lock for the folder: no two changes
/// can wait for each other in a cycle.
///
/// It is a lock file created exclusively (O_EXCL), which holds on network shares where BSD locks
/// stay local to one computer; QLockFile writes the owner's computer and process into it, takes
/// over the lock of a dead process of the same computer at once, and any lock older than the
/// stale time. Released when the object goes.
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

    /// Tries until it holds the folder or the wait is over. Meanwhile timers and painting go on
    /// (user input waits), so a clock keeps time.
    Outcome acquire();
    /// One try, no wait: for the end of a series, which retries on a timer.
    Outcome tryAcquire();
    /// True while this object holds the lock file.
    bool held() const { return m_lock.isLocked(); }
    void release() { m_lock.unlock(); }

  private:
    Outcome attempt();

    QLockFile m_lock;
    LockTiming m_timing;
};
