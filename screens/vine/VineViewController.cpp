/*
 * Builds and runs the Vine post form. loadView lays out the fields, the channel picker and the
 * buttons, and viewDidLoad fills in the picker and the stored user name and password. Post stores
 * the log-in, closes the form and hands copies of the field texts to vinePostVideo on the global
 * queue. The result comes back on the main queue to postFinished. Each post holds a shared pointer
 * to the form, so the form outlives its dialog until the post and any retry alert are done.
 */
#include "screens/vine/VineViewController.h"

#include "screens/vine/JKDialog.h"
#include "screens/vine/UploadViewController.h"
#include "screens/vine/VineClient.h"
#include "screens/vine/VineCredentials.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/HorizontalPicker.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextField.h"

#include <QLabel>

namespace {

constexpr QSize kFormSize(300, 280);
constexpr double kButtonCornerRadius = 3;

ui::TextField *addField(QWidget *view, int y, const QString &placeholder)
{
    auto *field = new ui::TextField(view);
    field->setGeometry(20, y, 260, 34);
    field->setPlaceholder(placeholder);
    return field;
}

ui::Button *addButton(QWidget *view, int x, const QString &title, const QColor &background)
{
    auto *button = new ui::Button(view);
    button->setGeometry(x, 222, 120, 38);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(background);
    return button;
}

} // namespace

// The constructor is private, so every form is made here and owned by a shared pointer, which
// shared_from_this in postfile and postFinished relies on.
std::shared_ptr<VineViewController> VineViewController::create()
{
    // Deleted through the event loop: the last reference may go in one of its own slots.
    return std::shared_ptr<VineViewController>(
        new VineViewController, [](VineViewController *form) { form->deleteLater(); });
}

void VineViewController::loadView()
{
    // A tap on the background (anything but a field, the picker or a button) ends editing.
    auto *view = new ui::Control;
    view->resize(kFormSize);
    connect(view, &ui::Control::touchUpInside, this, &VineViewController::fingerTapped);

    auto *title = new QLabel(QStringLiteral("Vine"), view);
    title->setGeometry(20, 8, 260, 26);
    title->setAlignment(Qt::AlignCenter);
    // Clicks pass through the title to the background control, so a tap on it also ends editing.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);

    // Fields 34 points high sit at 42, 84 and 126, leaving 8 points between them; the picker
    // follows at 172 and the buttons at 222.
    txtUser = addField(view, 42, QStringLiteral("User name"));
    txtPasswd = addField(view, 84, QStringLiteral("Password"));
    txtPasswd->setSecureTextEntry(true);
    txtCaption = addField(view, 126, QStringLiteral("Caption"));
    // Return in any field ends its editing through textFieldShouldReturn.
    for (ui::TextField *field : {txtUser, txtPasswd, txtCaption})
        field->setShouldReturn([this](ui::TextField *f) { return textFieldShouldReturn(f); });

    pickview = new ui::HorizontalPicker(view);
    pickview->setGeometry(0, 172, kFormSize.width(), 36);

    // Cancel at x 20 and Post at x 160, each 120 wide, leave 20 points between them and at each
    // side of the 300-point form.
    btn1 = addButton(view, 20, QStringLiteral("Cancel"), ui::palette::grey(0.6));
    btn2 = addButton(view, 160, QStringLiteral("Post"), ui::palette::darkGreen());
    connect(btn1, &ui::Button::clicked, this, &VineViewController::oncancel);
    connect(btn2, &ui::Button::clicked, this, &VineViewController::onpost);
    setView(view);
}

void VineViewController::viewDidLoad()
{
    // The delegate is set before reloadData, which asks it for the channel count and titles.
    // curchl is then selected, and a form made for a retry already carries the failed form's
    // channel there.
    pickview->setDelegate(this);
    pickview->reloadData();
    pickview->selectItem(curchl, false);
    pickview->setHighlightedTextColor(ui::palette::darkGreen());
    btn1->setCornerRadius(kButtonCornerRadius);
    btn2->setCornerRadius(kButtonCornerRadius);

    // The user name comes at once; the password comes later from the keyring, and m_keptPassword
    // keeps it for storeLogIn.
    txtUser->setText(storedVineUser());
    readStoredVinePassword(this, [this](const QString &password) {
        m_keptPassword = password;
        // The keyring may answer after the user started typing: keep what they typed.
        if (txtPasswd->text().isEmpty())
            txtPasswd->setText(password);
    });
}

int VineViewController::numberOfItemsInPicker(ui::HorizontalPicker *)
{
    return vineChannelCount();
}

QString VineViewController::pickerTitleForItem(ui::HorizontalPicker *, int item)
{
    return QString::fromUtf8(vineChannelName(item));
}

QSizeF VineViewController::pickerMarginForItem(ui::HorizontalPicker *, int)
{
    return {30, 5};
}

void VineViewController::pickerDidSelectItem(ui::HorizontalPicker *, int item)
{
    curchl = item;
}

void VineViewController::fingerTapped()
{
    ui::endEditing(view());
}

bool VineViewController::textFieldShouldReturn(ui::TextField *field)
{
    field->resignFirstResponder();
    return true;
}

void VineViewController::oncancel()
{
    JKDialog::dismiss();
    // Cancel still keeps what was typed into the log-in fields.
    storeLogIn();
}

void VineViewController::onpost()
{
    // The log-in is stored from the fields before the form closes; postfile then reads the same
    // fields, which still exist because the shared pointer keeps the form alive.
    storeLogIn();
    JKDialog::dismiss();
    postfile();
}

void VineViewController::storeLogIn()
{
    // The callback runs only when the password cannot be kept.
    storeVineCredentials(txtUser->text(), txtPasswd->text(), m_keptPassword, [] {
        ui::AlertView::showMessage(QStringLiteral("Vine"),
            QStringLiteral("Your password could not be kept in a keyring on this computer. It "
                           "will be asked again next time."),
            QStringLiteral("OK"));
    });
}

void VineViewController::postfile()
{
    // Any progress callback left from an earlier post is cleared before the upload panel is shown.
    vineSetProgressCallback(nullptr);
    (new JKDialog(UploadViewController::create()))->show();

    // The texts are read here, on the main thread, where the fields live.
    const std::string user = txtUser->text().toStdString();
    const std::string password = txtPasswd->text().toStdString();
    const std::string caption = txtCaption->text().toStdString();
    const std::string video = mp4path.toStdString();
    const std::string poster = jpgpath.toStdString();
    // The shared pointer captured in both lambdas keeps the form alive until postFinished has run
    // on the main queue, even after its dialog is gone.
    std::shared_ptr<VineViewController> self = shared_from_this();
    const int channel = curchl;
    core::globalQueue().async([self, user, password, caption, video, poster, channel] {
        const int result = vinePostVideo(user.c_str(), password.c_str(), caption.c_str(),
            video.c_str(), poster.c_str(), channel);
        core::mainQueue().async([self, result] { self->postFinished(result); });
    });
}

void VineViewController::postFinished(int result)
{
    JKDialog::dismiss();
    // JKDialog::dismiss runs on every result; success and a user cancel then end quietly, with
    // vineIsCancelled reading the flag the post left.
    if (result == kVinePosted || vineIsCancelled())
        return;
    std::shared_ptr<VineViewController> self = shared_from_this();
    // An unusable log-in opens a fresh form with the same video, poster and channel, so the
    // credentials can be changed.
    if (result == kVineLoginUnusable) {
        offerRetry(QStringLiteral("Login to vine failed."), [self] {
            std::shared_ptr<VineViewController> form = create();
            form->jpgpath = self->jpgpath;
            form->mp4path = self->mp4path;
            form->curchl = self->curchl;
            (new JKDialog(form))->show();
        });
        return;
    }
    // Any other failure retries with this same form, and postfile reads its fields again.
    offerRetry(QStringLiteral("Post to vine failed."), [self] { self->postfile(); });
}

void VineViewController::offerRetry(const QString &message, std::function<void()> retry)
{
    // The Cancel button gets no action, so it only closes the alert; retry runs only from Retry.
    auto *alert = new ui::AlertView(QString(), message);
    alert->addButton(QStringLiteral("Cancel"));
    alert->addButton(QStringLiteral("Retry"), std::move(retry));
    alert->show();
}

void presentVinePostForm(const QString &mp4path, const QString &jpgpath)
{
    // The paths are set before the dialog is shown, so the form holds them by the time a post
    // starts.
    std::shared_ptr<VineViewController> form = VineViewController::create();
    form->mp4path = mp4path;
    form->jpgpath = jpgpath;
    (new JKDialog(form))->show();
}

#include "moc_VineViewController.cpp"
