#pragma once

#include "editor/SubEventDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "screens/trim/TrimViewController.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace trimtest {

// Video clips of chosen lengths, small and without sound, made once by the ffmpeg command.
QString videoOfSeconds(double seconds);

// Waits until the control's thumbnail job has ended and its last pictures are placed.
template <typename Control> bool thumbnailsDone(const Control &control)
{
    const bool done
        = testsupport::runEventsUntil([&] { return control.jobsRunning() == 0; }, 60000);
    QCoreApplication::sendPostedEvents(); // the pictures the job sent before it ended
    return done;
}

// What a trim screen reported: one entry per call.
struct Report {
    QObject *sender = nullptr;
    int index = -1;
    float st = 0;
    float et = 0;
    int mode = -1;
};

// The trim screen opened as the main screen opens it: a phone window showing a presenting
// screen, which presents the trim screen as the root of a navigation controller with the dark
// bar. The host is the screen's delegate and records what it reports.
class TrimScreenHost : public SubEventDelegate {
public:
    // `configure` runs on the new screen before its view loads (to set presets or artwork).
    explicit TrimScreenHost(std::shared_ptr<media::Asset> asset,
        const std::function<void(TrimViewController &)> &configure = {});
    ~TrimScreenHost() override;

    TrimViewController *screen() const { return m_screen; }
    ui::NavigationController *navigation() const { return m_navigation; }
    ui::PhoneWindow *window() const { return m_window.get(); }
    const std::vector<Report> &reports() const { return m_reports; }
    // True once the presented navigation controller is gone again.
    bool dismissed();
    // Waits until both scrubbers have placed their thumbnails and the player shows a frame.
    bool settled();

    void subevent_index(const QVariant &sender, int index) override;

private:
    std::unique_ptr<ui::PhoneWindow> m_window;
    QPointer<ui::ViewController> m_presenter;
    QPointer<ui::NavigationController> m_navigation;
    QPointer<TrimViewController> m_screen;
    std::vector<Report> m_reports;
};

} // namespace trimtest
