#include "app/AppFactories.h"
#include "editor/ProgressHUD.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/HudView.h"
#include "platform/ui/TextField.h"
#include "screens/vine/JKDialog.h"
#include "screens/vine/VineViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/screens/vine/FakeVineServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

constexpr int kVine = 0;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The app's main screen with its real share targets, posting to a loopback Vine service.
class MainScreenVine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // No keyring answers here, and the test must never reach a developer's own.
        testenv::replace("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/reelhue-test-bus");
    }

    MainScreenVine()
    {
        core::UserDefaults::standard().setString(QStringLiteral("vineuser"), QStringLiteral("ann"));
        core::UserDefaults::standard().removeKey(QStringLiteral("dim1"));
    }
    ~MainScreenVine() override
    {
        JKDialog::dismiss();
        server.release();
    }

    // The post form shown in the current dialog, once the export's HUD has gone.
    VineViewController *shownForm() const
    {
        JKDialog *dialog = JKDialog::current();
        auto *form = dialog ? dynamic_cast<VineViewController *>(dialog->controller()) : nullptr;
        return form && !ProgressHUD::sharedHUD()->isShown() ? form : nullptr;
    }

    // The program is pointed at the loopback service before the main screen exists: the
    // screen's threads read the environment (its image decoders do), and adding a variable
    // while another thread reads them can crash that thread.
    struct ServerInUse : FakeVineServer {
        ServerInUse() { useForVine(); }
    };
    ServerInUse server;
    MainScreenUser user{appFactories()};
};

const FakeVineServer::Request *findRequest(const std::vector<FakeVineServer::Request> &requests,
    const std::string &method, const std::string &path)
{
    for (const auto &request : requests)
        if (request.method == method && request.path == path)
            return &request;
    return nullptr;
}

} // namespace

TEST_F(MainScreenVine, VineExportsOpensThePostFormOverTheScreenAndPostsTheClipAndPoster)
{
    ASSERT_TRUE(user.load(testsupport::solidColour(QStringLiteral("blue"))));
    ASSERT_TRUE(user.chooseShare(kVine));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return shownForm() != nullptr; }, 60000));
    VineViewController *form = shownForm();

    // The form is in the app's window, in a user's reach, with the stored user name.
    EXPECT_EQ(form->view()->window(), user.window);
    EXPECT_TRUE(userinput::reachable(form->btn2));
    EXPECT_EQ(form->txtUser->text(), QStringLiteral("ann"));

    // It got the square export and the poster made from it, both on the disk.
    EXPECT_EQ(form->mp4path, user.screen->outmp4());
    EXPECT_EQ(form->jpgpath, QDir(core::temporaryDirectory()).filePath("output.jpg"));
    const QJsonObject video = testsupport::probe(form->mp4path)["streams"].toArray()[0].toObject();
    EXPECT_EQ(video["width"].toInt(), 480);
    EXPECT_EQ(video["height"].toInt(), 480);
    EXPECT_EQ(QImage(form->jpgpath, "JPEG").size(), QSize(480, 480));
    const QByteArray clip = contents(form->mp4path);
    const QByteArray poster = contents(form->jpgpath);
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_FALSE(poster.isEmpty());

    // Posting sends exactly those two files.
    ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("pw")));
    ASSERT_TRUE(userinput::tap(form->btn2));
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] {
            return !JKDialog::current()
                && findRequest(server.requests(), "DELETE", "/users/authenticate");
        },
        30000));
    const auto requests = server.requests();
    const FakeVineServer::Request *posterPut
        = findRequest(requests, "PUT", "/upload/thumbs/1.3.1.mp4.jpg");
    const FakeVineServer::Request *videoPut
        = findRequest(requests, "PUT", "/upload/videos/1.3.1.mp4");
    ASSERT_NE(posterPut, nullptr);
    ASSERT_NE(videoPut, nullptr);
    EXPECT_TRUE(QByteArray::fromStdString(posterPut->body) == poster);
    EXPECT_TRUE(QByteArray::fromStdString(videoPut->body) == clip);
}
