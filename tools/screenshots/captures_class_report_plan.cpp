// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"

#include "chart_module.h"
#include "class_report.h"
#include "class_report_plan.h"
#include "class_report_printout.h"
#include "class_report_window.h"
#include "class_settings_file.h"
#include "print_output.h"
#include "results_record.h"
#include "save_file_dialog.h"
#include "text_files.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {
/// The records of a pupil: (calculation, title, score, seconds, days ago) each.
struct Played {
    int numero;
    const char *titre;
    int bilan;
    int secondes;
    int joursAvant;
};

// Builds one text holding a record for each Played entry and writes it as the pupil's .txt file.
// The second field is the score divided by 5 and clamped to 0..20, so 88 gives 17, 55 gives 11 and
// 100 gives 20. Dates count back from today, so the records always fall within the last week.
void writeResults(const TestEnv &env, const QString &pupil, const QList<Played> &series)
{
    QString text;
    for (const Played &s : series)
        text += resultsRecord::text({s.numero, QString::fromUtf8(s.titre), std::clamp(s.bilan / 5, 0, 20),
                                     s.bilan, s.secondes, QDate::currentDate().addDays(-s.joursAvant)});
    env.files.writeAll(pupil + QStringLiteral(".txt"), text);
}

// Class CM1 this week: a plan of 12, 2 and 35 (which nobody has played yet), and a group of two
// pupils with a plan of their own (2, then 7).
ClassReport classWithAPlan(const TestEnv &env)
{
    // Six pupils are listed, but Nathan Roux gets no results file, so he has no records at all.
    env.files.writeLines(QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")});
    env.files.writeLines(QStringLiteral("ELEVESCM1.txt"),
                         {QStringLiteral("Léa Martin"), QStringLiteral("Théo Petit"),
                          QStringLiteral("Zoé Bernard"), QStringLiteral("Hugo Leroy"),
                          QStringLiteral("Inès Moreau"), QStringLiteral("Nathan Roux")});
    const char *t12 = "Ajouter des dizaines à des nombres de 3 chiffres";
    const char *t2 = "Ajouter 3 à un nombre de 2 chiffres";
    const char *t7 = "Ajouter 9 à un nombre de 2 chiffres";
    writeResults(env, QStringLiteral("Léa Martin"),
                 {{12, t12, 88, 95, 3}, {2, t2, 100, 45, 2}, {12, t12, 95, 62, 1}, {2, t2, 95, 50, 0}});
    writeResults(env, QStringLiteral("Théo Petit"), {{2, t2, 70, 80, 2}, {2, t2, 85, 70, 1}});
    writeResults(env, QStringLiteral("Zoé Bernard"), {{2, t2, 60, 120, 2}, {7, t7, 45, 140, 0}});
    writeResults(env, QStringLiteral("Hugo Leroy"), {{12, t12, 55, 110, 2}, {12, t12, 75, 90, 0}});
    writeResults(env, QStringLiteral("Inès Moreau"), {{12, t12, 100, 40, 1}, {2, t2, 90, 55, 1}});

    // The class plan and the group's plan all start seven days back. That is the same week as the
    // records above, which are 0 to 3 days old.
    ClassroomSettings settings;
    ClassSetup &cm1 = settings.edit(QStringLiteral("CM1"));
    const QDate since = QDate::currentDate().addDays(-7);
    cm1.plan = {{12, 90, 1, since}, {2, 90, 2, since}, {35, 90, 1, since}};
    cm1.groups = {{QStringLiteral("Groupe 1"),
                   {QStringLiteral("Théo Petit"), QStringLiteral("Zoé Bernard")},
                   {{2, 80, 1, since}, {7, 80, 1, since}}}};
    // The settings are written through env.files under the name classSettingsFile gives, which is
    // where readPlan below reads them from.
    env.files.writeBytes(classSettingsFile::fileName(), classSettingsFile::text(settings));

    // The report is built from the files just written, so every write above must come before this
    // line. readPlan then adds to it the plan read from the settings file.
    ClassReport report = *readClassReport(env.files, QStringLiteral("CM1")).report;
    readPlan(env.files, report);
    return report;
}

void classReportPlanWindow(CaptureContext &c)
{
    QtSaveFileDialog save;
    frmBilanClasse w(classWithAPlan(c.env), c.env.files, c.env.messages, save,
                     chartsFromModule({QStringLiteral(RAPIDO_MODULE_DIR)}));
    // A fixed size keeps the picture the same from one run to the next.
    w.resize(1000, 740);
    w.show();
    // Zoé's cell of calculation 2, against her group's plan.
    w.tblBilan->setCurrentIndex(w.tblBilan->model()->index(2, 1));
    c.save(&w, QStringLiteral("class-report-plan-window"));
}

// The printout, drawn on a PDF page, then made a picture by poppler's pdftoppm when it is there.
void classReportPlanPrintout(CaptureContext &c)
{
    // findExecutable gives an empty string when pdftoppm is not on the search path. In that case
    // the capture is skipped with a message, and the other captures still run.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        std::fprintf(stderr, "pdftoppm is missing: no class-report-plan-printout\n");
        return;
    }
    // The temporary folder and the PDF inside it are removed when dir goes out of scope, which is
    // after pdftoppm has read the file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bilan.pdf"));
    // If the PDF cannot be written, the capture ends without any message.
    if (!writePdf(classReportPrintout(classWithAPlan(c.env), QDate::currentDate()), pdf))
        return;
    const QString png = QDir(c.outputDir).filePath(QStringLiteral("class-report-plan-printout"));
    // With -singlefile, pdftoppm converts only the first page and names it png plus ".png"; -r 90
    // sets the resolution in dots per inch. QProcess::execute returns the exit code, and the path
    // is printed only when it is 0, as save does.
    if (QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"),
                                     QStringLiteral("-singlefile"), pdf, png}) == 0)
        std::printf("%s.png\n", qPrintable(png));
}
} // namespace

RAPIDO_CAPTURE("class-report-plan-window", classReportPlanWindow);
RAPIDO_CAPTURE("class-report-plan-printout", classReportPlanPrintout);
