// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every registered window to PNG. Usage: rapidomath-captures OUTPUT_DIR [NAME...]
#include "capture.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <map>
#include <string>

namespace {
// A function-local static is built on its first call. That makes it ready for the registrations
// run by other files' static initialisers, whatever order those files are initialised in.
std::map<std::string, CaptureFunction> &registry()
{
    static std::map<std::string, CaptureFunction> captures;
    return captures;
}
} // namespace

bool registerCapture(const char *name, CaptureFunction function)
{
    // A name registered twice keeps only the last function given for it.
    registry()[name] = std::move(function);
    // Returns true only so that it can initialise the static bool in RAPIDO_CAPTURE.
    return true;
}

void CaptureContext::save(QWidget *window, const QString &name)
{
    window->show();
    // Waiting 50 ms lets pending events and timers run before the final processEvents.
    QTest::qWait(50);
    QApplication::processEvents();
    const QString path = QDir(outputDir).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Any widget asking for MS Sans Serif is drawn with Liberation Sans instead.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: rapidomath-captures OUTPUT_DIR [NAME...]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // std::map visits names in sorted order. With no NAME arguments every capture runs; otherwise
    // only captures whose names exactly match an argument run.
    for (auto &[name, function] : registry()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted = wanted || name == argv[i];
        if (!wanted)
            continue;
        // Each capture gets a fresh context, and so its own TestEnv.
        CaptureContext context;
        context.outputDir = out;
        function(context);
    }
    return 0;
}
