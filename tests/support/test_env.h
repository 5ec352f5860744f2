// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "random_source.h"
#include "recording_messages.h"
#include "sound_service.h"
#include "text_files.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// A fresh working directory with scripted draws and recording message boxes: what a test
/// hands to the windows in place of the desktop.
struct TestEnv {
    TestEnv();
    /// The working directory made from a QTemporaryDir template (a folder in memory, say).
    explicit TestEnv(const QString &folderTemplate);

    QTemporaryDir dir;
    TextFiles files;
    /// The computer's own data folder, apart from the working folder (not created until used).
    QTemporaryDir localDir;
    TextFiles localFiles;
    RecordingMessages messages;
    ScriptedRandom random;
    SilentSoundService sounds;

    AppServices services()
    {
        AppServices s{&files, &messages, &random, &sounds};
        s.localFiles = &localFiles;
        return s;
    }

    /// Raw bytes of a file of the working directory (empty when missing).
    QByteArray bytes(const QString &name) const;
    void writeBytes(const QString &name, const QByteArray &content) const;
    /// Copies a shipped description file from data/ into the working directory.
    void copyDescription(int number) const;
    static QString sourceDir();
};
