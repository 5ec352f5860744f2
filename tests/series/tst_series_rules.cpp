// SPDX-License-Identifier: GPL-3.0-or-later
#include "question.h"
#include "series_rules.h"
#include "series_state.h"

#include <QTest>

using seriesRules::RayStep;

class TestSeriesRules : public QObject {
    Q_OBJECT

  private slots:
    // The rows pin a score that works out as five points a right answer, less the seconds beyond
    // 70 divided by ten and truncated toward zero, capped at 100: 18 in 85 s gives 90 − 15/10 =
    // 89, 6 in 400 s gives 30 − 33 = −3, and 0 in 0 s gives 0 − (−70/10) = 7. A bravo needs a
    // score of 90 at least, as the rows for 90 and 89 show.
    void score_data()
    {
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("secondes");
        QTest::addColumn<int>("bilan");
        QTest::addColumn<bool>("bravo");
        QTest::newRow("20 in 45 s is capped at 100") << 20 << 45 << 100 << true;
        QTest::newRow("20 in 65 s") << 20 << 65 << 100 << true;
        QTest::newRow("18 in 75 s") << 18 << 75 << 90 << true;
        QTest::newRow("18 in 85 s") << 18 << 85 << 89 << false;
        QTest::newRow("18 in 95 s") << 18 << 95 << 88 << false;
        QTest::newRow("16 in 130 s") << 16 << 130 << 74 << false;
        QTest::newRow("6 in 400 s goes below zero") << 6 << 400 << -3 << false;
        QTest::newRow("under 70 s truncates toward zero") << 10 << 61 << 50 << false;
        QTest::newRow("79 s costs nothing") << 10 << 79 << 50 << false;
        QTest::newRow("80 s costs one point") << 10 << 80 << 49 << false;
        QTest::newRow("0 s gives back 7 points") << 0 << 0 << 7 << false;
    }
    void score()
    {
        QFETCH(int, justes);
        QFETCH(int, secondes);
        QFETCH(int, bilan);
        QFETCH(bool, bravo);
        QCOMPARE(seriesRules::score(justes, secondes), bilan);
        // The bravo is judged on the expected score rather than the computed one, so a wrong score
        // and a wrong bravo threshold fail separately.
        QCOMPARE(seriesRules::earnsBravo(bilan), bravo);
    }

    /// The teacher's reference time in place of 70, and a series without the clock, where time
    /// counts for nothing (the record still keeps the real seconds).
    void scoreWithPractice_data()
    {
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("secondes");
        QTest::addColumn<int>("reference");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<int>("bilan");
        // With a reference of 100, 18 in 85 s is 90 − (85 − 100)/10 = 90 + 1 = 91; with 40 it is
        // 90 − 45/10 = 86.
        QTest::newRow("70 s as by default") << 18 << 85 << 70 << true << 89;
        QTest::newRow("100 s: 85 s gives back a point") << 18 << 85 << 100 << true << 91;
        QTest::newRow("100 s: 109 s costs nothing") << 18 << 109 << 100 << true << 90;
        QTest::newRow("100 s: 110 s costs one point") << 18 << 110 << 100 << true << 89;
        QTest::newRow("40 s: 85 s costs four points") << 18 << 85 << 40 << true << 86;
        QTest::newRow("100 s: still capped at 100") << 20 << 30 << 100 << true << 100;
        // Without the clock only the right answers count, at five each, whatever the seconds or
        // the reference.
        QTest::newRow("no clock: 5 a right answer") << 17 << 300 << 70 << false << 85;
        QTest::newRow("no clock: a fast series earns nothing more") << 18 << 20 << 70 << false << 90;
        QTest::newRow("no clock: the reference does not count") << 18 << 400 << 40 << false << 90;
        QTest::newRow("no clock: 20 right is 100") << 20 << 500 << 70 << false << 100;
        QTest::newRow("no clock: none right is 0") << 0 << 500 << 70 << false << 0;
    }
    void scoreWithPractice()
    {
        QFETCH(int, justes);
        QFETCH(int, secondes);
        QFETCH(int, reference);
        QFETCH(bool, clock);
        // QTEST compares with the "bilan" column by name, so the pure function and the series
        // state below are held to the same expected score.
        QTEST(seriesRules::score(justes, secondes, reference, clock), "bilan");
        // Playing the series through SeriesState, one count per right answer and one tick per
        // second, checks that finish reaches the same score and keeps the real seconds even when
        // the clock does not count.
        SeriesState state;
        for (int i = 0; i < justes; ++i)
            state.count(true);
        for (int i = 0; i < secondes; ++i)
            state.clockTick();
        state.finish(reference, clock);
        QTEST(state.counters().Bilan, "bilan");
        QCOMPARE(state.counters().NbSecondes, secondes);
    }

    void clock_data()
    {
        QTest::addColumn<int>("secondes");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("secs");
        QTest::addColumn<int>("barre");
        // Under a minute the minutes text is empty; the bar follows the seconds up to 150 and
        // stays there.
        QTest::newRow("1 s") << 1 << ""
                             << "1" << 1;
        QTest::newRow("59 s") << 59 << ""
                              << "59" << 59;
        QTest::newRow("60 s") << 60 << "1"
                              << "0" << 60;
        QTest::newRow("149 s") << 149 << "2"
                               << "29" << 149;
        QTest::newRow("150 s fills the bar") << 150 << "2"
                                             << "30" << 150;
        QTest::newRow("151 s keeps it full") << 151 << "2"
                                             << "31" << 150;
        QTest::newRow("an hour") << 3600 << "60"
                                 << "0" << 150;
    }
    void clock()
    {
        QFETCH(int, secondes);
        QFETCH(QString, minutes);
        QFETCH(QString, secs);
        QFETCH(int, barre);
        const seriesRules::Clock h = seriesRules::clock(secondes);
        QCOMPARE(h.minutes, minutes);
        QCOMPARE(h.secondes, secs);
        QCOMPARE(h.barre, barre);
    }

    void clockTicksCountSeconds()
    {
        SeriesState serie;
        // The checks below read c after the ticks, so they rely on it following the state's live
        // counters.
        const SeriesCounters &c = serie.counters();
        seriesRules::Clock h;
        // Sixty ticks make one minute: the last Clock returned reads "1" minute.
        for (int i = 0; i < 60; ++i)
            h = serie.clockTick();
        QCOMPARE(c.NbSecondes, 60);
        QCOMPARE(h.minutes, QStringLiteral("1"));
    }

    // The judge compares the caption with the right result text, character for character.
    void judging_data()
    {
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("juste");
        QTest::newRow("integer right") << "37"
                                       << "37" << true;
        QTest::newRow("negative integer right") << "-7"
                                                << "-7" << true;
        QTest::newRow("integer wrong") << "38"
                                       << "37" << false;
        // The judge compares text as it stands: a leading blank, a trailing zero or a point
        // instead of a comma each make the answer wrong.
        QTest::newRow("integer with a blank is not the plain form") << " 37"
                                                                    << "37" << false;
        QTest::newRow("beyond 16 bits, no narrowing") << "70000"
                                                      << "70000" << true;
        QTest::newRow("decimal right") << "15,4"
                                       << "15,4" << true;
        QTest::newRow("decimal compares text, not value") << "15,40"
                                                          << "15,4" << false;
        QTest::newRow("decimal with another separator") << "15.4"
                                                        << "15,4" << false;
    }
    void judging()
    {
        QFETCH(QString, legende);
        QFETCH(QString, texte);
        QFETCH(bool, juste);
        Question q;
        q.rightText = texte;
        QCOMPARE(q.isRight(legende), juste);
    }

    // Off, yellow, off, then magenta with the verdict; a new click starts over for its own button.
    void rayStepsAndRestart()
    {
        SeriesState serie;
        const SeriesCounters &c = serie.counters();
        // Without a click the ray has nothing to show, however many ticks pass.
        QCOMPARE(serie.rayTick(), RayStep::None); // no click yet in this run
        QCOMPARE(serie.rayTick(), RayStep::None);

        serie.click(2);
        QCOMPARE(serie.rayTick(), RayStep::Hide);
        QCOMPARE(serie.rayTick(), RayStep::Yellow);
        // A second click mid-sequence takes over: the chosen button becomes 4 and the tick count
        // goes back to 0, so the steps start again from Hide.
        serie.click(4);
        QCOMPARE(c.BoutonChoisi, 4);
        QCOMPARE(c.TopsRayon, 0);
        // After a click the ticks run Hide, Yellow, Hide, then MagentaAndJudge from the fourth
        // tick on, repeated as long as no click restarts it.
        const QList<RayStep> attendus = {RayStep::Hide, RayStep::Yellow, RayStep::Hide,
                                         RayStep::MagentaAndJudge, RayStep::MagentaAndJudge};
        for (RayStep attendu : attendus)
            QCOMPARE(serie.rayTick(), attendu);
    }

    void twentiethResponseEndsTheSeries()
    {
        SeriesState serie;
        const SeriesCounters &c = serie.counters();
        // Responses 1 to 19 are right only for 5, 10 and 15, so 3 right and 16 wrong; none of them
        // ends the series.
        for (int i = 1; i < 20; ++i) {
            const SeriesState::Response r = serie.count(i % 5 == 0);
            QCOMPARE(r.nbRep, i);
            QVERIFY(!r.finDeSerie);
        }
        QCOMPARE(c.NbJustes, 3);
        QCOMPARE(c.NbFaux, 16);
        // The twentieth response, wrong, ends the series and brings the wrong answers to 17.
        QVERIFY(serie.count(false).finDeSerie);
        QCOMPARE(c.NbRep, 20);

        for (int s = 0; s < 400; ++s)
            serie.clockTick();
        // Without arguments finish scores against 70 s: 400 s costs (400 − 70)/10 = 33, so 5 × 3 −
        // 33 = −18, and it is expected to return false.
        QVERIFY(!serie.finish());
        QCOMPARE(c.Bilan, 5 * 3 - 33);

        // A reset clears the responses and the clock, not the last score.
        serie.reset();
        QCOMPARE(c.NbJustes + c.NbFaux + c.NbSecondes, 0);
        QCOMPARE(c.Bilan, 5 * 3 - 33);
    }
};

// Builds a main that runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestSeriesRules)
#include "tst_series_rules.moc"
