#include "editor/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HudView.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/editor/SourceLoads.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A picked file that takes as long to read as the test wants: a FIFO whose bytes come from a
// thread of the test once it is released. Unreleased, it feeds them after a minute anyway, so
// a screen that waits for the file on its own thread fails the test instead of hanging it.
class SlowFile {
public:
    SlowFile()
    {
        m_path = m_folder.filePath(QStringLiteral("slow.mp4"));
        const QByteArray name = QFile::encodeName(m_path);
        if (mkfifo(name.constData(), 0600) != 0)
            return;
        // Open for reading too, so opening never waits for a reader and the reader sees the
        // end of the file only when this closes.
        const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return;
        m_feeder = std::thread([this, fd, released = m_release.get_future()] {
            released.wait_for(std::chrono::minutes(1));
            const char garbage[] = "these bytes are no video";
            [[maybe_unused]] const ssize_t written = ::write(fd, garbage, sizeof garbage);
            // The reader may open the file more than once; once the FIFO has no writer a new
            // open of it would wait for ever, so the same bytes then stand in a plain file.
            QFile plain(m_path + QStringLiteral(".plain"));
            if (plain.open(QIODevice::WriteOnly)) {
                plain.write(garbage, sizeof garbage);
                plain.close();
                ::rename(QFile::encodeName(plain.fileName()).constData(),
                    QFile::encodeName(m_path).constData());
            }
            ::close(fd);
            m_fed = true;
        });
    }
    ~SlowFile()
    {
        release();
        if (m_feeder.joinable())
            m_feeder.join();
    }

    QString path() const { return m_path; }
    bool valid() const { return m_feeder.joinable(); }
    // Whether the bytes were written and the file closed.
    bool fed() const { return m_fed; }
    void release()
    {
        if (!m_released.exchange(true))
            m_release.set_value();
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
    std::promise<void> m_release;
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_fed{false};
    std::thread m_feeder;
};

ui::AlertView *openAlert()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *alert = qobject_cast<ui::AlertView *>(widget); alert && !alert->isClosing())
            return alert;
    return nullptr;
}

} // namespace

// While a picked file is read the window stays with the user: the HUD says so and its Cancel
// answers at once. The file then either turns out to be no video, which the user is told, or
// the user gives up on it; either way the video they had stays the source.
TEST(SlowSource, ThePickedFileIsReadWhileTheScreenAnswersAndAFailureKeepsTheSource)
{
    const struct Case {
        const char *name;
        bool userCancels;
    } cases[] = {{"no video", false}, {"cancelled", true}};
    MainScreenUser user;
    const QString clip = testsupport::solidColour(QStringLiteral("red"));
    ASSERT_TRUE(user.load(clip));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<media::Asset> before = user.screen->asset();
        SlowFile file;
        ASSERT_TRUE(file.valid());
        std::optional<bool> outcome;
        QObject watcher;
        QObject::connect(user.screen, &CaptureViewController::sourceLoaded, &watcher,
            [&outcome](bool loaded) { outcome = loaded; });

        user.screen->setUrl(QUrl::fromLocalFile(file.path()));
        user.screen->loadURL();
        EXPECT_FALSE(file.fed()) << "the screen waited for the file";
        ui::HudView *hud = ProgressHUD::sharedHUD();
        ASSERT_TRUE(testsupport::runEventsUntil([hud] { return hud->isShown(); }));
        EXPECT_EQ(hud->labelText(), QStringLiteral("Loading..."));
        EXPECT_EQ(user.screen->asset(), before);
        EXPECT_FALSE(outcome.has_value());

        if (c.userCancels) {
            ASSERT_TRUE(userinput::tap(hud->cancelButton()));
            EXPECT_EQ(outcome, false);
            EXPECT_FALSE(file.fed());
        } else {
            file.release();
            ASSERT_TRUE(testsupport::runEventsUntil([&] { return outcome.has_value(); }, 30000));
            EXPECT_EQ(outcome, false);
            ui::AlertView *alert = openAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->message(), QStringLiteral("The file cannot be opened as a video."));
            ASSERT_TRUE(userinput::tap(alert->button(0)));
        }
        EXPECT_TRUE(testsupport::runEventsUntil([hud] { return !hud->isVisible(); }));
        EXPECT_EQ(user.screen->asset(), before);
        EXPECT_EQ(user.screen->url(), QUrl::fromLocalFile(clip));
    }
    // The next file loads as usual; the abandoned read, which ends when its file is fed, says
    // nothing and changes nothing.
    const QString next = testsupport::barsWithoutAudio();
    ASSERT_TRUE(loadSource(user.screen, next));
    EXPECT_EQ(user.screen->asset()->path(), next);
    EXPECT_EQ(openAlert(), nullptr);
}
