// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

/// Lowers, for the calling thread and while it lives, the capabilities with which root ignores
/// file modes (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), and raises them back afterwards.
/// Nested guards leave it to the outermost one.
class CapabilityGuard {
  public:
    CapabilityGuard();
    ~CapabilityGuard();
    CapabilityGuard(const CapabilityGuard &) = delete;
    CapabilityGuard &operator=(const CapabilityGuard &) = delete;

  private:
    bool m_lowered = false;
    unsigned m_effective = 0;
};

/// Gives a file or a folder other permissions while the guard lives, also for a test run as root:
/// the mode alone stops nothing there, so the guard also lowers the capabilities that bypass it.
class PermissionGuard {
  public:
    PermissionGuard(const QString &path, QFileDevice::Permissions permissions);
    virtual ~PermissionGuard();
    PermissionGuard(const PermissionGuard &) = delete;
    PermissionGuard &operator=(const PermissionGuard &) = delete;

  private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    // Lowered once the mode is set, raised before it goes back.
    std::optional<CapabilityGuard> m_capabilities;
};

/// A read-only file or folder: its write bits are taken away.
class ReadOnlyGuard : public PermissionGuard {
  public:
    explicit ReadOnlyGuard(const QString &path);
};

/// A file the program may write but not read (mode 0200).
class UnreadableGuard : public PermissionGuard {
  public:
    explicit UnreadableGuard(const QString &path) : PermissionGuard(path, QFileDevice::WriteOwner) {}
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
