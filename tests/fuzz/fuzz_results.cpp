// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's results file from arbitrary bytes, read the ways the teacher's windows and printouts
// read it. The first byte picks the calculation number, the rest is the file. Each fast path is
// held against the plain way it stands for: the code page shortcut against the converter, the
// line views against splitting, the selection from the text against the selection from lines.
#include "class_report.h"
#include "class_report_csv.h"
#include "class_results.h"
#include "printout.h"
#include "results_file.h"
#include "results_record.h"
#include "text_files.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QStringList simpleLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/rapido-fuzz-XXXXXX"));
    static const TextFiles files(dir.path());
    static const bool listed = files.writeLines(QStringLiteral("ELEVESCM1.txt"), {QStringLiteral("Eleve")}) &&
                               files.writeLines(QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")});
    check(listed);

    const QString numberText = QString::number(1 + data[0] % 77);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    QFile file(files.path(QStringLiteral("Eleve.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(bytes);
    file.close();

    const QString text = TextFiles::decode(bytes);
    QStringDecoder converter("windows-1252", QStringConverter::Flag::Stateless);
    check(text == converter.decode(bytes));
    bool encodable = false;
    const QByteArray again = TextFiles::encode(text, &encodable);
    if (encodable)
        check(TextFiles::decode(again) == text);

    const QStringList lines = simpleLines(text);
    check(TextFiles::splitLines(text) == lines);
    const QStringList selected = resultsRecord::dataLinesOf(lines, numberText);
    check(readCalculationLines(files, QStringLiteral("Eleve"), numberText) == selected);

    // The all-pupils list: the pupil, the selected lines, an empty line.
    const QStringList list = classResultsList(files, QStringLiteral("CM1"), numberText);
    check(list.size() == selected.size() + 2 && list.first() == QLatin1String("Eleve"));
    const Printout classe = classPrintout(files, QStringLiteral("CM1"),
                                          {1 + data[0] % 77, NumberForm::Menu, QStringLiteral("titre")});
    check(classe.lines.size() == 7 + 2 + selected.size());
    if (const auto eleve = pupilPrintout(files, QStringLiteral("Eleve")))
        check(eleve->lines.size() == 8 + lines.size());

    // The class report reads the same records: it keeps, under a number, no record the list does
    // not show under it, it keeps or counts each record once, and its spreadsheet file has one
    // line per record kept (a title's lone carriage return is quoted, never a line end).
    const ReportReading bilan = readClassReport(files, QStringLiteral("CM1"));
    check(bilan.report && bilan.report->eleves.size() == 1);
    const ClassReport &report = *bilan.report;
    check(report.seriesDe(0, 1 + data[0] % 77).size() <= selected.size());
    check(report.recordCount() + report.enregistrementsIllisibles <= (lines.size() + 2) / 3);
    check(classReportCsv(report).count("\r\n") == report.recordCount() + 1);
    return 0;
}
