// SPDX-License-Identifier: GPL-3.0-or-later
#include "pbkdf2.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

QByteArray pbkdf2HmacSha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    // The HMAC is keyed with the password once. reset() keeps that key and clears only the
    // message.
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password);
    QByteArray key;
    // Each block yields 32 bytes. A length of 32 takes one block, while 40 takes two, truncated to
    // 40.
    for (quint32 block = 1; key.size() < length; ++block) {
        // U1 = HMAC(password, salt || INT(block)); Uj = HMAC(password, Uj-1); T = U1 ^ ... ^ Uc.
        char index[4];
        qToBigEndian(block, index);
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(index, sizeof index);
        QByteArray u = hmac.result();
        QByteArray t = u;
        // With iterations of 1 or less this loop does not run, and the block is U1 alone.
        for (int round = 1; round < iterations; ++round) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype i = 0; i < t.size(); ++i)
                t[i] = static_cast<char>(t[i] ^ u[i]);
        }
        key += t;
    }
    key.truncate(length);
    return key;
}
