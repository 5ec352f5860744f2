// SPDX-License-Identifier: GPL-3.0-or-later
// The class report's window at the size of a school year: 40 pupils x 77 calculations x 30
// series. Times showing it (the report read, the window built around its table, until the table
// has painted) beside the all-pupils window of one calculation over the same files (a click on
// "&Afficher", until its list has painted), then a click on a cell until its chart has painted.
// The first window loads the chart module. Medians of 5; prints figures.
#include "chart_module.h"
#include "class_fixture.h"
#include "class_report.h"
#include "class_report_window.h"
#include "class_results_window.h"
#include "message_service.h"
#include "save_file_dialog.h"
#include "text_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
double medianMs(const std::vector<double> &times)
{
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

double ms(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const ClassSize taille{40, 77, 30};
    if (!writeReportClass(dir.path(), taille)) {
        std::fprintf(stderr, "the class could not be written in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const TextFiles files(dir.path());
    const QString classe = QStringLiteral("CM1");
    QtMessageService messages;
    QtSaveFileDialog enregistrement;
    const ChartFactory graphique = chartsFromModule({QStringLiteral(RAPIDO_MODULE_DIR)});

    std::vector<double> liste, bilan, lecture, construction, premierGraphique, graphiques;
    for (int run = 0; run < 5; ++run) {
        frmLectResultEleves eleves(files, classe, QStringLiteral("12"), QStringLiteral("12    titre"));
        eleves.show();
        QCoreApplication::processEvents();
        liste.push_back(ms([&] {
            eleves.cmdAfficher->click();
            eleves.lstRésultElèves->viewport()->repaint();
        }));
        eleves.hide();

        std::unique_ptr<frmBilanClasse> fenetre;
        double lire = 0;
        double construire = 0;
        bilan.push_back(ms([&] {
            ReportReading r;
            lire = ms([&] { r = readClassReport(files, classe); });
            construire = ms([&] {
                fenetre = std::make_unique<frmBilanClasse>(std::move(*r.report), files, messages,
                                                           enregistrement, graphique);
            });
            fenetre->show();
            QCoreApplication::processEvents();
            fenetre->tblBilan->viewport()->repaint();
        }));
        lecture.push_back(lire);
        construction.push_back(construire);
        const double clic = ms([&] {
            fenetre->tblBilan->setCurrentIndex(fenetre->tblBilan->model()->index(5, 11));
            fenetre->pilProgression->currentWidget()->repaint();
        });
        (run == 0 ? premierGraphique : graphiques).push_back(clic);
    }
    const double l = medianMs(liste);
    const double b = medianMs(bilan);
    std::printf("class report window: %d pupils x %d calculations x %d series (%d records), medians of 5\n",
                taille.eleves, taille.calculs, taille.seriesParCalcul, taille.records());
    std::printf("  all-pupils window, calculation 12:  %7.1f ms\n", l);
    std::printf("  class report window shown:          %7.1f ms   %.2f x the list, goal: under 3 x\n", b,
                b / l);
    std::printf(
        "    reading the report %.1f ms, building the window %.1f ms, showing and painting it %.1f ms\n",
        medianMs(lecture), medianMs(construction), b - medianMs(lecture) - medianMs(construction));
    std::printf("  the first window, loading the chart module: %.1f ms\n", bilan.front());
    std::printf("  a cell clicked, its chart drawn:    %7.1f ms (the first chart: %.1f ms)\n",
                medianMs(graphiques), premierGraphique.front());
    return 0;
}
