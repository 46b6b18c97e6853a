#pragma once

#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/StaticTableViewController.h"

// The settings screen: the export quality (stored in the user default "dim1", read by the main
// screen at each share) and three rows to rate the app, share its store page and send feedback
// by mail. It reports nothing back to its owner. Main thread only.
class SetViewController : public ui::StaticTableViewController {
    Q_OBJECT
public:
    // Where feedback mail goes.
    static const QString kFeedbackAddress;

    explicit SetViewController(QObject *parent = nullptr);

    // 1 once the screen presented its feedback composer: only then are results told.
    int nm() const { return m_nm; }

    // Marks quality row q (0 High, 1 Medium, 2 Low) and stores q under "dim1" at once.
    void setSel(int q);
    void alertWithTitle_msg(const QString &title, const QString &msg);
    void mailComposeController_didFinishWithResult_error(ui::MailComposeViewController *controller,
        ui::MailComposeViewController::Result result, const QString &error);

    // The feedback mail's body: product, version, machine and operating system.
    static QString feedbackBody();

protected:
    void viewDidLoad() override;

private:
    void rateApp();
    void shareApp();
    void sendFeedback();

    int m_nm = 0;
};
