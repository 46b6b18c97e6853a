#include "editor/ProgressHUD.h"

#include "platform/ui/HudView.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

ui::HudView *ProgressHUD::sharedHUD()
{
    // Widgets live on the main thread; a call from elsewhere is answered there, so the one
    // HUD is also made there, once.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        ui::HudView *answer = nullptr;
        QMetaObject::invokeMethod(
            app, [&answer] { answer = sharedHUD(); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    static QPointer<ui::HudView> hud;
    if (!hud)
        hud = new ui::HudView;
    return hud;
}

void ProgressHUD::ssView(QWidget *host)
{
    ui::HudView *hud = sharedHUD();
    hud->setParent(host);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setGeometry(host->rect());
}
