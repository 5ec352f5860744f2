// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
enum class Home { Empty, FolderWithData, FileInTheWay, HomeIsAFile };

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TestClassroomFolder : public QObject {
    Q_OBJECT
  private slots:
    void init() { m_before = QDir::currentPath(); }
    // The working directory is the process's: put it back for the next case.
    void cleanup() { QDir::setCurrent(m_before); }

    void entersTheFolderOrSaysWhyNot_data()
    {
        QTest::addColumn<Home>("home");
        QTest::addColumn<bool>("entered");
        QTest::addRow("first start creates the folder") << Home::Empty << true;
        QTest::addRow("later start keeps the class's files") << Home::FolderWithData << true;
        QTest::addRow("a file has the folder's name") << Home::FileInTheWay << false;
        QTest::addRow("home folder is not a folder") << Home::HomeIsAFile << false;
    }
    void entersTheFolderOrSaysWhyNot()
    {
        QFETCH(Home, home);
        QFETCH(bool, entered);
        QTemporaryDir tmp;
        QString homePath = tmp.path();
        const QString folder = dossierClasse(homePath);
        const QByteArray classes("CM1\r\n");
        switch (home) {
        case Home::Empty:
            break;
        case Home::FolderWithData:
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFile(folder + QStringLiteral("/CLASSES.txt"), classes));
            break;
        case Home::FileInTheWay:
            QVERIFY(writeFile(folder, "not a folder"));
            break;
        case Home::HomeIsAFile:
            homePath = tmp.filePath(QStringLiteral("home"));
            QVERIFY(writeFile(homePath, "not a folder"));
            break;
        }

        const QString message = entrerDansDossierClasse(homePath);

        if (entered) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QCOMPARE(QDir::currentPath(), QDir(folder).canonicalPath());
            QVERIFY(writeFile(QStringLiteral("NbFichier.txt"), "7"));
            QCOMPARE(readFile(folder + QStringLiteral("/NbFichier.txt")), QByteArray("7"));
            if (home == Home::FolderWithData)
                QCOMPARE(readFile(folder + QStringLiteral("/CLASSES.txt")), classes);
        } else {
            QVERIFY(!message.isEmpty());
            QVERIFY2(message.contains(QDir::toNativeSeparators(dossierClasse(homePath))),
                     qPrintable(message));
            QCOMPARE(QDir::currentPath(), m_before);
            if (home == Home::FileInTheWay)
                QCOMPARE(readFile(folder), QByteArray("not a folder"));
        }
    }

  private:
    QString m_before;
};

QTEST_GUILESS_MAIN(TestClassroomFolder)
#include "tst_classroom_folder.moc"
