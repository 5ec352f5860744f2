// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
constexpr const char *kCodePage = "windows-1252";

// The code page is part of every data file the program has ever written: without it nothing can
// be read or saved faithfully, so a Qt built without ICU stops the program at once.
void requireCodec(bool valid)
{
    if (!valid) {
        std::fprintf(stderr, "rapidomath: the text codec %s is not available in this Qt build\n", kCodePage);
        std::abort();
    }
}

// A path with every link and ".." resolved by the system; empty when it cannot be found.
QByteArray realPath(const QByteArray &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

// The real folder a path names its file in.
QByteArray realFolder(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return realPath(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash));
}
} // namespace

TextFiles::TextFiles(QString directory) : m_dir(std::move(directory)) {}

QString TextFiles::path(const QString &name) const
{
    return QDir(m_dir).filePath(name);
}

bool TextFiles::markerMissing() const
{
    struct stat st {};
    return !m_marker.isEmpty() && ::stat(QFile::encodeName(path(m_marker)).constData(), &st) != 0;
}

void TextFiles::shareWithGroup(int fd) const
{
    struct stat folder {};
    struct stat file {};
    if (fd < 0 || ::stat(QFile::encodeName(m_dir).constData(), &folder) != 0 || !(folder.st_mode & S_IWGRP) ||
        ::fstat(fd, &file) != 0)
        return;
    // Best effort: an account that is not in the folder's group, or a file of another account,
    // keeps what the system gave; the technician's preparation of the folder mends that.
    if (file.st_gid != folder.st_gid && ::fchown(fd, uid_t(-1), folder.st_gid) != 0) {
    }
    const mode_t wanted = (file.st_mode & 07777) | S_IRGRP | S_IWGRP;
    if (wanted != (file.st_mode & 07777) && ::fchmod(fd, wanted) != 0) {
    }
}

FileProblem TextFiles::writeProblem(const QString &name, int error) const
{
    const QByteArray folder = QFile::encodeName(m_dir);
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || markerMissing())
        return FileProblem::FolderMissing;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileProblem::DiskFull;
    case ENOTCONN:
    case ESTALE:
    case ENODEV:
    case EHOSTDOWN:
    case ENOENT:
        return FileProblem::FolderMissing;
    default:
        break;
    }
    // Without a name, the folder alone is judged.
    if (const FileProblem problem = name.isEmpty() ? FileProblem::None : changeProblem(name);
        problem != FileProblem::None)
        return problem;
    // Asked with the rights this process has now (AT_EACCESS), as the write was made.
    const QByteArray file = QFile::encodeName(path(name));
    const bool fileThere = !name.isEmpty() && ::lstat(file.constData(), &st) == 0;
    const auto refused = [](const QByteArray &target, int mode) {
        return ::faccessat(AT_FDCWD, target.constData(), mode, AT_EACCESS) != 0 &&
               (errno == EACCES || errno == EPERM || errno == EROFS);
    };
    if (fileThere && refused(file, W_OK))
        return FileProblem::FileNoRight;
    if (refused(folder, W_OK | X_OK))
        return FileProblem::FolderNoRight;
    if (error == EACCES || error == EPERM || error == EROFS)
        return fileThere ? FileProblem::FileNoRight : FileProblem::FolderNoRight;
    struct statvfs space {};
    if (::statvfs(folder.constData(), &space) == 0 && space.f_bavail == 0)
        return FileProblem::DiskFull;
    return FileProblem::WriteFailed;
}

bool TextFiles::exists(const QString &name) const
{
    return QFileInfo(path(name)).isFile();
}

bool TextFiles::present(const QString &name) const
{
    const QFileInfo info(path(name));
    return info.exists() || info.isSymLink();
}

bool TextFiles::leadsOutside(const QString &name) const
{
    // Followed by hand, as open() and rename() would: a target named relative to its link's
    // folder, then the folder of the last one resolved by the system, so that ".." and links to
    // folders cannot hide where the write would land.
    QByteArray current = QFile::encodeName(path(name));
    struct stat st {};
    int links = 0;
    while (::lstat(current.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (++links > 40)
            return true; // a loop: no write could go through it anyway
        char target[PATH_MAX];
        const ssize_t size = ::readlink(current.constData(), target, sizeof target - 1);
        if (size < 0)
            return true;
        const QByteArray next(target, size);
        current = next.startsWith('/') ? next : realFolder(current) + '/' + next;
    }
    if (links == 0)
        return false;
    const QByteArray folder = realFolder(current);
    const QByteArray root = realPath(QFile::encodeName(m_dir));
    return folder.isEmpty() || root.isEmpty() || (folder != root && !folder.startsWith(root + '/'));
}

FileProblem TextFiles::changeProblem(const QString &name) const
{
    if (leadsOutside(name))
        return FileProblem::LinkOutside;
    const QFileInfo info(path(name));
    if (!info.exists())
        return FileProblem::None; // missing, or a link to a missing file of the folder
    if (!info.isFile())
        return FileProblem::NotAFile;
    // A file marked read-only stays as it is, also for a user whose rights could override the mark.
    if (!(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        return FileProblem::ReadOnly;
    return FileProblem::None;
}

QByteArray TextFiles::encode(const QString &text, bool *ok)
{
    // The shortcut of decode(), the other way: characters below 0x80 or from 0xA0 to 0xFF are the
    // same bytes in both code pages.
    const bool latin1 = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
    });
    if (latin1) {
        if (ok)
            *ok = true;
        return text.toLatin1();
    }
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    requireCodec(encoder.isValid());
    QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

QString TextFiles::decode(const QByteArray &bytes)
{
    // Windows-1252 and Latin-1 differ only in the bytes 0x80-0x9F. Text without them, which is
    // nearly every file the program writes, converts directly, several times faster.
    const bool latin1 = std::none_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        return static_cast<unsigned char>(byte) - 0x80u < 0x20u;
    });
    if (latin1)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    requireCodec(decoder.isValid());
    return decoder.decode(bytes);
}

bool TextFiles::isEncodable(const QString &text)
{
    bool ok = false;
    encode(text, &ok);
    return ok;
}

QList<QStringView> TextFiles::lineViews(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
        start = next;
    }
    return lines;
}

QStringList TextFiles::splitLines(const QString &text)
{
    QStringList lines;
    const QList<QStringView> views = lineViews(text);
    lines.reserve(views.size());
    for (QStringView line : views)
        lines.append(line.toString());
    return lines;
}

std::optional<QString> TextFiles::readAll(const QString &name) const
{
    const std::optional<QByteArray> bytes = readBytes(name);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

std::optional<QByteArray> TextFiles::readBytes(const QString &name) const
{
    QFile file(path(name));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QStringList> TextFiles::readLines(const QString &name) const
{
    std::optional<QString> text = readAll(name);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

std::optional<QString> TextFiles::readFirstLine(const QString &name) const
{
    QFile file(path(name));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return decode(line);
}

bool TextFiles::writeAll(const QString &name, const QString &text) const
{
    bool encodable = false;
    const QByteArray bytes = encode(text, &encodable);
    return encodable && writeBytes(name, bytes);
}

bool TextFiles::writeBytes(const QString &name, const QByteArray &bytes) const
{
    if (markerMissing() || changeProblem(name) != FileProblem::None)
        return false;
    QSaveFile file(path(name));
    // Unbuffered, so that a short write (a full disk) shows in the count write() returns: through
    // the buffer, QSaveFile commits the truncated file and reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    shareWithGroup(file.handle()); // the temporary file, which the commit renames
    return file.commit();
}

QString TextFiles::linesText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

bool TextFiles::writeLines(const QString &name, const QStringList &lines) const
{
    return writeAll(name, linesText(lines));
}

bool TextFiles::append(const QString &name, const QString &text, FileProblem *problem) const
{
    const auto fail = [&](FileProblem why) {
        if (problem)
            *problem = why;
        return false;
    };
    bool encodable = false;
    const QByteArray bytes = encode(text, &encodable);
    if (!encodable)
        return fail(FileProblem::WriteFailed);
    return appendBytes(name, bytes, problem);
}

bool TextFiles::appendBytes(const QString &name, const QByteArray &bytes, FileProblem *problem) const
{
    const auto fail = [&](FileProblem why) {
        if (problem)
            *problem = why;
        return false;
    };
    if (markerMissing())
        return fail(FileProblem::FolderMissing);
    if (leadsOutside(name))
        return fail(FileProblem::LinkOutside);
    // The system's calls themselves, for the error code that says why a write failed.
    const int fd =
        ::open(QFile::encodeName(path(name)).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(writeProblem(name, errno));
    shareWithGroup(fd);
    struct stat st {};
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    // One write of the whole record, then fsync: a reader never sees half of it.
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    int error = written < 0 ? errno : written != bytes.size() ? ENOSPC : 0;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error != 0) {
        if (before >= 0 && ::ftruncate(fd, before) != 0) {
            // Nothing more can be done: the next reading skips what it cannot read.
        }
        ::close(fd);
        return fail(writeProblem(name, error));
    }
    if (::close(fd) != 0) // a share may report its failure only now
        return fail(writeProblem(name, errno));
    return true;
}

bool TextFiles::makeFolder(const QString &name, FileProblem *problem) const
{
    const auto fail = [&](FileProblem why) {
        if (problem)
            *problem = why;
        return false;
    };
    if (markerMissing())
        return fail(FileProblem::FolderMissing);
    if (leadsOutside(name))
        return fail(FileProblem::LinkOutside);
    const QFileInfo info(path(name));
    if (info.isDir())
        return true;
    if (present(name))
        return fail(FileProblem::NotAFile);
    const QByteArray folder = QFile::encodeName(path(name));
    if (::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST)
        return fail(writeProblem(QString(), errno));
    // In a folder its group may write to, the group's as well, and what is made in it too.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        shareWithGroup(fd);
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (st.st_mode & S_IWGRP) &&
            ::fchmod(fd, (st.st_mode & 07777) | S_IXGRP | S_ISGID) != 0) {
        }
        ::close(fd);
    }
    return true;
}

bool TextFiles::remove(const QString &name) const
{
    if (!present(name))
        return true;
    if (markerMissing() || changeProblem(name) != FileProblem::None)
        return false;
    return QFile(path(name)).remove();
}
