// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen calculation and pupil without any window: what the choice keeps, what it writes to
// and reads from "NbFichier.txt", and what its signals tell the window.
#include "current_choice.h"
#include "text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kNumberFile = QStringLiteral("NbFichier.txt");

QByteArray bytesOf(const TextFiles &files, const QString &name)
{
    QFile f(files.path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const TextFiles &files, const QString &name, const QByteArray &bytes)
{
    QFile f(files.path(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}
} // namespace

class TestCurrentChoice : public QObject {
    Q_OBJECT
  private slots:
    // Every run begins with nothing chosen, whatever an earlier run left in "NbFichier.txt".
    void nothingIsChosenAtFirst()
    {
        QTemporaryDir dir;
        TextFiles files(dir.path());
        writeBytes(files, kNumberFile, "42");
        const CurrentChoice choice(files);
        QCOMPARE(choice.NumCalcul(), 0);
        QVERIFY(!choice.isCalculationChosen());
        QCOMPARE(choice.NomElève(), QString());
        QCOMPARE(bytesOf(files, kNumberFile), QByteArray("42"));
    }

    // The number alone, without a line end, replacing a longer one.
    void choosingWritesTheNumberFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("number");
        QTest::addRow("no file yet") << QByteArray() << 7;
        QTest::addRow("a longer number before") << QByteArray("64") << 7;
        QTest::addRow("two digits") << QByteArray("7") << 64;
    }
    void choosingWritesTheNumberFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, number);
        QTemporaryDir dir;
        TextFiles files(dir.path());
        if (!before.isEmpty())
            writeBytes(files, kNumberFile, before);
        CurrentChoice choice(files);
        QSignalSpy chosen(&choice, &CurrentChoice::calculationChosen);
        QSignalSpy read(&choice, &CurrentChoice::calculationRead);

        QCOMPARE(choice.chooseCalculation(number), ChoiceWrite::Written);
        QCOMPARE(bytesOf(files, kNumberFile), QByteArray::number(number));
        QCOMPARE(choice.NumCalcul(), number);
        QVERIFY(choice.isCalculationChosen());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), number);
        QCOMPARE(read.count(), 0);
        // Written again as it stands, the same bytes.
        QCOMPARE(choice.EcrireNbFichier(), ChoiceWrite::Written);
        QCOMPARE(bytesOf(files, kNumberFile), QByteArray::number(number));
    }

    // "NbFichier.txt" read back: what another copy of the program wrote there becomes NumCalcul
    // (and the choice says it was read); a missing file keeps the number, silently.
    void readingTheNumberFileTakesItBack()
    {
        QTemporaryDir dir;
        TextFiles files(dir.path());
        CurrentChoice choice(files);
        choice.chooseCalculation(5);
        QSignalSpy read(&choice, &CurrentChoice::calculationRead);

        writeBytes(files, kNumberFile, "42");
        QCOMPARE(choice.LireNbFichier(), 42);
        QCOMPARE(choice.NumCalcul(), 42);
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.first().first().toInt(), 42);

        QVERIFY(QFile::remove(files.path(kNumberFile)));
        QCOMPARE(choice.LireNbFichier(), 42);
        QCOMPARE(choice.NumCalcul(), 42);
        QCOMPARE(read.count(), 1);
    }

    // A file that cannot be written is a value for the caller to tell; the choice stands and the
    // window is still told to show it.
    void aFailedWriteIsReportedAsAValue_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addRow("no such folder") << false;
        QTest::addRow("a folder named NbFichier.txt") << true;
    }
    void aFailedWriteIsReportedAsAValue()
    {
        QFETCH(bool, folderInTheWay);
        QTemporaryDir dir;
        const QString folder = folderInTheWay ? dir.path() : dir.filePath(QStringLiteral("absent"));
        if (folderInTheWay)
            QVERIFY(QDir(dir.path()).mkdir(kNumberFile));
        TextFiles files(folder);
        CurrentChoice choice(files);
        QSignalSpy chosen(&choice, &CurrentChoice::calculationChosen);

        QCOMPARE(choice.chooseCalculation(12), ChoiceWrite::Failed);
        QCOMPARE(choice.NumCalcul(), 12);
        QVERIFY(choice.isCalculationChosen());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(choice.EcrireNbFichier(), ChoiceWrite::Failed);
        QVERIFY(!QFileInfo(files.path(kNumberFile)).isFile());
    }

    // NomElève changes only when a pupil is chosen, and the window is told each time.
    void choosingAPupil()
    {
        QTemporaryDir dir;
        TextFiles files(dir.path());
        CurrentChoice choice(files);
        QSignalSpy chosen(&choice, &CurrentChoice::pupilChosen);
        choice.choosePupil(QStringLiteral("Léa Martin"));
        choice.chooseCalculation(3);
        QCOMPARE(choice.NomElève(), QStringLiteral("Léa Martin"));
        choice.choosePupil(QStringLiteral("Tom"));
        QCOMPARE(choice.NomElève(), QStringLiteral("Tom"));
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(0).first().toString(), QStringLiteral("Léa Martin"));
        QCOMPARE(chosen.at(1).first().toString(), QStringLiteral("Tom"));
        QCOMPARE(choice.NumCalcul(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCurrentChoice)
#include "tst_current_choice.moc"
