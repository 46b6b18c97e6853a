#include "app/AppFactories.h"
#include "editor/ProgressHUD.h"
#include "platform/core/Paths.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HudView.h"
#include "platform/ui/StatusHud.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The share sheet's "Photos" entry.
constexpr int kPhotos = 4;

QStringList entries(const QString &folder, const QString &pattern = QStringLiteral("*"))
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

bool anAlertIsOpen()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *alert = qobject_cast<ui::AlertView *>(widget); alert && !alert->isClosing())
            return true;
    return false;
}

// Two minutes of moving pictures with sound: its export takes long enough to be stopped.
QString longClip()
{
    return testsupport::ffmpegClip("long-export.mp4",
        {"testsrc2=size=640x480:rate=30", "sine=frequency=440:sample_rate=44100"},
        {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-c:a", "aac", "-t",
            "120"});
}

} // namespace

// A user who stops a long export with the HUD's Cancel gets no file, no album entry and no
// message, and goes on editing and playing at once.
TEST(ExportCancel, CancelOnTheHudStopsTheExportAndLeavesTheScreenUsable)
{
    MainScreenUser user(appFactories());
    const QString clip = longClip();
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_TRUE(user.load(clip));
    const QStringList albumBefore = entries(core::albumDirectory());

    ASSERT_TRUE(user.chooseShare(kPhotos));
    ui::HudView *hud = ProgressHUD::sharedHUD();
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        const auto session = user.screen->exportSession();
        return hud->isShown() && session
            && session->status() == media::ExportSession::Status::Exporting;
    }));
    EXPECT_EQ(hud->labelText(), QStringLiteral("Rendering..."));
    ASSERT_NE(hud->cancelButton(), nullptr);
    EXPECT_EQ(hud->cancelButton()->text(), QStringLiteral("Cancel"));
    ASSERT_TRUE(userinput::tap(hud->cancelButton()));

    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] {
            return user.screen->exportSession()->status() >= media::ExportSession::Status::Completed
                && !hud->isVisible();
        },
        30000));
    EXPECT_EQ(user.screen->exportSession()->status(), media::ExportSession::Status::Cancelled);
    // Neither the export nor its partial file (".out_....partial-...") is left.
    EXPECT_TRUE(entries(core::temporaryDirectory(), "*out_*").isEmpty());
    EXPECT_EQ(entries(core::albumDirectory()), albumBefore);
    EXPECT_FALSE(ui::StatusHud::isVisible());
    EXPECT_FALSE(anAlertIsOpen()) << "the user stopped it; no failure to report";

    // The next use of the HUD does not offer to stop work.
    EXPECT_TRUE(hud->cancelButton() == nullptr || !hud->cancelButton()->isVisible());
    EXPECT_TRUE(user.tapItem(kBrightnessItem) && user.tapApply());
    EXPECT_FALSE(user.playBriefly().isNull()) << "nothing played after the cancel";
}
