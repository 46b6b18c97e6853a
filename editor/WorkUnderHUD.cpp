#include "editor/WorkUnderHUD.h"

#include "editor/ProgressHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/ui/HudView.h"

#include <QPointer>
#include <QWidget>

namespace {

// Where the work goes; null for the global queue.
core::DispatchQueue *workQueue = nullptr;
// How many works started here have not yet ended: the HUD stays until the last one has.
int running = 0;

} // namespace

void runWorkUnderHUD(QWidget *host, std::function<void()> work, std::function<void()> done)
{
    ++running;
    ui::HudView *hud = ProgressHUD::sharedHUD();
    ProgressHUD::ssView(host);
    hud->setMode(ui::HudView::Mode::Indeterminate);
    hud->setLabelText(core::localizedString(QStringLiteral("Loading...")));
    hud->setDetailsLabelText({});
    hud->show(true);
    QPointer<QWidget> shown(host);
    core::DispatchQueue &queue = workQueue ? *workQueue : core::globalQueue();
    queue.async([shown, work = std::move(work), done = std::move(done)] {
        work();
        core::mainQueue().async([shown, done] {
            if (--running == 0 && shown)
                ProgressHUD::sharedHUD()->hide(true);
            if (shown)
                done();
        });
    });
}

void setWorkUnderHUDQueue(core::DispatchQueue *queue)
{
    workQueue = queue;
}
