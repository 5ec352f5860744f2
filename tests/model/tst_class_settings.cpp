// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's settings of a class as values: which plan a pupil follows, which level of the
// practice settings wins, and what a rename or a removal carries along.
#include "class_settings.h"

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
};

QTEST_GUILESS_MAIN(TestClassSettings)
#include "tst_class_settings.moc"
