// SPDX-License-Identifier: GPL-3.0-or-later
// A class list to import, read from arbitrary bytes: a file from anywhere, in any encoding. The
// reading must end, and whatever the plan would add must be a name the safe-name rule accepts,
// never with a word (a cell) that starts like a spreadsheet formula.
#include "class_list_reader.h"
#include "import_plan.h"
#include "safe_names.h"
#include "text_files.h"

#include <QDir>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/rapido-fuzz-XXXXXX"));
    static const TextFiles files(dir.path());
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const auto order : {classListReader::NameOrder::FirstLast, classListReader::NameOrder::LastFirst}) {
        const classListReader::Reading reading = classListReader::read(bytes, order);
        if (!reading.problem.isEmpty() && !reading.rows.isEmpty())
            __builtin_trap();
        const ImportPlan plan = ImportPlan::make(files, reading.rows, QStringLiteral("CM1"));
        for (const ImportPlan::Line &line : plan.lines()) {
            if (line.status != ImportPlan::Status::Add)
                continue;
            if (safeNames::judgePupil(line.name) != safeNames::Verdict::Safe ||
                safeNames::judgeClass(line.classe) != safeNames::Verdict::Safe)
                __builtin_trap();
            for (const QString &name : {line.name, line.classe}) {
                for (const QString &word : name.split(u' ')) {
                    if (word.startsWith(u'=') || word.startsWith(u'+') || word.startsWith(u'-') ||
                        word.startsWith(u'@'))
                        __builtin_trap();
                }
            }
        }
        (void)plan.previewText();
    }
    return 0;
}
