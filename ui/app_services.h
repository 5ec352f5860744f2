// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TextFiles;
class MessageService;
class RandomSource;
class SoundService;
class SpeechService;
struct ProgramSettings;

/// The outside world as the windows see it. The program builds one from the real desktop;
/// each test builds one from a temporary folder, scripted draws and recording services.
/// The windows never own these.
struct AppServices {
    /// The working folder: the classroom's lists, results and descriptions.
    TextFiles *files = nullptr;
    MessageService *messages = nullptr;
    RandomSource *random = nullptr;
    SoundService *sounds = nullptr;
    /// Where "NbFichier.txt" and "DEFAUT.txt" live, which say what this computer has chosen: its
    /// own folder when the classroom folder is shared by a room. Null: the working folder.
    TextFiles *computerFiles = nullptr;
    /// The settings of the computer (the room's password); null: none set.
    const ProgramSettings *settings = nullptr;
    /// The computer's own data folder, apart from the working folder other computers may share:
    /// the records of series wait there while another computer holds the working folder.
    TextFiles *localFiles = nullptr;
    /// Reading aloud; null: no voice.
    SpeechService *speech = nullptr;

    const TextFiles &computer() const { return computerFiles ? *computerFiles : *files; }
};
