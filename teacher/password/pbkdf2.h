// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

/// PBKDF2 with HMAC-SHA-256 (RFC 8018): the key of `length` bytes derived from a password and a
/// salt in `iterations` rounds. Built on Qt Core's HMAC, so that checking the teacher's password
/// loads no network library into the program.
QByteArray pbkdf2HmacSha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);
