// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TextFiles;
class MessageService;
class RandomSource;
class SoundService;

/// The outside world as the windows see it. The program builds one from the real desktop;
/// each test builds one from a temporary folder, scripted draws and recording services.
/// The windows never own these.
struct AppServices {
    TextFiles *files = nullptr;
    /// The computer's own data folder, apart from the working folder other computers may share:
    /// the records of series wait there while another computer holds the working folder.
    TextFiles *computerFiles = nullptr;
    MessageService *messages = nullptr;
    RandomSource *random = nullptr;
    SoundService *sounds = nullptr;
};
