// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class ReadAloudFrontend;
class SpeechService;

/// Reading aloud: "Écouter" and F2 read the question shown, F3 its five proposals one after
/// another, and with "Lire chaque question" each new question is read as it appears. The words
/// are the program's own (spokenQuestion), never the engine's guess at the digits.
class ReadAloudController : public QObject {
    Q_OBJECT
  public:
    /// readEachQuestion: the computer's setting ("lecture"), until the pupil's or the menu's.
    ReadAloudController(ReadAloudFrontend &frontend, SpeechService &speech, bool readEachQuestion,
                        QObject *parent = nullptr);

    bool readEachQuestion() const { return m_readEach; }

  public slots:
    /// "Écouter" or F2.
    void readQuestion();
    /// F3.
    void readProposals();
    /// A new question is shown (a series' or a review's).
    void questionShown();
    /// The menu entry, or the pupil's own setting: turned on, the voice is made ready at once.
    void setReadEachQuestion(bool on);

  private:
    void say(const QString &text);

    ReadAloudFrontend &m_frontend;
    SpeechService &m_speech;
    bool m_readEach = false;
};
