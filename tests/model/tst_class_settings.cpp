// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's settings of a class: which plan a pupil follows, which level of the practice
// settings wins, what a rename or a removal carries along, and the file "reglages.ini" that holds
// them (its text, a damaged file, a change under the folder's lock by two computers).
#include "class_settings.h"
#include "class_settings_file.h"
#include "folder_lock.h"
#include "text_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// CM1: a plan of two calculations, a group "Lents" (Léa) with its own plan; no clock for the
/// class, a reference time of 90 s for calculation 12, Léa with the clock back and mistakes
/// reviewed; CE2 with nothing but reading aloud.
ClassroomSettings fixture()
{
    ClassroomSettings settings;
    ClassSetup &cm1 = settings.edit(QStringLiteral("CM1"));
    cm1.plan = {{12, 90, 1, QDate(2026, 12, 1)}, {7, 80, 2, QDate(2026, 12, 1)}};
    cm1.groups = {{QStringLiteral("Lents"), {QStringLiteral("Léa")}, {{3, 70, 1, QDate(2026, 12, 2)}}}};
    cm1.practice.clock = false;
    cm1.calculations = {{12, {std::nullopt, 90, std::nullopt, std::nullopt}}};
    cm1.pupils = {{QStringLiteral("Léa"), {true, std::nullopt, true, std::nullopt}}};
    settings.edit(QStringLiteral("CE2")).practice.readAloud = true;
    return settings;
}

} // namespace

class TestClassSettings : public QObject {
    Q_OBJECT
  private slots:
    void practiceLevels_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<int>("calcul");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<int>("reference");
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("readAloud");
        QTest::addRow("class level") << "CM1"
                                     << "Tom" << 5 << false << 70 << false << false;
        QTest::addRow("calculation level") << "CM1"
                                           << "Tom" << 12 << false << 90 << false << false;
        QTest::addRow("pupil beats class and calculation") << "CM1"
                                                           << "Léa" << 12 << true << 90 << true << false;
        QTest::addRow("pupil named in another case") << "cm1"
                                                     << "LÉA" << 5 << true << 70 << true << false;
        QTest::addRow("another class") << "CE2"
                                       << "Léa" << 12 << true << 70 << false << true;
        QTest::addRow("nothing set: the program's defaults") << "CP"
                                                             << "Léa" << 12 << true << 70 << false << false;
    }
    void practiceLevels()
    {
        QFETCH(QString, classe);
        QFETCH(QString, eleve);
        QFETCH(int, calcul);
        const PracticeSettings got = fixture().practiceFor(classe, eleve, calcul);
        QTEST(got.clock, "clock");
        QTEST(got.referenceSeconds, "reference");
        QTEST(got.reviewMistakes, "review");
        QTEST(got.readAloud, "readAloud");
    }

    // Reading aloud is the teacher's only where they set it: the pupil's, else the class's.
    void readingAloudSetByTheTeacher()
    {
        ClassroomSettings settings = fixture();
        QCOMPARE(settings.readAloudFor("CE2", "Tom"), std::optional<bool>(true));
        QCOMPARE(settings.readAloudFor("CM1", "Léa"), std::nullopt);
        settings.edit("CE2").pupils = {
            {QStringLiteral("Tom"), {std::nullopt, std::nullopt, std::nullopt, false}}};
        QCOMPARE(settings.readAloudFor("ce2", "TOM"), std::optional<bool>(false));
        QCOMPARE(settings.readAloudFor("CE2", "Léa"), std::optional<bool>(true));
        QCOMPARE(settings.readAloudFor("CP", "Léa"), std::nullopt);
    }

    // A pupil of a group follows the group's plan; everyone else the class's; a class with no
    // setup has no plan.
    void planOfEachPupil()
    {
        const ClassroomSettings settings = fixture();
        QCOMPARE(settings.planFor("CM1", "léa").size(), 1);
        QCOMPARE(settings.planFor("CM1", "léa").first().calculation, 3);
        QCOMPARE(settings.planFor("CM1", "Tom").size(), 2);
        QVERIFY(settings.planFor("CE2", "Tom").isEmpty());
        QVERIFY(settings.planFor("CP", "Tom").isEmpty());
    }

    // A rename carries the pupil's group and settings; a removal takes them out of one class only;
    // a class rename carries its whole setup.
    void renamesAndRemovals()
    {
        ClassroomSettings settings = fixture();
        settings.renamePupil("LÉA", "Léna");
        QCOMPARE(settings.find("CM1")->groups.first().pupils, QStringList{"Léna"});
        QCOMPARE(settings.find("CM1")->pupils.first().pupil, QString("Léna"));
        QCOMPARE(settings.practiceFor("CM1", "Léna", 5).reviewMistakes, true);

        settings.removePupil("CE2", "Léna");
        QCOMPARE(settings.find("CM1")->groups.first().pupils, QStringList{"Léna"});
        settings.removePupil("CM1", "léna");
        QVERIFY(settings.find("CM1")->groups.first().pupils.isEmpty());
        QVERIFY(settings.find("CM1")->pupils.isEmpty());

        settings.renameClass("cm1", "CM2");
        QVERIFY(!settings.find("CM1"));
        QCOMPARE(settings.planFor("CM2", "Tom").size(), 2);
        settings.removeClass("CM2");
        QVERIFY(!settings.find("CM2"));
        QCOMPARE(settings.classes.size(), 1);
    }
    // What is written reads back the same, names the file format uses for itself included.
    void textReadsBack()
    {
        ClassroomSettings settings = fixture();
        ClassSetup &odd = settings.edit(QStringLiteral("CE1 [B]=2"));
        odd.groups = {{QStringLiteral("a=b"), {QStringLiteral("Zoé ; Lou"), QStringLiteral("#Tom")}, {}}};
        odd.pupils = {{QStringLiteral(" Lou"), {false, std::nullopt, std::nullopt, true}}};
        odd.plan = {{77, 100, 99, QDate()}};
        const QByteArray bytes = classSettingsFile::text(settings);
        const classSettingsFile::Reading back = classSettingsFile::parse(bytes);
        QCOMPARE(back.problem, QString());
        QCOMPARE(back.settings, settings);
        QVERIFY(bytes.contains("[classe]\nnom=CM1\nchronometre=non\nplan=12;90;1;2026-12-01\n"));
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        const QByteArray head = "[classe]\nnom=CM1\n";
        QTest::addRow("not UTF-8") << QByteArray("[classe]\nnom=CM\xe9\n") << "UTF-8";
        QTest::addRow("unknown section") << QByteArray("[classes]\nnom=CM1\n") << "ligne 1";
        QTest::addRow("setting outside a section") << QByteArray("nom=CM1\n") << "ligne 1";
        QTest::addRow("unknown key") << head + "chrono=non\n"
                                     << "ligne 3";
        QTest::addRow("yes or no misspelt") << head + "chronometre=oiu\n"
                                            << "ligne 3";
        QTest::addRow("calculation out of range") << head + "plan=78;90;1;2026-12-01\n"
                                                  << "ligne 3";
        QTest::addRow("plan with three fields") << head + "plan=12;90;1\n"
                                                << "ligne 3";
        QTest::addRow("date not ISO") << head + "plan=12;90;1;01/12/2026\n"
                                      << "ligne 3";
        QTest::addRow("reference time zero") << head + "temps=0\n"
                                             << "ligne 3";
        QTest::addRow("key given twice") << head + "erreurs=oui\nerreurs=non\n"
                                         << "ligne 4";
        QTest::addRow("class given twice") << head + "\n[classe]\nnom=cm1\n"
                                           << "ligne 4";
        QTest::addRow("pupil in two groups")
            << QByteArray("[groupe]\nclasse=CM1\nnom=A\neleve=Léa\n[groupe]\nclasse=CM1\nnom=B\neleve=LÉA\n")
            << "ligne 5";
        QTest::addRow("section without its class") << QByteArray("[eleve]\nnom=Léa\n") << "ligne 1";
        QTest::addRow("reading aloud for a calculation")
            << QByteArray("[calcul]\nclasse=CM1\nnumero=3\nlecture=oui\n") << "ligne 4";
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const classSettingsFile::Reading reading = classSettingsFile::parse(bytes);
        QVERIFY2(reading.problem.contains(why), qPrintable(reading.problem));
        QVERIFY(reading.problem.contains("reglages.ini"));
        QVERIFY(reading.settings.classes.isEmpty());
    }

    // Two computers change two classes, each from what it read before the other wrote: both
    // changes stay. A damaged file and a busy folder are refused, the file left as it was.
    void changesUnderTheLock()
    {
        QTemporaryDir dir;
        const TextFiles computerA(dir.path());
        const TextFiles computerB(dir.path());
        const classSettingsFile::Reading seenByB = classSettingsFile::read(computerB);
        QVERIFY(seenByB.problem.isEmpty() && seenByB.settings.classes.isEmpty());

        QCOMPARE(classSettingsFile::change(computerA,
                                           [](ClassroomSettings &s) { s.edit("CM1").practice.clock = false; })
                     .problem,
                 FileProblem::None);
        QCOMPARE(classSettingsFile::change(computerB,
                                           [](ClassroomSettings &s) {
                                               s.edit("CE2").plan = {{5, 90, 1, QDate(2026, 12, 14)}};
                                           })
                     .problem,
                 FileProblem::None);
        const ClassroomSettings both = classSettingsFile::read(computerA).settings;
        QCOMPARE(both.practiceFor("CM1", "Tom", 1).clock, false);
        QCOMPARE(both.planFor("CE2", "Tom").size(), 1);

        TextFiles waiting(dir.path());
        waiting.setLockTiming({std::chrono::milliseconds(200), std::chrono::milliseconds(30000)});
        const QByteArray before = *computerA.readBytes("reglages.ini");
        {
            FolderLock held(computerA);
            QCOMPARE(held.acquire(), FolderLock::Outcome::Held);
            const classSettingsFile::ChangeOutcome busy =
                classSettingsFile::change(waiting, [](ClassroomSettings &s) { s.removeClass("CM1"); });
            QCOMPARE(busy.problem, FileProblem::FolderBusy);
            QVERIFY(busy.message.startsWith("Les réglages n'ont pas été enregistrés"));
        }
        QCOMPARE(*computerA.readBytes("reglages.ini"), before);

        QVERIFY(computerA.writeBytes("reglages.ini", before + "[eleve]\nclasse=CM1\nnom=Léa\nvitesse=2\n"));
        const classSettingsFile::ChangeOutcome damaged =
            classSettingsFile::change(computerA, [](ClassroomSettings &s) { s.removeClass("CM1"); });
        QCOMPARE(damaged.problem, FileProblem::Unreadable);
        QVERIFY2(damaged.message.contains("vitesse"), qPrintable(damaged.message));
        QVERIFY(computerA.readBytes("reglages.ini")->endsWith("vitesse=2\n"));
    }
};

QTEST_GUILESS_MAIN(TestClassSettings)
#include "tst_class_settings.moc"
