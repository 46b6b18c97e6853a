#pragma once

#include "editor/MainScreenFactories.h"
#include "engine/FinishedDubs.h"

#include <QString>
#include <memory>

class MainScreen;
class MainScreenFlows;

namespace media {
class Asset;
}

// The main screen's dubbing: the "Dub" button's sheet, which opens the dubbing screen to
// replace the working video's sound ("Dub") or to lay a new sound over it ("Mix"); the
// finished dub's report, whose sound becomes the working video's for playing and exporting;
// the working video rebuilt from the source with its trims and dubs when undo or redo changes
// which trims apply; and the sound re-join routines the finished dub's properties feed. The
// voice effects those routines prepare for are empty: no control reaches them, and any HUD
// they show is dismissed when they return. Main thread only.
class DubFlow {
public:
    DubFlow(MainScreen &screen, MainScreenFlows &flows, MainScreenFactories::DubScreen factory);

    // The "Dub" button: pauses the player and offers "Dub" and, when the working video has
    // sound, "Mix"; with no dubbing screen built in it only pauses.
    void ondub();
    // Presents the dubbing screen on the working video; in mix mode over its own sound.
    void presentDub(bool mix);
    // A finished dub (the sound file's path): played at normal rate and volume from the start,
    // and laid under the working video's pictures, which play and export with it from now on.
    void takeDubbedSound(const QString &path);
    // The working video for the history: the source with the trims the history still applies
    // and every finished dub, replayed in the order they were made.
    void fixAss();
    // A new source: its dubs are gone.
    void clearDubs();
    // The player can play the working source (a pending waitPlay starts playing).
    void playerCanPlay();

    // The sound re-join routines.
    std::shared_ptr<media::Asset> theAssV() const;
    std::shared_ptr<media::Asset> theAssA() const;
    std::shared_ptr<media::Asset> theAssOrgA() const;
    // The working video's pictures with the sound theAssA chooses.
    std::shared_ptr<media::Asset> theAss() const;
    // Exports the sound of the source at `url` alone as an M4A file at `path`.
    void export_(const QString &path);
    void onDemux();
    void loadAndApply_ef(const QString &path, const QString &name);
    void loadAndApply2_audio_ef(const QString &path, const QString &audio, const QString &name);
    // Lets the player loop once it can play, or after a second at the latest.
    void waitPlay();
    // Sets up the spare slider strip for a voice effect.
    void testEffect(const QString &name);
    void exportAssAndEffects(const QString &name);

    QString sourcewav() const { return m_sourcewav; }
    QString outwav() const { return m_outwav; }
    void setOutwav(const QString &path) { m_outwav = path; }
    float speed() const { return m_speed; }
    float volumn() const { return m_volumn; }

private:
    // Shows the shared progress HUD over the screen with `status`.
    void showHud(const QString &status);
    void startPlaying();

    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    MainScreenFactories::DubScreen m_factory;
    FinishedDubs m_dubs;
    int m_dubCount = 0; // names the kept copies of the dubs' sounds
    QString m_sourcewav; // the finished dub's sound file
    QString m_outwav; // the working file a processed sound goes to
    float m_speed = 1; // the player's rate and volume after a dub
    float m_volumn = 1;
    QString m_effect;
    int m_iscamera = 0;
    int m_hasaudio = 0;
    bool m_waitingToPlay = false;
};
