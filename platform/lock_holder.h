// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// What tells this computer, as it runs now, from every other computer sharing a folder with it.
/// Neither the system's machine id nor the host name will do alone: computers installed from one
/// disk image share the first, and often the second. So the program keeps an id of its own, made
/// at random the first time in the computer's own folder, and the boot id tells two starts of the
/// system (or two clones of one disk) apart. Only when all three match is a lock's process id
/// one of this computer's processes.
struct ComputerIdentity {
    QString id;
    QString hostName;
    QString bootId;

    bool operator==(const ComputerIdentity &) const = default;

    /// This computer's. The id is read from the folder given to keepIdIn() (written there the
    /// first time); without one, or when it cannot be written, it is made for this process alone,
    /// which only makes another process's dead lock wait for its age.
    static ComputerIdentity current();
    /// Where the id lives: the computer's own data folder of this account. Call before the first
    /// lock; tests give each simulated computer a folder of its own.
    static void keepIdIn(const QString &folder);
    /// The id's file in that folder.
    static QString idFileName();
};

/// The text of the folder's lock file: who holds it, and how many times it was refreshed, so that
/// a waiter sees it change while the holder lives.
struct LockHolder {
    QString token; ///< random, one per hold: tells this hold from any other
    ComputerIdentity computer;
    qint64 pid = 0;
    quint64 refreshed = 0;

    QByteArray text() const;
    /// nullopt for a file that is empty (being written), damaged or in another format.
    static std::optional<LockHolder> parse(const QByteArray &text);
};

/// 32 random hexadecimal digits from the system's generator.
QString randomToken();
