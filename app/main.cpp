#include <QApplication>
#include <QLabel>

// The editor's screens are not built yet: the window says so.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Reelhue: the editor is not built yet."));
    label.resize(375, 667);
    label.setAlignment(Qt::AlignCenter);
    label.show();
    return app.exec();
}
