// SPDX-License-Identifier: GPL-3.0-or-later
// The goal's reckoning: where a pupil stands on each calculation of their plan, from the records
// of their results file, counting only the series played since the calculation entered the plan.
#include "plan_progress.h"

#include <QTest>

namespace {

// The day the calculation entered the plan; series of calculation 12 played before it must not
// count.
const QDate kSince(2026, 12, 7);

ResultsRecord played(int calcul, int bilan, const QDate &day)
{
    // Builds a record with the given numCalcul, bilan and date; the third field is bilan / 5 in
    // integer division, so 90 gives 18.
    return ResultsRecord{calcul, QStringLiteral("Titre"), bilan / 5, bilan, 60, day};
}

} // namespace

// Lets PlanState be a QTest data column.
Q_DECLARE_METATYPE(PlanState)

class TestPlanProgress : public QObject {
    Q_OBJECT
  private slots:
    void itemState_data()
    {
        QTest::addColumn<int>("goalScore");
        QTest::addColumn<int>("goalSeries");
        QTest::addColumn<QList<int>>("scoresSince"); ///< calculation 12, on the plan's day or later
        QTest::addColumn<PlanState>("state");
        QTest::addColumn<int>("atGoal");
        QTest::addColumn<int>("best");
        QTest::addRow("nothing since") << 90 << 1 << QList<int>{} << PlanState::NotStarted << 0 << 0;
        QTest::addRow("below the goal") << 90 << 1 << QList<int>{85, 89} << PlanState::Started << 0 << 89;
        // A score equal to the goal counts as reaching it; two scores at or above the goal reach a
        // goal of two series even with a miss between them.
        QTest::addRow("the goal's score counts")
            << 90 << 1 << QList<int>{70, 90} << PlanState::Reached << 1 << 90;
        QTest::addRow("one of two series") << 80 << 2 << QList<int>{95, 60} << PlanState::Started << 1 << 95;
        QTest::addRow("two of two, not in a row")
            << 80 << 2 << QList<int>{95, 60, 80} << PlanState::Reached << 2 << 95;
        // best is the highest score played, -2 here, not floored at zero; with nothing played it
        // is 0.
        QTest::addRow("negative scores only")
            << 90 << 1 << QList<int>{-5, -2} << PlanState::Started << 0 << -2;
        // A goal of zero series is not reached by playing nothing.
        QTest::addRow("a goal of no series needs one")
            << 50 << 0 << QList<int>{} << PlanState::NotStarted << 0 << 0;
    }
    void itemState()
    {
        QFETCH(int, goalScore);
        QFETCH(int, goalSeries);
        QFETCH(QList<int>, scoresSince);
        // Around the series that count: an older series at 100 and other calculations at 100.
        QList<ResultsRecord> records{played(12, 100, kSince.addDays(-1)), played(7, 100, kSince)};
        for (int i = 0; i < scoresSince.size(); ++i)
            records << played(12, scoresSince.at(i), kSince.addDays(i));
        records << played(13, 100, kSince.addDays(3));
        const PlanItemProgress got = planProgress::of(PlanItem{12, goalScore, goalSeries, kSince}, records);
        QTEST(got.state, "state");
        QCOMPARE(got.seriesPlayed, scoresSince.size());
        QTEST(got.seriesAtGoal, "atGoal");
        QTEST(got.bestScore, "best");
    }

    void itemWithoutDayCountsEverySeries()
    {
        const QList<ResultsRecord> records{played(12, 95, QDate(2020, 1, 1))};
        // An invalid QDate as the plan's day makes every series of the calculation count, even one
        // years old.
        QCOMPARE(planProgress::of(PlanItem{12, 90, 1, QDate()}, records).state, PlanState::Reached);
    }

    void planInOrderAndFirstNotReached()
    {
        const QList<PlanItem> plan{{12, 90, 1, kSince}, {7, 90, 1, kSince}, {35, 90, 1, kSince}};
        const QList<ResultsRecord> records{played(12, 95, kSince), played(35, 60, kSince)};
        const QList<PlanItemProgress> progress = planProgress::of(plan, records);
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress[0].state, PlanState::Reached);
        QCOMPARE(progress[1].state, PlanState::NotStarted);
        QCOMPARE(progress[2].state, PlanState::Started);
        // firstNotReached is the index of the first item not Reached, here 1 though the item after
        // it is Started; it is -1 when all are reached or the list is empty.
        QCOMPARE(planProgress::firstNotReached(progress), 1);
        QCOMPARE(planProgress::firstNotReached(planProgress::of(plan.mid(0, 1), records)), -1);
        QCOMPARE(planProgress::firstNotReached({}), -1);
    }

    /// The results file's text as the series writes it, a damaged record between two sound ones,
    /// LF-only line ends and a header alone at the end.
    void recordsOfAResultsFile()
    {
        const ResultsRecord first = played(12, 90, kSince);
        const ResultsRecord last = played(7, 45, kSince.addDays(1));
        // Between the two written records come a damaged record and a blank line; the last record
        // uses LF only, and a title line with nothing after it ends the text.
        const QString text = resultsRecord::text(first) +
                             QStringLiteral("35    Titre\r\n 18    9x  60  07/12/2026\r\n\r\n") +
                             resultsRecord::text(last).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                             QStringLiteral("12    Titre\n");
        const QList<ResultsRecord> got = planProgress::recordsOf(text);
        // Only the two written records come back, in order; the damaged one and the lone title
        // line yield nothing.
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0].numCalcul, 12);
        QCOMPARE(got[0].bilan, 90);
        QCOMPARE(got[0].date, kSince);
        QCOMPARE(got[1].numCalcul, 7);
        QCOMPARE(got[1].bilan, 45);
    }
};

QTEST_GUILESS_MAIN(TestPlanProgress)
#include "tst_plan_progress.moc"
