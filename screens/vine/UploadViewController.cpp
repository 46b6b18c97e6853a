/*
 * Builds the upload panel's bar and Cancel button. Once the panel is loaded, it points the
 * file-wide progress target at its bar and registers a listener that forwards each fraction
 * through the main queue. Cancel asks the client to stop the post.
 */
#include "screens/vine/UploadViewController.h"

#include "screens/vine/VineClient.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/LabelledProgressBar.h"
#include "platform/ui/Palette.h"

#include <QPointer>

namespace {

constexpr QSize kPanelSize(260, 110);

// The bar of the panel loaded last; it goes away with its panel.
QPointer<ui::LabelledProgressBar> g_progressBar;

// Called on the posting thread for each fraction.
void showUploadProgress(float fraction)
{
    // Widgets are touched only on the main queue. The guarded pointer is read there, when the job
    // runs, so a panel closed in the meantime is skipped.
    core::mainQueue().async([fraction] {
        if (g_progressBar)
            g_progressBar->setProgress(fraction);
    });
}

} // namespace

std::shared_ptr<UploadViewController> UploadViewController::create()
{
    // The deleter defers destruction to the event loop. This way, releasing the last reference
    // inside one of the panel's own slots does not delete the panel while that slot is running.
    return std::shared_ptr<UploadViewController>(
        new UploadViewController, [](UploadViewController *panel) { panel->deleteLater(); });
}

void UploadViewController::loadView()
{
    auto *view = new QWidget;
    view->resize(kPanelSize);
    procview = new ui::LabelledProgressBar(view);
    procview->setGeometry(20, 20, 220, 30);
    btn1 = new ui::Button(view);
    btn1->setGeometry(70, 62, 120, 34);
    btn1->setTitle(QStringLiteral("Cancel"));
    btn1->setTitleColor(Qt::white);
    btn1->setBackgroundColor(ui::palette::grey(0.6));
    connect(btn1, &ui::Button::clicked, this, &UploadViewController::oncancel);
    setView(view);
}

void UploadViewController::viewDidLoad()
{
    procview->setText(QStringLiteral("Uploading..."));
    procview->setProgress(0);
    procview->setTrackColor(Qt::white);
    procview->setFillColor(ui::palette::darkGreen());
    btn1->setCornerRadius(3);
    // A panel loaded later takes over the progress reports from an earlier one.
    g_progressBar = procview;
    vineSetProgressCallback(showUploadProgress);
}

void UploadViewController::oncancel()
{
    vineCancel();
}

#include "moc_UploadViewController.cpp"
