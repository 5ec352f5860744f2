// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "test_env.h"

#include <QString>
#include <functional>

class QWidget;

/// What a capture gets: a fresh working folder with scripted draws and answered message boxes,
/// and a way to save a window as docs/screenshots/<name>.png.
struct CaptureContext {
    TestEnv env;
    QString outputDir;
    /// Lets pending events and timers run, then saves the window (its frame excluded).
    void save(QWidget *window, const QString &name);
};

using CaptureFunction = std::function<void(CaptureContext &)>;

/// Registers a capture under a name; used through RAPIDO_CAPTURE at file scope.
bool registerCapture(const char *name, CaptureFunction function);

#define RAPIDO_CAPTURE_CAT2(a, b) a##b
#define RAPIDO_CAPTURE_CAT(a, b) RAPIDO_CAPTURE_CAT2(a, b)
#define RAPIDO_CAPTURE(name, function)                                                                       \
    static const bool RAPIDO_CAPTURE_CAT(registered_, __LINE__) = registerCapture(name, function)
