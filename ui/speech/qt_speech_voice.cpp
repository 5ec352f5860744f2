// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_speech_voice.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace {

QtMessageHandler s_previousHandler = nullptr;

// Qt TextToSpeech tells on the console when the speech server cannot be reached or has no voice
// for the language; for this program that only means a button that says why it cannot read.
void dropSpeechWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool speech = (context.category && qstrncmp(context.category, "qt.speech", 9) == 0) ||
                        message.contains(QLatin1String("speech-dispatcher"), Qt::CaseInsensitive) ||
                        message.contains(QLatin1String("speechd"), Qt::CaseInsensitive) ||
                        message.startsWith(QLatin1String("QTextToSpeech"));
    if (speech && type != QtFatalMsg)
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

// How long the program's end waits for the engine's thread: it may still be starting the engine.
constexpr unsigned long kEndWaitMs = 1000;

} // namespace

struct QtSpeechVoice::Engine {
    enum class State { Starting, Ready, Failed };
    QObject home;                    ///< lives in the engine's thread: what runs there runs in its name
    QTextToSpeech *speech = nullptr; ///< made, used and deleted in that thread only
    std::atomic<State> state = State::Starting;

    void start()
    {
        speech = new QTextToSpeech(QStringLiteral("speechd"), &home);
        speech->setLocale(QLocale(QLocale::French, QLocale::France));
        const QList<QVoice> voices = speech->availableVoices();
        if (speech->state() == QTextToSpeech::Error || voices.isEmpty() ||
            speech->locale().language() != QLocale::French) {
            state = State::Failed;
            return;
        }
        speech->setVoice(voices.first());
        // A child reads a calculation slowly and clearly.
        speech->setRate(-0.1);
        // The server loads its synthesiser and the voice on the first text: a text with nothing
        // to say does it now rather than on the first question.
        speech->say(QStringLiteral(" "));
        QObject::connect(speech, &QTextToSpeech::stateChanged, &home, [this](QTextToSpeech::State now) {
            if (now == QTextToSpeech::Error)
                state = State::Failed;
        });
        state = State::Ready;
    }

    /// Runs f in the engine's thread, after what was asked before.
    template <typename F> static void post(const std::shared_ptr<Engine> &engine, F f)
    {
        QMetaObject::invokeMethod(
            &engine->home, [engine, f] { f(*engine); }, Qt::QueuedConnection);
    }
};

QtSpeechVoice::QtSpeechVoice() : m_engine(std::make_shared<Engine>())
{
    // For the whole run: the engine may warn at any time, when the server goes away.
    if (!s_previousHandler)
        s_previousHandler = qInstallMessageHandler(dropSpeechWarnings);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("voix"));
    m_engine->home.moveToThread(m_thread);
    m_thread->start(QThread::LowPriority);
    Engine::post(m_engine, [](Engine &e) { e.start(); });
}

QtSpeechVoice::~QtSpeechVoice()
{
    Engine::post(m_engine, [](Engine &e) {
        delete e.speech;
        e.speech = nullptr;
        QThread::currentThread()->quit();
    });
    // A thread still starting the engine is left to the end of the process, rather than hold it.
    if (m_thread->wait(kEndWaitMs))
        delete m_thread;
}

void QtSpeechVoice::say(const QString &text)
{
    // 6.4 has no queue: a new text replaces the one being said, as a new question does.
    Engine::post(m_engine, [text](Engine &e) {
        if (!e.speech || e.state.load() == Engine::State::Failed)
            return;
        if (e.speech->state() == QTextToSpeech::Speaking)
            e.speech->stop();
        if (!text.isEmpty())
            e.speech->say(text);
    });
}

void QtSpeechVoice::stop()
{
    Engine::post(m_engine, [](Engine &e) {
        if (e.speech)
            e.speech->stop();
    });
}

bool QtSpeechVoice::isReady() const
{
    return m_engine->state.load() == Engine::State::Ready;
}

QString QtSpeechVoice::problem() const
{
    if (m_engine->state.load() != Engine::State::Failed)
        return {};
    return QStringLiteral(
        "La voix française de cet ordinateur ne répond pas (speech-dispatcher) : la lecture "
        "à voix haute n'est pas possible pour le moment.");
}
