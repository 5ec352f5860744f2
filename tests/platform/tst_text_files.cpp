// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestTextFiles : public QObject {
    Q_OBJECT
  private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_files = std::make_unique<TextFiles>(m_dir->path());
    }

    QByteArray raw(const QString &name)
    {
        QFile f(m_files->path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    void frenchRoundTripIsWindows1252WithCrLf()
    {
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
        QTest::addRow("empty file") << QByteArray() << QStringList{};
        QTest::addRow("only a line end") << QByteArray("\r\n") << QStringList{""};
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
        TextFiles::encode(QStringLiteral("Łukasz"), &ok);
        QVERIFY(!ok);
    }

    void missingFileReadsAsNothing()
    {
        QVERIFY(!m_files->exists(QStringLiteral("absent.txt")));
        QVERIFY(!m_files->readLines(QStringLiteral("absent.txt")).has_value());
        QVERIFY(!m_files->readFirstLine(QStringLiteral("absent.txt")).has_value());
        QVERIFY(m_files->remove(QStringLiteral("absent.txt")));
    }

    void writeAllReplacesLongerContentWithoutLineEnd()
    {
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
        QVERIFY(!m_files->writeAll(QStringLiteral("c.txt"), QStringLiteral("Ωmega")));
        QVERIFY(!m_files->append(QStringLiteral("c.txt"), QStringLiteral("Ω")));
        QCOMPARE(raw(QStringLiteral("c.txt")), QByteArray("ancien"));
    }

    void writesIntoAMissingFolderFail()
    {
        TextFiles nowhere(m_dir->path() + QStringLiteral("/absent"));
        QVERIFY(!nowhere.writeAll(QStringLiteral("x.txt"), QStringLiteral("x")));
        QVERIFY(!nowhere.append(QStringLiteral("x.txt"), QStringLiteral("x")));
    }

    void writesIntoAReadOnlyFolderFailAndKeepTheOldFile()
    {
        if (::geteuid() == 0)
            QSKIP("root ignores folder permissions");
        QVERIFY(m_files->writeAll(QStringLiteral("d.txt"), QStringLiteral("ancien")));
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool written = m_files->writeAll(QStringLiteral("d.txt"), QStringLiteral("nouveau"));
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(raw(QStringLiteral("d.txt")), QByteArray("ancien"));
    }

  private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TextFiles> m_files;
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_text_files.moc"
