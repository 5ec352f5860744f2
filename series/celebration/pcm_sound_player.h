// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pcm_clip.h"
#include "sound_player.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>

/// Plays the program's four sounds, embedded in the sounds module, through the default audio
/// output. The sounds are decoded once, when the player is made, and kept in memory; each play
/// opens an output stream of its own, fed from that memory, and closes it when the sound has
/// played, so that no stream stays open between sounds and sounds asked for in quick succession
/// overlap instead of cutting each other. With no sound server at all it plays nothing, and says
/// nothing on the console.
class PcmSoundPlayer final : public SoundPlayer {
  public:
    /// The embedded sounds.
    PcmSoundPlayer();
    /// Other sounds, one per Sound in its order; an empty clip plays nothing.
    explicit PcmSoundPlayer(std::array<PcmClip, 4> clips);
    ~PcmSoundPlayer() override;

    /// Where the embedded recording of a sound lies (a resource path, ":/sons/...").
    static QString resourcePath(Sound son);

    void play(Sound son) override;

    /// Streams open now: sounds playing, or opening.
    int openStreams() const { return m_openStreams; }
    /// Whether each embedded sound decoded (a fault of the build otherwise).
    bool isReady(Sound son) const { return !m_clips[std::size_t(son)].pcm.isEmpty(); }

  private:
    /// Deletes the streams stopped long enough ago.
    void deleteStoppedStreams();

    std::array<PcmClip, 4> m_clips;
    QObject m_streams; // parent of the streams playing
    QObject m_stopped; // parent of the streams stopped, until they are deleted
    QElapsedTimer m_lastStop;
    QElapsedTimer m_clock;
    QTimer m_reaper; ///< deletes the stopped streams
    bool m_reaping = false;
    int m_openStreams = 0;
};
