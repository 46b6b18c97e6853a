// A stand-in for one running copy of the program, started by the working-folder tests as a
// process of its own. It empties the working folder as the program does at start-up, writes a
// take under the camera's fixed name "output.mov" holding the name it was given, and prints the
// folder it works in. Then it waits: at a line on its input it prints what its take holds then
// ("<missing>" when it is gone) and ends.

#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    core::emptyTemporaryDirectory();
    const QString folder = core::temporaryDirectory();
    if (folder.isEmpty())
        return 1;
    QFile take(QDir(folder).filePath(QStringLiteral("output.mov")));
    if (!take.open(QIODevice::WriteOnly) || take.write(argv[1]) < 0)
        return 1;
    take.close();
    std::printf("%s\n", QFile::encodeName(folder).constData());
    std::fflush(stdout);

    std::string line;
    std::getline(std::cin, line);
    const QByteArray held = take.open(QIODevice::ReadOnly) ? take.readAll() : "<missing>";
    std::printf("%s\n", held.constData());
    return 0;
}
