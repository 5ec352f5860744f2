// SPDX-License-Identifier: GPL-3.0-or-later
// Long use: ten thousand series played through the program's own handlers (no real timers),
// memory that does not grow with them, and the 10,000-record results file they leave still
// listed and printed whole.
#include "assembly.h"
#include "choice_of.h"
#include "class_results.h"
#include "main_window.h"
#include "name_lists.h"
#include "printout.h"
#include "pupil_results_window.h"
#include "series_controller.h"
#include "test_env.h"
#include "window_controls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

/// Resident memory of this process, in KiB.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

#if defined(__SANITIZE_ADDRESS__)
// Freed memory is held in quarantine, so the resident size says nothing there; the leak checker
// does that work, and a thousand series are enough for it.
constexpr bool kSanitized = true;
constexpr int kSeries = 1000;
#else
constexpr bool kSanitized = false;
constexpr int kSeries = 10000;
#endif

/// A folder in memory where there is one: the subject is the program over long use, and each
/// record syncs the folder's lock and the results file to the disk, which would make the run a
/// measure of the disk (bench/run.sh measures that).
QString soakFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/rapido-soak-XXXXXX");
}
} // namespace

class TestSoak : public QObject {
    Q_OBJECT
  private slots:
    void tenThousandSeries()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        TestEnv env(soakFolder());
        SeededRandom random(7);
        AppServices services = env.services();
        services.random = &random;
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services));
        auto *serie = w->findChild<SeriesController *>();
        QVERIFY(serie);
        serie->setToday([] { return QDate(2026, 12, 12); });
        QVERIFY(
            registryFiles::EcrireEleves(env.files, QStringLiteral("CM1"), {QStringLiteral("Léa Martin")}));
        control<QLabel>(w, "lblClasse")->setText(QStringLiteral("CM1"));
        choiceOf(w).choosePupil(QStringLiteral("Léa Martin"));
        control<QLabel>(w, "lblNomElève")->setText(choiceOf(w).NomElève());
        w->chooseCatalogueEntry(12); // the shipped description of calculation 12

        long warm = 0;
        for (int s = 0; s < kSeries; ++s) {
            QVERIFY(control<QPushButton>(w, "cmdJouer")->isEnabled());
            control<QPushButton>(w, "cmdJouer")->click();
            // Each response clicks the first enabled button: wrong ones disable themselves, so
            // every question is answered within five clicks.
            while (w->findChild<SeriesController *>()->counters().NbRep < 20 ||
                   control<QTimer>(w, "Timer1")->isActive()) {
                QPushButton *next = nullptr;
                for (size_t i = 0; i < 5; ++i) {
                    QPushButton *b = numbered<QPushButton>(w, "cmdNombre", i);
                    if (!next && b->isEnabled())
                        next = b;
                }
                QVERIFY2(next, qPrintable(QStringLiteral("series %1: no button left").arg(s)));
                next->click();
                for (int tick = 0; tick < 4; ++tick)
                    serie->rayTick();
                serie->clockTick();
            }
            if (s == kSeries / 20 - 1)
                warm = residentKiB();
        }
        const long end = residentKiB();
        qInfo("resident memory after %d series: %ld KiB, after %d series: %ld KiB", kSeries / 20, warm,
              kSeries, end);
        if (!kSanitized)
            QVERIFY2(end - warm < 4096, "memory grew with the series");

        // Every series left its record, whole.
        const std::optional<QStringList> lines = env.files.readLines(QStringLiteral("Léa Martin.txt"));
        QVERIFY(lines);
        QCOMPARE(lines->size(), 3 * kSeries);

        // The teacher still sees all of them: the pupil's window, the class list for the
        // calculation, and both printouts.
        const QString text = pupilResultsText(env.files, QStringLiteral("Léa Martin"));
        QCOMPARE(text.count(QStringLiteral("12/12/2026")), kSeries);
        const QStringList list = classResultsList(env.files, QStringLiteral("CM1"), QStringLiteral("12"));
        QCOMPARE(list.size(), kSeries + 2); // the name, every data line, the closing empty item
        const std::optional<Printout> pupil = pupilPrintout(env.files, QStringLiteral("Léa Martin"));
        QVERIFY(pupil);
        int dated = 0;
        for (const PrintLine &line : pupil->lines)
            dated += line.text.contains(QStringLiteral("12/12/2026")) ? 1 : 0;
        QCOMPARE(dated, kSeries);
        const Printout classe =
            classPrintout(env.files, QStringLiteral("CM1"), {12, NumberForm::Menu, QStringLiteral("titre")});
        dated = 0;
        for (const PrintLine &line : classe.lines)
            dated += line.text.contains(QStringLiteral("12/12/2026")) ? 1 : 0;
        QCOMPARE(dated, kSeries);
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
