#pragma once

#include "platform/ui/HorizontalPicker.h"
#include "platform/ui/ViewController.h"

#include <QString>

#include <functional>
#include <memory>

namespace ui {
class Button;
class Control;
class TextField;
} // namespace ui

// The Vine post form: user name, password, caption and channel, with Cancel and Post. Post
// saves the log-in, closes the form and posts the video on a background queue while the upload
// panel shows the progress; a failure is reported with an alert that offers to try again. The
// presenter sets the two paths and shows the form in a JKDialog. Main thread only.
class VineViewController : public ui::ViewController,
                           public ui::HorizontalPickerDelegate,
                           public std::enable_shared_from_this<VineViewController> {
    Q_OBJECT
public:
    // A form from its layout, shared by its dialog and any post it started.
    static std::shared_ptr<VineViewController> create();

    QString mp4path;
    QString jpgpath;
    ui::HorizontalPicker *pickview = nullptr;
    ui::TextField *txtUser = nullptr;
    ui::TextField *txtPasswd = nullptr;
    ui::TextField *txtCaption = nullptr;
    ui::Button *btn1 = nullptr;
    ui::Button *btn2 = nullptr;
    int curchl = 0;

    void fingerTapped();
    bool textFieldShouldReturn(ui::TextField *field);
    void oncancel();
    void onpost();
    void postfile();

    // HorizontalPickerDelegate: the channels, the chosen one kept in curchl.
    int numberOfItemsInPicker(ui::HorizontalPicker *picker) override;
    QString pickerTitleForItem(ui::HorizontalPicker *picker, int item) override;
    QSizeF pickerMarginForItem(ui::HorizontalPicker *picker, int item) override;
    void pickerDidSelectItem(ui::HorizontalPicker *picker, int item) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    VineViewController() = default;
    // Keeps the user name the field holds, and the password when it is typed and differs from
    // the one kept; says once when the password cannot be kept.
    void storeLogIn();
    void postFinished(int result);
    void offerRetry(const QString &message, std::function<void()> retry);

    // The password the keyring (or an older version's settings) gave this form.
    QString m_keptPassword;
};

// Shows the post form for a finished video and its poster in a new dialog.
void presentVinePostForm(const QString &mp4path, const QString &jpgpath);
