// SPDX-License-Identifier: GPL-3.0-or-later
// The class report at the size of a school year: 40 pupils x 77 calculations x 30 series, 92,400
// records. Times reading the report and writing its spreadsheet file, beside the all-pupils list
// of one calculation read from the same files (what that window reads), and the export at a
// quarter, a half and the whole of the class, to show it grows with the records and no faster.
// Medians of several runs; prints figures.
#include "class_fixture.h"
#include "class_report.h"
#include "class_report_csv.h"
#include "class_results.h"
#include "median_time.h"
#include "text_files.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int main()
{
    std::printf("class report: 77 calculations x 30 series per pupil (medians of 7)\n");
    std::printf(
        "  pupils  records   read report   all-pupils list   CSV bytes   write CSV   export per record\n");
    for (const int eleves : {10, 20, 40}) {
        QTemporaryDir dir;
        const ClassSize taille{eleves, 77, 30};
        if (!writeReportClass(dir.path(), taille)) {
            std::fprintf(stderr, "the class could not be written in %s\n", qPrintable(dir.path()));
            return 1;
        }
        const TextFiles files(dir.path());
        const QString classe = QStringLiteral("CM1");

        ReportReading lecture;
        const double lire = medianMs([&] { lecture = readClassReport(files, classe); }, 7);
        if (!lecture.report || lecture.report->recordCount() != taille.records()) {
            std::fprintf(stderr, "the report did not read every record\n");
            return 1;
        }
        qsizetype items = 0;
        const double liste =
            medianMs([&] { items = classResultsList(files, classe, QStringLiteral("12")).size(); }, 7);
        qsizetype octets = 0;
        const double csv = medianMs([&] { octets = classReportCsv(*lecture.report).size(); }, 7);
        const QString chemin = files.path(QStringLiteral("Bilan CM1.csv"));
        QString raison;
        const double ecrire = medianMs([&] { raison = writeClassReportCsv(chemin, *lecture.report); }, 7);
        if (!raison.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(raison));
            return 1;
        }
        std::printf(
            "  %6d  %7d   %8.1f ms   %10.1f ms     %6.1f ms   %6.1f ms   %6.0f ns   (%lld items, %.1f MB)\n",
            eleves, taille.records(), lire, liste, csv, ecrire, (lire + ecrire) * 1e6 / taille.records(),
            static_cast<long long>(items), octets / 1e6);
    }
    std::printf("  read report + write CSV per record should stay flat from 10 to 40 pupils\n");
    return 0;
}
