#include "editor/CaptureViewController.h"
#include "editor/ProgressHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/ProcessEnd.h"
#include "platform/media/Player.h"
#include "platform/ui/AlbumWriter.h"
#include "platform/ui/HudView.h"
#include "tests/ChildCase.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/editor/ShareFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>

namespace {

// The folder whose Album and tmp the child works in, kept by the parent to look into after.
const char kFolderVariable[] = "REELHUE_TEST_CHILD_FOLDER";

enum class Moment {
    Playing, // the clip plays: frames are on their way through the GPU
    ExportStarting, // the share was chosen a moment ago
    ExportRendering, // the export's progress bar has moved
    AlbumCopying, // the export is done and its copy into the album is under way
};

struct CloseCase {
    const char *name;
    Moment moment;
};

void PrintTo(const CloseCase &c, std::ostream *out)
{
    *out << c.name;
}

// A clip whose export at full size takes a while, so the window can close in the middle.
QString longClip()
{
    return testsupport::ffmpegClip(QStringLiteral("window-close.mp4"),
        {QStringLiteral("testsrc2=size=640x360:rate=30")},
        {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
            QStringLiteral("-t"), QStringLiteral("20")});
}

// The album's real writer, except that the finished copy, its hidden partial file written,
// waits before taking its name in the album until the process ends its workers: the window
// closes while the copy is under way.
class HeldAlbum : public ui::AlbumWriter {
public:
    HeldAlbum()
    {
        core::atProcessEnd(core::EndStep::Producers, [gate = m_gate] {
            {
                std::lock_guard lock(gate->mutex);
                gate->open = true;
            }
            gate->changed.notify_all();
        });
    }

    void writeVideoAtPathToSavedPhotosAlbum(const QString &path, Completion completion) override
    {
        core::globalQueue().async([writer = *this, path, completion] {
            const Result result = writer.writeVideo(path);
            core::mainQueue().async([completion, result] { completion(result); });
        });
    }

    bool copyIsWaiting() const
    {
        std::lock_guard lock(m_gate->mutex);
        return m_gate->reached;
    }

protected:
    int hardLink(const QByteArray &from, const QByteArray &to) const override
    {
        {
            std::unique_lock lock(m_gate->mutex);
            m_gate->reached = true;
            m_gate->changed.wait(lock, [this] { return m_gate->open; });
        }
        return AlbumWriter::hardLink(from, to);
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool reached = false;
        bool open = false;
    };
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
};

// In the child: brings the main screen to the moment, then closes the window as its user does,
// which ends the event loop as it ends the program's.
void closeTheWindowAt(Moment moment, const QString &folder)
{
    ScopedEnvironment album("REELHUE_ALBUM", folder + QStringLiteral("/Album"));
    ScopedEnvironment working("REELHUE_TMPDIR", folder + QStringLiteral("/tmp"));
    MainScreenUser user;
    const auto held = std::make_shared<HeldAlbum>();
    if (moment == Moment::AlbumCopying)
        user.screen->setAlbumWriter(held);
    ASSERT_TRUE(
        user.load(moment == Moment::AlbumCopying ? testsupport::solidColour(QStringLiteral("red"))
                                                 : longClip()));

    ui::HudView *hud = ProgressHUD::sharedHUD();
    switch (moment) {
    case Moment::Playing: {
        const media::Player *player = user.screen->vview()->player();
        const auto shown = player->framesShown();
        ASSERT_TRUE(user.tapPlayer());
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&] { return player->framesShown() > shown + 2; }, testsupport::kFrameWaitMs));
        break;
    }
    case Moment::ExportStarting:
        ASSERT_TRUE(user.chooseShare(kPhotos));
        break;
    case Moment::ExportRendering:
        ASSERT_TRUE(user.chooseShare(kPhotos));
        ASSERT_TRUE(testsupport::runEventsUntil(
            [hud] { return hud->isShown() && hud->progress() > 0; }, 60000));
        break;
    case Moment::AlbumCopying:
        ASSERT_TRUE(user.chooseShare(kPhotos));
        ASSERT_TRUE(testsupport::runEventsUntil([&held] { return held->copyIsWaiting(); }, 60000));
        break;
    }
    QTimer::singleShot(0, user.window, &QWidget::close);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace

class ClosingTheWindow : public ::testing::TestWithParam<CloseCase> { };

// Closing the window at any moment ends the program: it exits with status 0, no worker meets
// an object the end destroyed (the sanitizers would say so), and the album holds only whole
// videos, no hidden partial copy, with no partial export left in the working folder. The
// window lives in a child process, which ends the way the program does.
TEST_P(ClosingTheWindow, EndsTheProgramWithNothingHalfWritten)
{
    const CloseCase &c = GetParam();
    if (testsupport::inChildCase()) {
        closeTheWindowAt(c.moment, qEnvironmentVariable(kFolderVariable));
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kFolderVariable), folder.path());
    const testsupport::ChildRun child = testsupport::runCurrentCaseInChild(extra);
    EXPECT_TRUE(testsupport::endedCleanly(child)) << child.output.toStdString();

    const QDir album(folder.filePath(QStringLiteral("Album")));
    const QStringList saved = album.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : saved) {
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << "a partial copy: " << name.toStdString();
        EXPECT_GT(testsupport::probedDuration(album.filePath(name)), 0) << name.toStdString();
    }
    // The copy under way when the window closed was finished.
    if (c.moment == Moment::AlbumCopying) {
        EXPECT_EQ(saved.size(), 1);
    }
    QDirIterator partial(folder.filePath(QStringLiteral("tmp")), {QStringLiteral("*partial*")},
        QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    EXPECT_FALSE(partial.hasNext()) << "a partial export: " << partial.next().toStdString();
}

INSTANTIATE_TEST_SUITE_P(AtEveryMoment, ClosingTheWindow,
    ::testing::Values(CloseCase{"playing", Moment::Playing},
        CloseCase{"export starting", Moment::ExportStarting},
        CloseCase{"export rendering", Moment::ExportRendering},
        CloseCase{"album copying", Moment::AlbumCopying}),
    [](const ::testing::TestParamInfo<CloseCase> &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
