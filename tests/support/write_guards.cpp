// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_guards.h"

#include <QFile>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER are numbered below 32. All three therefore
// sit in data[0], the first 32-bit word of the version 3 sets, and only that word's effective set
// is ever changed.
constexpr unsigned kBypass = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool capabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}
} // namespace

// If none of the three bits is effective, nothing changes and m_lowered stays false. That covers
// an ordinary user and a guard nested inside one that already lowered them. The permitted set is
// left alone, so the bits can be raised again later.
CapabilityGuard::CapabilityGuard()
{
    __user_cap_data_struct data[2]{};
    if (capabilities(data) && (data[0].effective & kBypass)) {
        m_effective = data[0].effective;
        data[0].effective &= ~kBypass;
        m_lowered = setCapabilities(data);
    }
}

// Reads the sets afresh and puts back only the saved effective word.
CapabilityGuard::~CapabilityGuard()
{
    if (m_lowered) {
        __user_cap_data_struct data[2]{};
        if (capabilities(data)) {
            data[0].effective = m_effective;
            setCapabilities(data);
        }
    }
}

// The mode is changed before the capabilities are lowered, and the destructor raises them before
// changing it back. Changing the mode of a file the process does not own needs CAP_FOWNER.
PermissionGuard::PermissionGuard(const QString &path, QFileDevice::Permissions permissions)
    : m_path(path), m_permissions(QFile::permissions(path))
{
    QFile::setPermissions(m_path, permissions);
    m_capabilities.emplace();
}

PermissionGuard::~PermissionGuard()
{
    m_capabilities.reset();
    QFile::setPermissions(m_path, m_permissions);
}

ReadOnlyGuard::ReadOnlyGuard(const QString &path)
    : PermissionGuard(path, QFile::permissions(path) & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                         QFileDevice::WriteGroup | QFileDevice::WriteOther))
{
}

FileSizeLimitGuard::FileSizeLimitGuard(qint64 bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    m_soft = limit.rlim_cur;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Only the soft limit changes; the hard limit read back is kept. The limit returns before the old
// SIGXFSZ handler does.
FileSizeLimitGuard::~FileSizeLimitGuard()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_soft);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}
