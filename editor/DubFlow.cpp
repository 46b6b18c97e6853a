/*
 * Carries the main screen's dubbing from the "Dub" sheet to the dubbing screen and back. ondub
 * offers the sheet, and presentDub builds the screen through the factory, converting the working
 * sound to WAV first in mix mode. takeDubbedSound keeps a numbered copy of the reported sound,
 * records it in FinishedDubs against the edit history, swaps the working asset, then rebuilds the
 * play item and the scrubber. fixAss replays those dubs onto the original source asset. The effect
 * routines share m_sourcewav, m_effect and the shared HUD, and each ends in exportAssAndEffects,
 * which only hides that HUD.
 */
#include "editor/DubFlow.h"

#include "editor/DarkNavigation.h"
#include "editor/EditorLog.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/ProgressHUD.h"
#include "editor/SLVideoView.h"
#include "editor/SourceFlow.h"
#include "editor/VScrubber.h"
#include "engine/EditCmdHistory.h"
#include "engine/SoundUnderVideo.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"
#include "platform/media/ExportSession.h"
#include "platform/media/SoundToWav.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HudView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ValueTrackingSlider.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace {

// How long waitPlay waits for the player before it lets it play anyway.
constexpr int kWaitPlayMs = 1000;

// These paths are in the app's temporary folder, the same folder the screen's temporary cleanup
// empties.
QString temporaryFile(const QString &name)
{
    return QDir(core::temporaryDirectory()).filePath(name);
}

void alertDubFailed()
{
    ui::AlertView::showMessage(QStringLiteral("Dub"),
        QStringLiteral("The new sound could not be taken; the video keeps its sound."),
        QStringLiteral("OK"));
}

} // namespace

DubFlow::DubFlow(MainScreen &screen, MainScreenFlows &flows, MainScreenFactories::DubScreen factory)
    : m_screen(screen)
    , m_flows(flows)
    , m_factory(std::move(factory))
{
}

void DubFlow::ondub()
{
    // The player is paused before the factory check, so even with no dubbing screen built in, the
    // button still stops playback.
    m_screen.pausePlayer();
    if (!m_factory)
        return;
    auto *sheet = new ui::ActionSheet(QString(), core::localizedString(QStringLiteral("Cancel")));
    sheet->addItem(core::localizedString(QStringLiteral("Dub")));
    const std::shared_ptr<media::Asset> working = m_flows.sourceFlow().asset();
    // Mix is added only when there is a working asset and it has at least one audio track.
    if (working && !working->tracksWithMediaType(media::MediaType::Audio).empty())
        sheet->addItem(core::localizedString(QStringLiteral("Mix")));
    // The handler checks this guard, so a sheet answered after the screen has been destroyed does
    // nothing.
    QPointer<MainScreen> screen(&m_screen);
    // presentDub gets mix = true only for item index 1; every other index the handler receives
    // opens plain dubbing.
    sheet->setItemHandler([this, screen](int index) {
        if (screen)
            presentDub(index == 1);
    });
    sheet->show(m_screen.view());
}

void DubFlow::presentDub(bool mix)
{
    MainScreenFactories::DubSetup setup;
    setup.asset = m_flows.sourceFlow().asset();
    if (mix) {
        // The mixer takes the music as a WAV file; the working video may be a composition.
        setup.music = setup.asset;
        // The file name is fixed, so every mix reuses mixmusic.wav in the temporary folder.
        setup.musicWav = temporaryFile(QStringLiteral("mixmusic.wav"));
        QString error;
        // If the conversion fails, the warning and the alert end the flow before any screen opens,
        // and the video keeps its sound.
        if (!media::convertSoundToWav(*setup.music, setup.musicWav, &error)) {
            qCWarning(lcEditor) << "the sound to mix over cannot be read:" << error;
            alertDubFailed();
            return;
        }
    }
    // The factory is checked again because presentDub can be called without going through ondub; a
    // factory that returns null presents nothing.
    ui::ViewController *dub = m_factory ? m_factory(setup, m_screen.subEventDelegate()) : nullptr;
    if (!dub)
        return;
    // The dubbing screen is presented animated, inside a dark-red navigation bar.
    m_screen.presentViewController(darkNavigationController(dub, ui::palette::darkRed()), true);
}

void DubFlow::takeDubbedSound(const QString &path)
{
    // Rate and volume return to 1 on both the flow and the player, so an earlier speed or volume
    // change does not carry over to the new sound.
    m_volumn = 1;
    m_speed = 1;
    if (SLVideoView *player = m_screen.vview()) {
        player->changeSpeed(1);
        player->changeVolumn(1);
    }
    m_sourcewav = path;
    // The scrubber goes back to time 0, so playback of the dubbed video starts from the beginning.
    if (VScrubber *scrubber = m_screen.sc())
        scrubber->setPlayTime(0);

    // The next dub writes the reported file again, so this dub keeps a copy of its own for
    // undo and redo to lay under the pictures again.
    const QString kept = temporaryFile(QStringLiteral("dub%1.wav").arg(++m_dubCount));
    // Any old file with that name is removed first, because QFile::copy does not overwrite an
    // existing file; the third dub, for example, is copied to dub3.wav.
    QFile::remove(kept);
    // If the copy fails, no dub is recorded and the asset stays as it was, but m_sourcewav already
    // names the new file and m_dubCount has already advanced.
    if (!QFile::copy(path, kept)) {
        qCWarning(lcEditor) << "the dubbed sound cannot be kept:" << path;
        alertDubFailed();
        return;
    }
    SourceFlow &source = m_flows.sourceFlow();
    // The order matters: first the dub is recorded against the current history, then the working
    // asset is replaced, and only then are the play item (with the history's last colour
    // parameters) and the scrubber rebuilt from that asset.
    m_dubs.addDub(*m_screen.cmd(), kept);
    source.replaceAsset(FinishedDubs::dubbed(source.asset(), kept));
    source.rebuildPlayItem(m_screen.cmd()->lastColorParam());
    source.setUpSC();
}

void DubFlow::fixAss()
{
    SourceFlow &source = m_flows.sourceFlow();
    // The rebuild starts from orgasset, not the current working asset, so the dubs are replayed
    // onto the trims the history still applies and are not stacked on an earlier result.
    source.setAsset(m_dubs.rebuild(*m_screen.cmd(), source.orgasset()));
}

void DubFlow::clearDubs()
{
    m_dubs.clear();
}

std::shared_ptr<media::Asset> DubFlow::theAssV() const
{
    return media::Asset::fromFile(m_flows.sourceFlow().sourcemp4());
}

std::shared_ptr<media::Asset> DubFlow::theAssA() const
{
    // When org() is 1, the dub's own sound m_sourcewav is used; any other value uses m_outwav,
    // which is set through setOutwav.
    return media::Asset::fromFile(m_flows.sourceFlow().org() == 1 ? m_sourcewav : m_outwav);
}

std::shared_ptr<media::Asset> DubFlow::theAssOrgA() const
{
    return media::Asset::fromFile(m_sourcewav);
}

std::shared_ptr<media::Asset> DubFlow::theAss() const
{
    // On the working video rather than the first source's file, so the pictures keep their
    // trims.
    return composeSoundUnderVideo({theAssA()}, *m_flows.sourceFlow().asset());
}

void DubFlow::export_(const QString &path)
{
    // The sound is read from the file at the source URL, not from the working asset, so trims and
    // dubs do not appear in this M4A.
    const auto source = media::Asset::fromFile(m_flows.sourceFlow().url().toLocalFile());
    const auto sounds = source->tracksWithMediaType(media::MediaType::Audio);
    auto composition = media::MutableComposition::create();
    // With no audio track, the composition stays empty and the export is still started.
    if (!sounds.empty())
        composition->addMutableTrack(media::MediaType::Audio)
            ->insertTimeRange(core::TimeRange{core::MediaTime::zero(), source->duration()},
                *sounds.front(), core::MediaTime::zero());
    QFile::remove(path);
    auto session = media::ExportSession::create(composition, media::ExportPreset::AppleM4A);
    session->setOutputURL(path);
    session->setOutputFileType(media::ExportSession::FileType::AppleM4A);
    session->setShouldOptimizeForNetworkUse(true);
    // The callback keeps its own reference to the session and handles the result on the main
    // queue; every status is only logged, and the shared HUD is hidden in every case.
    session->exportAsynchronously([session] {
        core::mainQueue().async([session] {
            switch (session->status()) {
            case media::ExportSession::Status::Cancelled:
                core::consoleLog(QStringLiteral("Export canceled"));
                break;
            case media::ExportSession::Status::Completed:
                core::consoleLog(QStringLiteral("export done"));
                break;
            default:
                core::consoleLog(session->error());
                break;
            }
            ProgressHUD::sharedHUD()->hide(true);
        });
    });
}

void DubFlow::showHud(const QString &status)
{
    ui::HudView *hud = ProgressHUD::sharedHUD();
    ProgressHUD::ssView(m_screen.view());
    hud->setMode(ui::HudView::Mode::Indeterminate);
    hud->setLabelText(QString());
    hud->setDetailsLabelText(status);
    hud->show(true);
}

void DubFlow::onDemux()
{
    // The "Loading" HUD is hidden again at once, because exportAssAndEffects dismisses it.
    showHud(core::localizedString(QStringLiteral("Loading")));
    exportAssAndEffects(QStringLiteral("org"));
}

void DubFlow::loadAndApply_ef(const QString &path, const QString &name)
{
    m_screen.pausePlayer();
    // The effect name "org" shows no HUD; any other name shows "Rendering...", which
    // exportAssAndEffects hides straight away.
    if (name != QLatin1String("org"))
        showHud(core::localizedString(QStringLiteral("Rendering...")));
    m_effect = name;
    m_iscamera = 1;
    // This routine marks the source as having no separate audio, while loadAndApply2_audio_ef sets
    // m_hasaudio to 1 and also takes the sound path.
    m_hasaudio = 0;
    m_flows.sourceFlow().setUrl(QUrl::fromLocalFile(path));
    exportAssAndEffects(name);
}

void DubFlow::loadAndApply2_audio_ef(const QString &path, const QString &audio, const QString &name)
{
    m_screen.pausePlayer();
    if (name != QLatin1String("org"))
        showHud(core::localizedString(QStringLiteral("Rendering...")));
    m_iscamera = 1;
    m_hasaudio = 1;
    m_sourcewav = audio;
    m_effect = name;
    m_flows.sourceFlow().setUrl(QUrl::fromLocalFile(path));
    exportAssAndEffects(name);
}

void DubFlow::exportAssAndEffects(const QString &)
{
    // No voice effect is built in: nothing is produced, and the HUD shown for it goes.
    ProgressHUD::sharedHUD()->hide(true);
}

void DubFlow::waitPlay()
{
    // When canplay() returns 1, playback starts at once; otherwise a timer starts it after
    // kWaitPlayMs, unless playerCanPlay has already cleared the flag.
    if (m_flows.sourceFlow().canplay() == 1) {
        startPlaying();
        return;
    }
    m_waitingToPlay = true;
    // Because the timer uses m_screen as its context object, Qt drops the callback if the screen
    // is destroyed before it fires.
    QTimer::singleShot(kWaitPlayMs, &m_screen, [this] {
        if (m_waitingToPlay)
            startPlaying();
    });
}

void DubFlow::playerCanPlay()
{
    // Without a pending waitPlay, the player's report is ignored, so playback starts only when
    // something has asked for it.
    if (m_waitingToPlay)
        startPlaying();
}

void DubFlow::startPlaying()
{
    // Clearing the flag first means one waitPlay starts playback at most once, whichever comes
    // first, the timer or the player's report.
    m_waitingToPlay = false;
    if (SLVideoView *player = m_screen.vview())
        player->repeatPlaying();
    ProgressHUD::sharedHUD()->hide(true);
}

void DubFlow::testEffect(const QString &name)
{
    // Effects in kPlain hide the slider strip; any other name shows it, labelled "Pitch:" for
    // kPitch names and "Effect volume:" otherwise, so "robot" gets "Pitch:" and an unlisted name
    // gets "Effect volume:".
    static const QStringList kPlain
        = {"echo2", "echo", "underwater", "hall", "bathroom", "chorus", "ghost", "org"};
    static const QStringList kPitch = {"robot", "man", "woman", "hell", "helium", "bear"};
    if (kPlain.contains(name)) {
        m_screen.hideBan(1);
    } else {
        m_screen.sliderLabel()->setText(core::localizedString(
            kPitch.contains(name) ? QStringLiteral("Pitch:") : QStringLiteral("Effect volume:")));
        m_screen.hideBan(0);
    }
    // The slider goes back to 0 for every effect, whether the strip is shown or hidden.
    m_screen.slider()->setValue(0);
}
