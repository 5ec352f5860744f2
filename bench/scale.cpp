// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's lists at scale: a class of 40 pupils with R records each, for R = 500, 2000 and
// 8000. Times filling the all-pupils list (a click on "&Afficher" in the shown window, until the
// list has painted: reading every results file, filling and laying out the list box) and building
// the all-pupils printout, medians of several runs. Prints figures.
#include "class_results_window.h"
#include "median_time.h"
#include "name_lists.h"
#include "printout.h"
#include "results_record.h"
#include "text_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void makeClass(const TextFiles &files, int pupils, int recordsEach)
{
    QStringList names;
    for (int p = 0; p < pupils; ++p)
        names << QStringLiteral("Élève %1").arg(p + 1, 2, 10, QLatin1Char('0'));
    registryFiles::EcrireEleves(files, QStringLiteral("CM1"), names);
    for (const QString &name : names) {
        QString text;
        for (int r = 0; r < recordsEach; ++r) {
            ResultsRecord e;
            e.numCalcul = (r % 4 == 0) ? 12 : 1 + (r * 7) % 77; // a quarter of them calculation 12
            e.titre = QStringLiteral("Ajouter des dizaines à des nombres de 3 chiffres");
            e.nbJustes = 15 + r % 6;
            e.bilan = 60 + r % 41;
            e.nbSecondes = 50 + r % 90;
            e.date = QDate(2026, 1 + r % 12, 1 + r % 28);
            text += resultsRecord::text(e);
        }
        files.writeAll(name + QStringLiteral(".txt"), text);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf(
        "class of 40 pupils, records per pupil: all-pupils list, all-pupils printout (medians of 5)\n");
    for (int records : {500, 2000, 8000}) {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        makeClass(files, 40, records);
        int items = 0;
        std::vector<double> times;
        for (int run = 0; run < 5; ++run) {
            frmLectResultEleves window(files, QStringLiteral("CM1"), QStringLiteral("12"),
                                       QStringLiteral("12    titre"));
            window.show();
            QCoreApplication::processEvents();
            times.push_back(medianMs(
                [&] {
                    window.cmdAfficher->click();
                    window.lstRésultElèves->viewport()->repaint();
                },
                1));
            items = window.lstRésultElèves->count();
        }
        std::sort(times.begin(), times.end());
        const double list = times[times.size() / 2];
        int lines = 0;
        const double print = medianMs(
            [&] {
                lines = static_cast<int>(classPrintout(files, QStringLiteral("CM1"),
                                                       {12, NumberForm::Menu, QStringLiteral("titre")})
                                             .lines.size());
            },
            5);
        std::printf("  %5d records: list %7.1f ms (%d items), printout %7.1f ms (%d lines)%s\n", records,
                    list, items, print, lines, records == 2000 ? "   goal: under 50 ms each" : "");
    }
    return 0;
}
