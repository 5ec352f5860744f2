// SPDX-License-Identifier: GPL-3.0-or-later
// rapidomath-sons: writes the program's four sounds as WAVE files into the folder it is given.
// The build runs it and embeds its output in the program, so no recording comes from elsewhere.

#include "sounds.h"
#include "wav_file.h"

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char *name;
        synth::Mix mix;
    } sounds[] = {
        {"bonne-reponse.wav", synth::rightAnswer()},
        {"bravo.wav", synth::bravo()},
        {"fin.wav", synth::seriesEnd()},
        {"mauvaise-reponse.wav", synth::wrongAnswer()},
    };
    for (const auto &sound : sounds) {
        const std::string path = folder + "/" + sound.name;
        if (!synth::writeWav(path, sound.mix)) {
            std::fprintf(stderr, "rapidomath-sons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
