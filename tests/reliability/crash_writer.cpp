// SPDX-License-Identifier: GPL-3.0-or-later
// Child of the crash-safety test: rewrites the program's list files over and over, each in turn
// with its "old" and its "new" content, until it is killed. Usage: crash_writer DIR
#include "crash_contents.h"
#include "text_files.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const TextFiles files(QString::fromLocal8Bit(argv[1]));
    const QList<CrashContents> all = allCrashContents();
    std::printf("ready\n");
    std::fflush(stdout);
    for (unsigned round = 0;; ++round) {
        for (const CrashContents &contents : all) {
            if (!writeContent(files, contents, round % 2 == 0))
                return 1;
        }
    }
}
