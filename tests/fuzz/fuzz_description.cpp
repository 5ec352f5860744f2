// SPDX-License-Identifier: GPL-3.0-or-later
// A description file from arbitrary bytes, its check, and questions drawn from arbitrary draws
// whenever the check lets it be played, as "Jouer" would.
#include "description.h"
#include "description_check.h"
#include "fuzz_input.h"
#include "question_generator.h"
#include "text_files.h"

#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input = splitFuzzInput(data, size);
    const QStringList lines = TextFiles::splitLines(TextFiles::decode(input.file));
    if (lines.size() < DescriptionLineCount)
        return 0;
    const Description description = descriptionFromLines(lines);
    if (!checkDescription(description).isEmpty())
        return 0;
    static QuestionGenerator generator(QLocale(QLocale::French, QLocale::France));
    FuzzRandom random(input.draws);
    for (int i = 0; i < 3; ++i) {
        const Question question = generator.generate(description, random);
        (void)question;
    }
    return 0;
}
