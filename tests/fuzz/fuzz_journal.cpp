// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's answer journal from arbitrary bytes. What reads is written again and reads back the
// same, with nothing damaged; every record of the file is a line or a damaged line, never both.
#include "answer_journal.h"

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool same(const JournalLine &a, const JournalLine &b)
{
    return a.when == b.when && a.numCalcul == b.numCalcul && a.nbRep == b.nbRep && a.question == b.question &&
           a.captions == b.captions && a.rightCaption == b.rightCaption && a.clicked == b.clicked &&
           a.right == b.right && a.rule == b.rule && a.millis == b.millis && a.type == b.type;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const answerJournal::Contents contents = answerJournal::read(bytes);
    check(contents.lines.size() + contents.damaged <= bytes.count('\n') + 1);

    const answerJournal::Contents again =
        answerJournal::read(answerJournal::fileStart() + answerJournal::text(contents.lines));
    check(again.damaged == 0 && again.lines.size() == contents.lines.size());
    for (qsizetype i = 0; i < again.lines.size(); ++i) {
        JournalLine trimmed = contents.lines[i];
        trimmed.question = trimmed.question.trimmed();
        check(same(again.lines[i], trimmed));
    }
    return 0;
}
