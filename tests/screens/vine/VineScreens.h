#pragma once

#include "screens/vine/JKDialog.h"
#include "screens/vine/UploadViewController.h"
#include "screens/vine/VineViewController.h"

#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/screens/vine/FakeVineServer.h"
#include "tests/screens/vine/PrivateKeyring.h"

#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalPicker.h"
#include "platform/ui/LabelledProgressBar.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TextField.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

// The post form and the upload panel shown in a phone window, over a fake Vine server, with the
// settings cleared of a log-in and, unless a case runs in a private keyring session, no keyring.

inline const std::string kVideoPut = "/upload/videos/1.3.1.mp4";
inline const QString kPasswordNotKeptTold = QStringLiteral("vinepasswdnotkept");
inline const QString kNotKept
    = QStringLiteral("Vine | Your password could not be kept in a keyring on "
                     "this computer. It will be asked again next time. | OK");

class VineScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests must never reach a developer's own keyring: unless a case runs in a private
        // keyring session of its own, the session bus points nowhere, so no keyring answers.
        if (!testsupport::inPrivateKeyringSession())
            noBus.emplace("DBUS_SESSION_BUS_ADDRESS",
                QStringLiteral("unix:path=/nonexistent/reelhue-test-bus"));
        server.useForVine();
        for (const char *key : {"vineuser", "vinepasswd"})
            defaults().removeKey(QString::fromLatin1(key));
        // With no keyring the form says once that the password is not kept; the cases that are
        // not about it start after that.
        defaults().setBool(kPasswordNotKeptTold, true);
        poster = write("output.jpg", 4000);
        video = write("out.mp4", 300000);
        auto *root = new ui::ViewController;
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }

    void TearDown() override
    {
        JKDialog::dismiss();
        server.release();
    }

    static core::UserDefaults &defaults() { return core::UserDefaults::standard(); }

    // True in a private keyring session, where the running case goes on. Elsewhere the case
    // runs again in a session of its own (skipped without the keyring daemon) and ends here.
    static bool inOwnKeyringSession()
    {
        if (testsupport::inPrivateKeyringSession())
            return true;
        if (testsupport::keyringDaemon().isEmpty()) {
            [] {
                GTEST_SKIP() << "gnome-keyring-daemon is not installed (scripts/install-deps.sh "
                                "installs it)";
            }();
            return false;
        }
        const ::testing::TestInfo *running
            = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QStringLiteral("%1.%2").arg(
            QString::fromLatin1(running->test_suite_name()), QString::fromLatin1(running->name()));
        QString output;
        EXPECT_TRUE(testsupport::passesInPrivateKeyringSession(name, &output))
            << output.toStdString();
        return false;
    }

    QString write(const char *name, int size)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'j'));
        return file.fileName();
    }

    template <typename Controller> Controller *shown()
    {
        JKDialog *dialog = JKDialog::current();
        return dialog ? dynamic_cast<Controller *>(dialog->controller()) : nullptr;
    }

    VineViewController *openForm()
    {
        presentVinePostForm(video, poster);
        auto *form = shown<VineViewController>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // A form opened with the password "legacy-pw" that an older version left in the settings,
    // by a user not yet told about a keyring that cannot keep it.
    VineViewController *openFormWithAPasswordLeftInTheSettings()
    {
        defaults().removeKey(kPasswordNotKeptTold);
        defaults().setString("vineuser", "ann");
        defaults().setString("vinepasswd", "legacy-pw");
        defaults().synchronize();
        return openForm();
    }

    // Picks a channel by tapping the title right of the centre until it is selected.
    void pickChannel(VineViewController *form, int channel)
    {
        while (form->pickview->selectedItem() < channel) {
            const int next = form->pickview->selectedItem() + 1;
            ASSERT_TRUE(
                userinput::tap(form->pickview, form->pickview->itemRect(next).center().toPoint()));
        }
    }

    ui::AlertView *openAlert()
    {
        for (ui::AlertView *alert : window.findChildren<ui::AlertView *>())
            if (alert->isVisible() && !alert->isClosing())
                return alert;
        return nullptr;
    }

    bool hasRequest(const std::string &method, const std::string &path) const
    {
        for (const auto &request : server.requests())
            if (request.method == method && request.path == path)
                return true;
        return false;
    }

    // True when no file under the config folder holds `secret`.
    static bool nothingInClear(const QByteArray &secret)
    {
        QDirIterator files(
            qEnvironmentVariable("REELHUE_CONFIG"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
                return false;
        }
        return true;
    }

    std::optional<ScopedEnvironment> noBus;
    QTemporaryDir dir;
    FakeVineServer server;
    QString poster;
    QString video;
    ui::PhoneWindow window;
};
