/*
 * Drives the Vine post form and the upload panel with taps and typing against the fixture's fake
 * server, then checks the requests the server saw, what the settings hold and which dialogs and
 * alerts are up. A case opens a form with openForm, acts on its fields and buttons, and waits with
 * runEventsUntil for the network side to finish. The cases cover a successful post, refused
 * log-ins and failed posts that offer a new form or a retry, cancelling, keeping the password with
 * and without a keyring, and JKDialog::dismiss. Each case starts from the fixture's state: no
 * stored log-in and the not-kept notice already given.
 */
#include "tests/screens/vine/VineScreens.h"

#include <gtest/gtest.h>

namespace {

TEST_F(VineScreens, PostsWithProgressAndShowsNothingOnSuccess)
{
    // A stored user name fills the form, but the password stays empty because the fixture removed
    // "vinepasswd".
    defaults().setString("vineuser", "ann");
    VineViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->txtUser->text(), QStringLiteral("ann"));
    EXPECT_TRUE(form->txtPasswd->text().isEmpty());
    EXPECT_EQ(form->pickview->selectedItem(), 0);

    // The "&" and "=" must reach the server's log-in form as typed ("p&ss=1" at the end), not
    // split into extra fields.
    ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("p&ss=1")));
    // The trailing "\r" ends caption editing, so the caption gives up focus, and the posted
    // description is "sunset" without it.
    ASSERT_TRUE(userinput::type(form->txtCaption, QStringLiteral("sunset\r")));
    EXPECT_FALSE(form->txtCaption->isFirstResponder());
    // Typing appends to the prefilled "ann", giving "annie", which the log-in request and the
    // stored user name must both show.
    ASSERT_TRUE(userinput::type(form->txtUser, QStringLiteral("ie")));
    // A tap on the form's title, not a control, puts the keyboard away.
    userinput::tapWindow(&window, form->view()->mapTo(&window, QPoint(40, 20)));
    EXPECT_FALSE(form->txtUser->isFirstResponder());
    pickChannel(form, 2);
    EXPECT_EQ(form->curchl, 2);
    // The password field masks its display text even though text() holds the typed value.
    EXPECT_FALSE(form->txtPasswd->displayText().contains(QStringLiteral("ss=1")));

    // A screenshot is saved only when REELHUE_SCREENSHOTS names a folder that exists or can be
    // made.
    const QString screenshots = qEnvironmentVariable("REELHUE_SCREENSHOTS");
    if (!screenshots.isEmpty() && QDir().mkpath(screenshots))
        window.grab().save(QDir(screenshots).filePath("vine-post-form.png"));

    // Holding the video PUT keeps the upload panel up, so its label and progress bar can be
    // checked before release() lets the upload finish.
    server.holdVideoUpload = true;
    ASSERT_TRUE(userinput::tap(form->btn2));
    auto *panel = shown<UploadViewController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->procview->text(), QStringLiteral("Uploading..."));
    EXPECT_TRUE(userinput::reachable(panel->btn1));
    // The bar follows the upload while the video is on its way.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return hasRequest("PUT", kVideoPut) && panel->procview->progress() > 0.5; }, 30000));
    server.release();
    // The flow is over once the dialog has closed and the log-out DELETE has been sent.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] {
            return JKDialog::current() == nullptr && hasRequest("DELETE", "/users/authenticate");
        },
        30000));
    // A short extra run gives any late alert time to appear before the check that none did.
    testsupport::runEventsFor(50);
    EXPECT_EQ(openAlert(), nullptr);

    const auto requests = server.requests();
    // Six requests in all; index 0 is the log-in and index 4 is the post carrying the caption and
    // the picked channel as form fields.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0].form.find("username")->second, "annie");
    EXPECT_EQ(requests[0].form.find("password")->second, "p&ss=1");
    EXPECT_EQ(requests[4].field("description"), "sunset");
    EXPECT_EQ(requests[4].field("channelId"), "2");
    EXPECT_EQ(defaults().stringForKey("vineuser"), QStringLiteral("annie"));
    // After a successful post the user name is stored but the password is not, neither in the
    // settings nor in any file under the config folder.
    EXPECT_FALSE(defaults().hasKey("vinepasswd"));
    EXPECT_TRUE(nothingInClear("p&ss=1"));
}

TEST_F(VineScreens, AFailedLogInOffersAFreshFormOnTheSameChannel)
{
    // A reply that is no log-in, and the service's refusal of a wrong password.
    const FakeVineServer::Reply refusals[] = {{200, "<html>Wrong password</html>"},
        {401, R"({"code":"WrongPassword","error":"That username or password is incorrect."})"}};
    // Both the HTML page with status 200 and the 401 refusal must end the same way, as a failed
    // log-in.
    for (const FakeVineServer::Reply &refusal : refusals) {
        SCOPED_TRACE(refusal.status);
        // The user name is set again each round, because the fresh form's Cancel at the end of a
        // round stores the log-in it shows.
        defaults().setString("vineuser", "ann");
        server.login = refusal;
        VineViewController *form = openForm();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("wrong")));
        ASSERT_TRUE(userinput::type(form->txtCaption, QStringLiteral("beach")));
        pickChannel(form, 3);
        ASSERT_TRUE(userinput::tap(form->btn2));

        ASSERT_TRUE(testsupport::runEventsUntil([&] { return openAlert() != nullptr; }, 30000));
        ui::AlertView *alert = openAlert();
        // The alert has no title and two buttons: button 0 cancels and button 1 opens a fresh
        // form.
        EXPECT_EQ(alert->message(), QStringLiteral("Login to vine failed."));
        EXPECT_TRUE(alert->title().isEmpty());
        ASSERT_EQ(alert->buttonCount(), 2);
        EXPECT_EQ(alert->button(0)->text(), QStringLiteral("Cancel"));
        // The form's dialog is already gone while the alert is up.
        EXPECT_EQ(JKDialog::current(), nullptr);
        ASSERT_TRUE(userinput::tap(alert->button(1)));

        // The fresh form is a new controller that keeps the user, channel and file paths but drops
        // the caption.
        auto *fresh = shown<VineViewController>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, form);
        EXPECT_EQ(fresh->txtUser->text(), QStringLiteral("ann"));
        EXPECT_TRUE(fresh->txtCaption->text().isEmpty());
        EXPECT_EQ(fresh->curchl, 3);
        EXPECT_EQ(fresh->pickview->selectedItem(), 3);
        EXPECT_EQ(fresh->mp4path, video);
        EXPECT_EQ(fresh->jpgpath, poster);
        EXPECT_TRUE(userinput::reachable(fresh->btn2));
        EXPECT_TRUE(nothingInClear("wrong"));
        // Nothing was posted with the refused log-in.
        EXPECT_FALSE(hasRequest("PUT", kVideoPut));
        // Cancel the fresh form and wait for both the dialog and the alert to go, so the next
        // round starts with nothing on screen.
        ASSERT_TRUE(userinput::tap(fresh->btn1));
        ASSERT_TRUE(testsupport::runEventsUntil([] { return JKDialog::current() == nullptr; }));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return openAlert() == nullptr; }));
    }
}

TEST_F(VineScreens, AFailedPostIsRetriedWithTheSameTexts)
{
    // The log-in succeeds but the post gets a 500, which raises the "Post to vine failed." alert.
    server.post = {500, "busy"};
    VineViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(userinput::type(form->txtUser, QStringLiteral("bo")));
    ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("pw")));
    ASSERT_TRUE(userinput::type(form->txtCaption, QStringLiteral("again")));
    ASSERT_TRUE(userinput::tap(form->btn2));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return openAlert() != nullptr; }, 30000));
    EXPECT_EQ(openAlert()->message(), QStringLiteral("Post to vine failed."));

    // The reply is switched before the retry tap, so the second post succeeds.
    server.post = {200, R"({"success":true})"};
    ASSERT_TRUE(userinput::tap(openAlert()->button(1)));
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return hasRequest("DELETE", "/users/authenticate"); }, 30000));
    EXPECT_TRUE(testsupport::runEventsUntil([] { return JKDialog::current() == nullptr; }));
    EXPECT_EQ(openAlert(), nullptr);
    // Both posts carry the same caption, and neither carries a channelId, since no channel was
    // picked and channel 0 stayed selected.
    int posts = 0;
    for (const auto &request : server.requests()) {
        if (request.path != "/posts")
            continue;
        ++posts;
        EXPECT_EQ(request.field("description"), "again");
        EXPECT_FALSE(request.hasField("channelId"));
    }
    EXPECT_EQ(posts, 2);
}

TEST_F(VineScreens, CancellingTheUploadClosesThePanelWithoutAlert)
{
    // The PUT is held so the cancel arrives while the video upload is still open.
    server.holdVideoUpload = true;
    VineViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(userinput::tap(form->btn2));
    auto *panel = shown<UploadViewController>();
    ASSERT_NE(panel, nullptr);
    // Waiting for the PUT makes sure the cancel hits an upload in flight, not the log-in.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return hasRequest("PUT", kVideoPut); }, 30000));
    ASSERT_TRUE(userinput::tap(panel->btn1));
    EXPECT_TRUE(testsupport::runEventsUntil([] { return JKDialog::current() == nullptr; }, 30000));
    testsupport::runEventsFor(50);
    EXPECT_EQ(openAlert(), nullptr);
    // No post follows a cancelled upload.
    EXPECT_FALSE(hasRequest("POST", "/posts"));
}

TEST_F(VineScreens, CancelStoresTheLogInEvenWhenEmpty)
{
    VineViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->txtUser->text().isEmpty());
    EXPECT_TRUE(form->txtPasswd->text().isEmpty());
    ASSERT_TRUE(userinput::tap(form->btn1));
    EXPECT_EQ(JKDialog::current(), nullptr);
    // Cancel writes the user name even when it is empty, so the key exists with an empty value;
    // the password key stays absent and nothing is sent.
    EXPECT_TRUE(defaults().hasKey("vineuser"));
    EXPECT_TRUE(defaults().stringForKey("vineuser").isEmpty());
    EXPECT_FALSE(defaults().hasKey("vinepasswd"));
    EXPECT_TRUE(server.requests().empty());
}

// Without a keyring a password left in the settings by an older version stays there (it is
// not lost), and a password typed into the form is never written in clear: the form says once
// that it will be asked again.
TEST_F(VineScreens, WithoutAKeyringNoPasswordIsLostAndTheFormSaysOnceItIsNotKept)
{
    // The fixture points the session bus nowhere, so no keyring answers and the old password from
    // the settings fills the form.
    VineViewController *form = openFormWithAPasswordLeftInTheSettings();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->txtPasswd->text(), QStringLiteral("legacy-pw"));
    // The field now holds "legacy-pw-2", which must never be written anywhere in clear.
    ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("-2")));
    ASSERT_TRUE(userinput::tap(form->btn1));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return openAlert() != nullptr; }, 10000));
    ui::AlertView *alert = openAlert();
    // The notice is compared as "title | message | button" against kNotKept.
    EXPECT_EQ(
        alert->title() + " | " + alert->message() + " | " + alert->button(0)->text(), kNotKept);
    ASSERT_TRUE(userinput::tap(alert->button(0)));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return openAlert() == nullptr; }));
    // The old password stays in the settings, since it cannot be moved, while the typed one is
    // nowhere under the config folder.
    EXPECT_EQ(defaults().stringForKey("vinepasswd"), QStringLiteral("legacy-pw"));
    EXPECT_TRUE(nothingInClear("legacy-pw-2"));

    // Said once: the next form is filled and closed without a word.
    form = openForm();
    ASSERT_NE(form, nullptr);
    // The second form still gets the old password from the settings.
    EXPECT_EQ(form->txtPasswd->text(), QStringLiteral("legacy-pw"));
    ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("-3")));
    ASSERT_TRUE(userinput::tap(form->btn1));
    // A fixed 200 ms run gives the notice time to appear; none should, because the first notice
    // set the told flag.
    testsupport::runEventsFor(200);
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(defaults().stringForKey("vinepasswd"), QStringLiteral("legacy-pw"));
    EXPECT_TRUE(nothingInClear("legacy-pw-3"));
}

// With a real Secret Service a password left in the settings moves to the keyring and leaves
// the settings once the keyring holds it; what the user types comes back in the next form, and
// nothing is said.
TEST_F(VineScreens, AKeyringKeepsThePasswordAndTheSettingsDoNot)
{
    // Outside a private keyring session this call reruns the case in one and reports its result,
    // so the body below runs only inside that session.
    if (!inOwnKeyringSession())
        return;
    VineViewController *form = openFormWithAPasswordLeftInTheSettings();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->txtPasswd->text(), QStringLiteral("legacy-pw"));
    // The move into the keyring is asynchronous; the settings key goes only once the keyring holds
    // the password.
    ASSERT_TRUE(
        testsupport::runEventsUntil([] { return !defaults().hasKey("vinepasswd"); }, 30000));
    ASSERT_TRUE(userinput::tap(form->btn1));

    form = openForm();
    ASSERT_NE(form, nullptr);
    // The second form reads the password from the keyring asynchronously, so the test waits until
    // the field fills.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return form->txtPasswd->text() == QStringLiteral("legacy-pw"); }, 30000));
    ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("-2")));
    // Cancel keeps "legacy-pw-2" in the keyring, which the third form must read back.
    ASSERT_TRUE(userinput::tap(form->btn1));

    form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return form->txtPasswd->text() == QStringLiteral("legacy-pw-2"); }, 30000))
        << form->txtPasswd->text().toStdString();
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_FALSE(defaults().hasKey("vinepasswd"));
    // The search is by substring, so "legacy-pw" also finds any file holding "legacy-pw-2".
    EXPECT_TRUE(nothingInClear("legacy-pw"));
}

TEST_F(VineScreens, TwoDismissCallsHideOnlyTheCurrentDialog)
{
    // QPointer lets the case see which controllers and cards get deleted.
    QPointer<VineViewController> first = openForm();
    QPointer<QWidget> firstCard = JKDialog::current()->card();
    // Opening a second form replaces the current dialog instead of stacking a second one on top of
    // it.
    QPointer<VineViewController> second = openForm();
    QPointer<QWidget> secondCard = JKDialog::current()->card();
    ASSERT_NE(first, second);
    // The second call finds no current dialog and leaves the first card alone.
    JKDialog::dismiss();
    JKDialog::dismiss();
    // The dismissed card is deleted through deferred deletion, so those deletes are run before its
    // pointer is checked.
    testsupport::runDeferredDeletes();
    EXPECT_TRUE(secondCard.isNull());
    // The earlier dialog was replaced, not hidden: it is still on screen.
    ASSERT_FALSE(firstCard.isNull());
    EXPECT_TRUE(userinput::reachable(firstCard));
    EXPECT_EQ(JKDialog::current(), nullptr);
}

} // namespace
