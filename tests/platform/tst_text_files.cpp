// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_files.h"

#include "write_guards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Needed so FileProblem can be a QTest data column and be compared with QCOMPARE.
Q_DECLARE_METATYPE(FileProblem)

class TestTextFiles : public QObject {
    Q_OBJECT
  private slots:
    // In a folder its group may write to, what the program creates or replaces can be changed by
    // every account of the group; elsewhere files keep what the umask gives.
    void filesOfAGroupsFolderAreTheGroups_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("appended");
        QTest::addColumn<int>("fileMode");
        // 02775 is a set-group-id folder its group may write to; even with the umask at 022 the
        // file comes out 0664, and a file already at 0644 is widened to 0664 when replaced.
        QTest::newRow("shared, new file written") << 02775 << false << false << 0664;
        QTest::newRow("shared, a 644 file replaced") << 02775 << true << false << 0664;
        QTest::newRow("shared, new file appended") << 02775 << false << true << 0664;
        // In a plain 0755 folder the umask of 022 is left to decide, giving 0644.
        QTest::newRow("own folder, new file written") << 0755 << false << false << 0644;
        QTest::newRow("own folder, new file appended") << 0755 << false << true << 0644;
    }
    void filesOfAGroupsFolderAreTheGroups()
    {
        QFETCH(int, folderMode);
        QFETCH(bool, existing);
        QFETCH(bool, appended);
        QFETCH(int, fileMode);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        QVERIFY(::chmod(folder.constData(), mode_t(folderMode)) == 0);
        // The umask is fixed so the expected modes do not depend on the one the tests run under;
        // it is put back right after the write, before the checks that can end the test.
        const mode_t umaskBefore = ::umask(022);
        const TextFiles files(dir.path());
        // The name is not ASCII, so it is encoded to the local file name bytes for the POSIX calls
        // below.
        const QByteArray file = QFile::encodeName(files.path(QStringLiteral("Léa.txt")));
        if (existing) {
            QVERIFY(files.writeAll(QStringLiteral("Léa.txt"), QStringLiteral("avant\r\n")));
            QVERIFY(::chmod(file.constData(), 0644) == 0);
        }
        const bool written = appended ? files.append(QStringLiteral("Léa.txt"), QStringLiteral("x\r\n"))
                                      : files.writeAll(QStringLiteral("Léa.txt"), QStringLiteral("x\r\n"));
        ::umask(umaskBefore);
        QVERIFY(written);
        struct stat st {};
        struct stat folderSt {};
        QVERIFY(::stat(file.constData(), &st) == 0 && ::stat(folder.constData(), &folderSt) == 0);
        QCOMPARE(int(st.st_mode & 07777), fileMode);
        // In every row the file ends up with the folder's group.
        QCOMPARE(st.st_gid, folderSt.st_gid);
    }

    // A folder that must hold its marker and has lost it (a share's bare mount point) gets no
    // write, no append and no removal; the reason names the folder.
    void aFolderWithoutItsMarkerIsLeftAlone()
    {
        QTemporaryDir dir;
        TextFiles files(dir.path());
        // From here on this object requires the marker file in its folder; a second TextFiles
        // without that requirement still writes freely, as the next line shows.
        files.requireMarker(QStringLiteral(".rapidomath"));
        QVERIFY(TextFiles(dir.path()).writeAll(QStringLiteral("Tom.txt"), QStringLiteral("Tom\r\n")));
        QVERIFY(files.markerMissing());
        FileProblem why = FileProblem::None;
        // The reason comes back through the optional out parameter.
        QVERIFY(!files.append(QStringLiteral("Léa.txt"), QStringLiteral("x\r\n"), &why));
        QCOMPARE(why, FileProblem::FolderMissing);
        QVERIFY(!files.writeAll(QStringLiteral("Léa.txt"), QStringLiteral("x\r\n")));
        QVERIFY(!files.remove(QStringLiteral("Tom.txt")));
        QCOMPARE(files.writeProblem(QStringLiteral("Léa.txt")), FileProblem::FolderMissing);
        // Nothing was created and Tom.txt was not removed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Tom.txt")});
        // Once the marker exists the same object writes again, so the marker is looked for at each
        // change, not only once.
        QVERIFY(TextFiles(dir.path()).writeAll(QStringLiteral(".rapidomath"), QStringLiteral("classe\r\n")));
        QVERIFY(files.append(QStringLiteral("Léa.txt"), QStringLiteral("x\r\n")));
    }

    // Runs before each test function, so every test gets a fresh temporary folder; replacing m_dir
    // removes the previous one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_files = std::make_unique<TextFiles>(m_dir->path());
    }

    QByteArray raw(const QString &name)
    {
        QFile f(m_files->path(name));
        // "<missing>" keeps an absent file apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    void frenchRoundTripIsWindows1252WithCrLf()
    {
        // The last line is empty but still gets its own CR LF, and reading back yields the same
        // three lines, so that empty line survives the round trip.
        const QStringList lines{QStringLiteral("é è à ç œ € ’"), QStringLiteral("Léa Martin"), QString()};
        QVERIFY(m_files->writeLines(QStringLiteral("a.txt"), lines));
        QCOMPARE(raw(QStringLiteral("a.txt")), QByteArray("\xE9 \xE8 \xE0 \xE7 \x9C \x80 \x92\r\nL\xE9"
                                                          "a Martin\r\n\r\n"));
        QCOMPARE(m_files->readLines(QStringLiteral("a.txt")).value(), lines);
    }

    void readingToleratesLfOnlyAndAMissingLastLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("crlf") << QByteArray("un\r\ndeux\r\n") << QStringList{"un", "deux"};
        QTest::addRow("lf only") << QByteArray("un\ndeux\n") << QStringList{"un", "deux"};
        QTest::addRow("no final end") << QByteArray("un\r\ndeux") << QStringList{"un", "deux"};
        QTest::addRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
        // An empty file has no lines at all, while a lone line end is one empty line.
        QTest::addRow("empty file") << QByteArray() << QStringList{};
        QTest::addRow("only a line end") << QByteArray("\r\n") << QStringList{""};
        // A CR not followed by LF stays in the line, but a CR at the very end of the file is
        // dropped, as "c\r" reads as "c".
        QTest::addRow("stray cr kept") << QByteArray("a\rb\r\r\nc\r") << QStringList{"a\rb\r", "c"};
    }
    void readingToleratesLfOnlyAndAMissingLastLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFile f(m_files->path(QStringLiteral("b.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(m_files->readLines(QStringLiteral("b.txt")).value(), lines);
    }

    // Bytes outside 0x80-0x9F take a shortcut past the code page converter; it must agree with it.
    void everyByteDecodesAsTheCodePageSays()
    {
        // All 256 bytes are decoded once alone and once beside a byte that forces the converter,
        // so both paths are compared for every byte.
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, static_cast<char>(b));
            const QString alone = TextFiles::decode(one);
            // The euro sign's byte sends the whole text through the converter.
            QCOMPARE(TextFiles::decode(one + "\x80"), alone + QChar(0x20AC));
        }
        QCOMPARE(TextFiles::decode("\xE9\xE0\xFF\xA0"), QStringLiteral("éàÿ\u00A0"));
        QCOMPARE(TextFiles::decode("\x9C\x92"), QStringLiteral("œ’"));
    }

    // The same shortcut on the way out, for the first 256 characters.
    void everyCharacterEncodesAsTheCodePageSays()
    {
        // When a character is refused alone it must be refused with the euro too, and when
        // accepted the euro adds exactly one byte after it.
        for (char16_t u = 0; u < 256; ++u) {
            bool okAlone = false;
            bool okWithEuro = false;
            const QByteArray alone = TextFiles::encode(QString(QChar(u)), &okAlone);
            const QByteArray withEuro = TextFiles::encode(QString(QChar(u)) + QChar(0x20AC), &okWithEuro);
            QCOMPARE(okAlone, okWithEuro);
            if (okAlone)
                QCOMPARE(alone + "\x80", withEuro);
        }
        bool ok = true;
        QCOMPARE(TextFiles::encode(QStringLiteral("Zoé"), &ok), QByteArray("Zo\xE9"));
        QVERIFY(ok);
        // A character outside the code page clears the ok flag.
        TextFiles::encode(QStringLiteral("Łukasz"), &ok);
        QVERIFY(!ok);
    }

    void missingFileReadsAsNothing()
    {
        QVERIFY(!m_files->exists(QStringLiteral("absent.txt")));
        QVERIFY(!m_files->readLines(QStringLiteral("absent.txt")).has_value());
        QVERIFY(!m_files->readFirstLine(QStringLiteral("absent.txt")).has_value());
        // Removing a file that is not there counts as success, since the file is gone either way.
        QVERIFY(m_files->remove(QStringLiteral("absent.txt")));
    }

    void writeAllReplacesLongerContentWithoutLineEnd()
    {
        // A shorter content replaces a longer one completely, "7" rather than "74", and writeAll
        // adds no line end of its own.
        QVERIFY(m_files->writeAll(QStringLiteral("NbFichier.txt"), QStringLiteral("64")));
        QVERIFY(m_files->writeAll(QStringLiteral("NbFichier.txt"), QStringLiteral("7")));
        QCOMPARE(raw(QStringLiteral("NbFichier.txt")), QByteArray("7"));
    }

    void appendAddsAtTheEnd()
    {
        QVERIFY(m_files->append(QStringLiteral("r.txt"), QStringLiteral("a\r\n")));
        QVERIFY(m_files->append(QStringLiteral("r.txt"), QStringLiteral("b\r\n")));
        QCOMPARE(raw(QStringLiteral("r.txt")), QByteArray("a\r\nb\r\n"));
    }

    void unencodableTextIsRefusedAndTheOldFileKept()
    {
        QVERIFY(m_files->writeAll(QStringLiteral("c.txt"), QStringLiteral("ancien")));
        QVERIFY(!TextFiles::isEncodable(QStringLiteral("Ωmega")));
        // Both writeAll and append refuse text the code page cannot hold, and neither touches the
        // file already there.
        QVERIFY(!m_files->writeAll(QStringLiteral("c.txt"), QStringLiteral("Ωmega")));
        QVERIFY(!m_files->append(QStringLiteral("c.txt"), QStringLiteral("Ω")));
        QCOMPARE(raw(QStringLiteral("c.txt")), QByteArray("ancien"));
    }

    void writesIntoAMissingFolderFail()
    {
        // Writes do not create the missing folder; they fail.
        TextFiles nowhere(m_dir->path() + QStringLiteral("/absent"));
        QVERIFY(!nowhere.writeAll(QStringLiteral("x.txt"), QStringLiteral("x")));
        QVERIFY(!nowhere.append(QStringLiteral("x.txt"), QStringLiteral("x")));
    }

    void writesIntoAReadOnlyFolderFailAndKeepTheOldFile()
    {
        // Permissions do not stop root, so the test would prove nothing.
        if (::geteuid() == 0)
            QSKIP("root ignores folder permissions");
        QVERIFY(m_files->writeAll(QStringLiteral("d.txt"), QStringLiteral("ancien")));
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool written = m_files->writeAll(QStringLiteral("d.txt"), QStringLiteral("nouveau"));
        // Write permission is given back before the check so the temporary folder can still be
        // removed when the check fails.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(raw(QStringLiteral("d.txt")), QByteArray("ancien"));
    }

    // What stands in the way of a change, found before any is made; and the changes themselves
    // refused accordingly, leaving the file and any target as they were. The working folder is
    // "travail" inside the temporary folder; "dehors" beside it is not the program's.
    void changesStopAtMarksAndLinksOutside_data()
    {
        // The two result columns are kept apart: readOnly marks the file a change would reach, and
        // problem is what changeProblem must report.
        QTest::addColumn<QString>("link"); // the target of travail/x.txt, or "" for a plain file
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<FileProblem>("problem");
        QTest::addRow("plain file") << "" << false << FileProblem::None;
        QTest::addRow("read-only file") << "" << true << FileProblem::ReadOnly;
        // A link is followed to where it really leads: targets inside travail, even through a
        // subfolder or out and back in, are allowed.
        QTest::addRow("link in the folder") << "y.txt" << false << FileProblem::None;
        QTest::addRow("link into a subfolder") << "sous/y.txt" << false << FileProblem::None;
        QTest::addRow("link out and back in") << "../travail/y.txt" << false << FileProblem::None;
        QTest::addRow("link to a read-only file") << "y.txt" << true << FileProblem::ReadOnly;
        QTest::addRow("link outside") << "../dehors/y.txt" << false << FileProblem::LinkOutside;
        QTest::addRow("absolute link outside") << "/dehors/y.txt" << false << FileProblem::LinkOutside;
        // A link counts as outside even when its target does not exist.
        QTest::addRow("broken link outside") << "../dehors/absent.txt" << false << FileProblem::LinkOutside;
        // z.txt is itself a link to dehors, so the chain is followed to its end; vers-dehors is a
        // folder link, and a path through it lands outside too.
        QTest::addRow("link to a link outside") << "z.txt" << false << FileProblem::LinkOutside;
        QTest::addRow("through a folder link") << "vers-dehors/y.txt" << false << FileProblem::LinkOutside;
        // A link pointing at itself never reaches a file and is refused as outside.
        QTest::addRow("loop") << "x.txt" << false << FileProblem::LinkOutside;
    }
    void changesStopAtMarksAndLinksOutside()
    {
        QFETCH(QString, link);
        QFETCH(bool, readOnly);
        QFETCH(FileProblem, problem);
        const QDir root(m_dir->path());
        for (const char *folder : {"travail/sous", "dehors"})
            QVERIFY(root.mkpath(folder));
        const TextFiles files(root.filePath("travail"));
        const auto put = [&root](const QString &name, const QByteArray &bytes) {
            QFile f(root.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        for (const char *name : {"travail/y.txt", "travail/sous/y.txt", "dehors/y.txt"})
            put(name, "ancien");
        QVERIFY(::symlink("../dehors/y.txt", qPrintable(root.filePath("travail/z.txt"))) == 0);
        QVERIFY(::symlink("../dehors", qPrintable(root.filePath("travail/vers-dehors"))) == 0);
        QString target = link;
        // An absolute link is rooted in the temporary folder so that it reaches the real dehors
        // beside travail.
        if (link.startsWith('/'))
            target = root.filePath(link.mid(1));
        if (link.isEmpty())
            put("travail/x.txt", "ancien");
        else
            QVERIFY(::symlink(qPrintable(target), qPrintable(root.filePath("travail/x.txt"))) == 0);
        // The file a change would land on: x.txt itself for a plain file, y.txt for the links
        // whose read-only case is tested.
        const QString reached =
            link.isEmpty() ? QStringLiteral("travail/x.txt") : QStringLiteral("travail/y.txt");
        std::unique_ptr<ReadOnlyGuard> guard;
        if (readOnly)
            guard = std::make_unique<ReadOnlyGuard>(root.filePath(reached));

        // The problem is found before any change is tried, and the write, append and removal below
        // must agree with it.
        QCOMPARE(files.changeProblem("x.txt"), problem);
        const bool allowed = problem == FileProblem::None;
        QCOMPARE(files.writeAll("x.txt", "nouveau"), allowed);
        if (problem != FileProblem::ReadOnly) // an append leaves a read-only mark to the system
            QCOMPARE(files.append("x.txt", "+"), allowed);
        const auto bytes = [&root](const QString &name) {
            QFile f(root.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
        };
        // In every row the file outside keeps its content, and the absent one is never created,
        // not even through the broken link.
        for (const char *name : {"dehors/y.txt", "dehors/absent.txt"})
            QCOMPARE(bytes(name), QByteArray(name == QLatin1String("dehors/y.txt") ? "ancien" : "<absent>"));
        if (!allowed && problem == FileProblem::ReadOnly)
            QCOMPARE(bytes(reached), QByteArray("ancien"));
        // Removal is allowed only when nothing stands in the way.
        QCOMPARE(files.remove("x.txt"), allowed);
        // isSymLink also catches a broken link, which exists() alone would miss, so a refused
        // removal is seen to leave the link in place.
        QCOMPARE(QFileInfo(root.filePath("travail/x.txt")).isSymLink() ||
                     QFileInfo::exists(root.filePath("travail/x.txt")),
                 !allowed);
    }

  private:
    // Remade by init before each test; held by pointer so each test can replace them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TextFiles> m_files;
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_text_files.moc"
