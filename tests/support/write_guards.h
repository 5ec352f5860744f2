// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>

/// Makes a file or a folder read-only while the guard lives, also for a test run as root: the
/// permission bits alone stop nothing there, so the guard also lowers, for the calling thread,
/// the capabilities that bypass them, and raises them back afterwards.
class ReadOnlyGuard {
  public:
    explicit ReadOnlyGuard(const QString &path);
    ~ReadOnlyGuard();
    ReadOnlyGuard(const ReadOnlyGuard &) = delete;
    ReadOnlyGuard &operator=(const ReadOnlyGuard &) = delete;

  private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_capabilitiesLowered = false;
    unsigned m_effective = 0;
};

/// Stands for a full disk while it lives: no file of the process may grow beyond the given size
/// (writes past it fail with EFBIG instead of raising SIGXFSZ).
class FileSizeLimitGuard {
  public:
    explicit FileSizeLimitGuard(qint64 bytes);
    ~FileSizeLimitGuard();
    FileSizeLimitGuard(const FileSizeLimitGuard &) = delete;
    FileSizeLimitGuard &operator=(const FileSizeLimitGuard &) = delete;

  private:
    unsigned long long m_soft = 0;
    void (*m_handler)(int) = nullptr;
};
