// SPDX-License-Identifier: GPL-3.0-or-later
// The class report's error views at a school year's size: 40 pupils x 150 series, each pupil's
// answer journal about 3,250 lines (130,000 for the class). Times the report window shown (the
// report read, the window built, its table painted) over the same class without journals and
// with them, since journals are read only when a view asks; then a cell chosen, until the pupil's
// detail has painted (the pupil's journal read and summed up), and a calculation's view of the
// class (every journal read). Medians of 5; prints figures.
#include "answer_journal.h"
#include "chart_module.h"
#include "class_journals.h"
#include "class_report.h"
#include "class_report_window.h"
#include "journal_fixture.h"
#include "message_service.h"
#include "save_file_dialog.h"
#include "text_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

double ms(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Opening {
    std::unique_ptr<frmBilanClasse> window;
    double millis = 0;
};

Opening openReport(const TextFiles &files, MessageService &messages, SaveFileDialog &enregistrement,
                   const ChartFactory &graphique)
{
    Opening o;
    o.millis = ms([&] {
        ReportReading r = readClassReport(files, QStringLiteral("CM1"));
        o.window = std::make_unique<frmBilanClasse>(std::move(*r.report), files, messages, enregistrement,
                                                    graphique);
        o.window->show();
        QCoreApplication::processEvents();
        o.window->tblBilan->viewport()->repaint();
    });
    return o;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir sans;
    QTemporaryDir avec;
    const ClassSize taille{40, 15, 10}; // 150 series a pupil
    qint64 lignes = 0;
    if (!writeReportClass(sans.path(), taille) || !writeReportClass(avec.path(), taille) ||
        (lignes = fillClassJournals(avec.path(), taille)) < 0) {
        std::fprintf(stderr, "the class could not be written\n");
        return 1;
    }
    const TextFiles filesSans(sans.path());
    const TextFiles filesAvec(avec.path());
    QtMessageService messages;
    QtSaveFileDialog enregistrement;
    const ChartFactory graphique = chartsFromModule({QStringLiteral(RAPIDO_MODULE_DIR)});
    openReport(filesSans, messages, enregistrement, graphique); // loads the chart module

    std::vector<double> ouvertureSans, ouvertureAvec, detail, detailRelu, classe, lecture, analyse, somme;
    for (int run = 0; run < 5; ++run) {
        ouvertureSans.push_back(openReport(filesSans, messages, enregistrement, graphique).millis);
        Opening o = openReport(filesAvec, messages, enregistrement, graphique);
        ouvertureAvec.push_back(o.millis);
        QTableView *table = o.window->tblBilan;
        // A pupil not read yet at each run: the journal read, summed up and shown.
        const int eleve = 3 + run * 7;
        detail.push_back(ms([&] {
            table->setCurrentIndex(table->model()->index(eleve, 4));
            o.window->txtErreurs->viewport()->repaint();
        }));
        detailRelu.push_back(ms([&] {
            table->setCurrentIndex(table->model()->index(eleve, 9));
            o.window->txtErreurs->viewport()->repaint();
        }));
        classe.push_back(ms([&] {
            o.window->cmdErreursClasse->click();
            o.window->txtErreurs->viewport()->repaint();
        }));
        const ClassJournals journaux(filesAvec);
        lecture.push_back(ms([&] { journaux.pupil(QStringLiteral("Élève 40")); }));
        QFile fichier(filesAvec.path(QStringLiteral("journal/Élève 39.csv")));
        fichier.open(QIODevice::ReadOnly);
        const QByteArray octets = fichier.readAll();
        answerJournal::Contents contenu;
        analyse.push_back(ms([&] { contenu = answerJournal::read(octets); }));
        somme.push_back(ms([&] { answersByCalculation(contenu.lines); }));
    }
    const double s = median(ouvertureSans);
    const double a = median(ouvertureAvec);
    // Without TZ the C library looks at /etc/localtime again for every local time made, and a
    // journal's reading makes one a line: the figures differ much with it and without.
    const QByteArray tz = qgetenv("TZ");
    std::printf("class report with answer journals: %d pupils x %d series, %lld journal lines "
                "(%lld a pupil), medians of 5, TZ %s\n",
                taille.eleves, taille.calculs * taille.seriesParCalcul, static_cast<long long>(lignes),
                static_cast<long long>(lignes / taille.eleves), tz.isEmpty() ? "not set" : tz.constData());
    std::printf("  report window shown, without journals: %7.1f ms\n", s);
    std::printf("  report window shown, with journals:    %7.1f ms   %.2f x, goal: at most 1.2 x\n", a,
                a / s);
    std::printf("  a cell chosen, the pupil's detail:     %7.1f ms   goal: under 100 ms\n", median(detail));
    std::printf(
        "    a journal read and summed up alone: %.1f ms (its lines read %.1f ms, summed up %.1f ms)\n",
        median(lecture), median(analyse), median(somme));
    std::printf("  another cell of the same pupil:        %7.1f ms\n", median(detailRelu));
    std::printf("  a calculation's view of the class:     %7.1f ms (every journal read)\n", median(classe));
    return 0;
}
