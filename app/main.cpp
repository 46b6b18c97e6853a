#include "app/AppFactories.h"
#include "editor/AppDelegate.h"
#include "platform/core/ProcessEnd.h"
#include "platform/ui/Device.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reelhue"));
    QApplication::setApplicationVersion(AppDelegate::kVersion);
    ui::Device::setCurrent(ui::Device::fromArguments(QApplication::arguments()));
    int status = 0;
    {
        AppDelegate delegate(appFactories());
        delegate.application_didFinishLaunchingWithOptions(&application, {});
        // Ends when the window is closed; exports still running are cancelled and joined then.
        status = QApplication::exec();
    }
    // The window took its screens, players and camera with it. The workers left end before
    // the process destroys its static objects, which they may reach.
    core::endWorkers();
    return status;
}
