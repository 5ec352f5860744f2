// SPDX-License-Identifier: GPL-3.0-or-later
#include "password_store.h"

#include "classroom_folder.h"
#include "number_reading.h"
#include "working_folder.h"

#include "pbkdf2.h"
#include "text_files.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

namespace {

// kSchema is the first '$' field of every setting. kSaltBytes (16) is what newSetting draws.
// Settings read back may carry shorter salts, down to kMinSaltBytes. kDigestBytes (32) is the
// SHA-256 output length, and readSetting demands exactly that.
const QString kSchema = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kMinSaltBytes = 8;
constexpr int kDigestBytes = 32;

// The program's initial password, as a digest: it holds until the teacher sets another one.
const QString kReglageInitial = QStringLiteral(
    "pbkdf2-sha256$100000$rgtV6Mlt8OTFTUtKn22pig==$5NiIM4T8vxpCritSo5YQNUO3ycZt54fXFst8b2sMQ/I=");

struct Setting {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// Any character outside the base64 alphabet, or bad padding, aborts the decoding. Empty text is
// refused too, so an empty salt or digest field cannot pass as an empty array.
std::optional<QByteArray> base64Strict(const QString &text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

std::optional<Setting> readSetting(const QString &line)
{
    // Exactly four fields are needed. An extra '$' anywhere makes five parts, and the setting is
    // refused rather than read in part.
    const QStringList parts = line.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kSchema)
        return std::nullopt;
    // The program writes the count itself: read strictly, whole or not at all.
    const std::optional<int> count = numberReading::strictWhole(parts[1]);
    // A round count outside 1000..10000000 makes the setting unreadable. For example, a count of 1
    // would make guessing cheap, and a count of 10^9 would freeze the check.
    if (!count || *count < PasswordStore::iterationsMin || *count > PasswordStore::iterationsMax)
        return std::nullopt;
    const int iterations = *count;
    const auto salt = base64Strict(parts[2]);
    const auto digest = base64Strict(parts[3]);
    if (!salt || !digest || salt->size() < kMinSaltBytes || digest->size() != kDigestBytes)
        return std::nullopt;
    return Setting{iterations, *salt, *digest};
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    // The password goes in as UTF-8, so the same text gives the same digest whatever the local
    // encoding.
    return pbkdf2HmacSha256(password.toUtf8(), salt, iterations, kDigestBytes);
}

// Looks at every byte whatever the first difference, so the time taken tells nothing about
// how much of a guess was right.
bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // The sizes are no secret: after readSetting and derive, both are always 32 bytes.
    if (a.size() != b.size())
        return false;
    // diff gathers every differing bit, so it stays 0 only when all bytes match.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

PasswordStore::PasswordStore(const TextFiles &files, std::optional<QString> roomSetting)
    : m_files(files), m_roomSetting(std::move(roomSetting))
{
}

bool PasswordStore::roomPasswordMissing() const
{
    // A room setting satisfies a folder that asks for one. Only its absence on such a folder shuts
    // everything.
    return !m_roomSetting && requiresRoomPassword(m_files);
}

PasswordStore::Verdict PasswordStore::verify(const QString &typed) const
{
    // The order decides which setting wins: a missing room password first, then the room's
    // setting, then the folder's file, and the initial digest only when neither exists.
    if (roomPasswordMissing())
        return Verdict::NoRoomPassword;
    QString line = kReglageInitial;
    // Anything standing under the setting's name counts as a setting, a folder or a broken link
    // included: only its true absence lets the initial password hold.
    const QFileInfo info(m_files.path(workingFolder::password()));
    if (m_roomSetting) {
        line = *m_roomSetting;
    } else if (info.exists() || info.isSymLink()) {
        const std::optional<QStringList> lines = m_files.readLines(workingFolder::password());
        // An empty file or one with several lines is unreadable. It never falls back to the
        // initial password.
        if (!lines || lines->size() != 1)
            return Verdict::UnreadableSetting;
        line = lines->first();
    }
    const std::optional<Setting> reglage = readSetting(line);
    if (!reglage)
        return Verdict::UnreadableSetting;
    // The stored salt and round count are used, so a setting written with a non-default count
    // still verifies.
    const QByteArray digest = derive(typed, reglage->salt, reglage->iterations);
    return equalInConstantTime(digest, reglage->digest) ? Verdict::Right : Verdict::Wrong;
}

QString PasswordStore::settingLine(const QString &password, const QByteArray &salt, int iterations)
{
    return kSchema + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

QString PasswordStore::newSetting(const QString &password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The 16 salt bytes are filled as four 32-bit words from the system generator. This relies on
    // kSaltBytes being a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    return settingLine(password, salt, iterations);
}

bool PasswordStore::setPassword(const QString &password, int iterations) const
{
    // Refused without writing when the room's setting rules or when the folder asks for the room's
    // password, since the file would never be read.
    if (m_roomSetting || requiresRoomPassword(m_files))
        return false;
    return m_files.writeLines(workingFolder::password(), {newSetting(password, iterations)});
}
