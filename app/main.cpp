#include "app/AppFactories.h"
#include "editor/AppDelegate.h"
#include "platform/ui/Device.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reelhue"));
    QApplication::setApplicationVersion(AppDelegate::kVersion);
    ui::Device::setCurrent(ui::Device::fromArguments(QApplication::arguments()));
    AppDelegate delegate(appFactories());
    delegate.application_didFinishLaunchingWithOptions(&application, {});
    return QApplication::exec();
}
