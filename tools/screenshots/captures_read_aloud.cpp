// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"
#include "choice_of.h"
#include "window_controls.h"

#include "assembly.h"
#include "main_window.h"
#include "speech_service.h"

#include <QLabel>
#include <QPushButton>

namespace {

/// A voice that is there and says nothing: the button as a computer with a voice shows it.
class QuietVoice final : public SpeechService {
  public:
    QString unavailableReason() const override { return {}; }
    void say(const QString &) override {}
    void stop() override {}
    void prepare() override {}
};

/// The main window of a computer with or without a voice, in a series of calculation 12.
void listenButton(CaptureContext &c, bool voice, const QString &name)
{
    QuietVoice quiet;
    DeferredSpeechService none([] { return false; }, [] { return std::unique_ptr<SpeechVoice>(); });
    for (int i = 0; i < 400; ++i)
        c.env.random.append((i * 0.6180339887) - static_cast<int>(i * 0.6180339887));
    AppServices services = c.env.services();
    services.speech = voice ? static_cast<SpeechService *>(&quiet) : &none;
    std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services));
    control<QLabel>(w, "lblClasse")->setText(QStringLiteral("CM1"));
    control<QLabel>(w, "lblNomElève")->setText(QStringLiteral("Léa Martin"));
    choiceOf(w).choosePupil(QStringLiteral("Léa Martin"));
    w->chooseCatalogueEntry(12);
    control<QPushButton>(w, "cmdJouer")->click();
    c.save(w.get(), name);
}

} // namespace

RAPIDO_CAPTURE("listen-button",
               [](CaptureContext &c) { listenButton(c, true, QStringLiteral("listen-button")); });
RAPIDO_CAPTURE("listen-button-no-voice",
               [](CaptureContext &c) { listenButton(c, false, QStringLiteral("listen-button-no-voice")); });
