#include "tests/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One running copy of the program working in `folder`, a process of its own (see
// WorkingFolderCopy.cpp): it has emptied the working folder at start-up and written its take.
class RunningCopy {
public:
    RunningCopy(const QString &folder, const QString &name)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("REELHUE_TMPDIR"), folder);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(REELHUE_WORKING_FOLDER_COPY), {name});
    }
    ~RunningCopy()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
        m_process.waitForFinished();
    }

    // The folder it works in, once its take is written.
    QString folder() { return nextLine(); }
    // What its take holds now; the copy ends after telling.
    QString take()
    {
        m_process.write("\n");
        m_process.closeWriteChannel();
        const QString held = nextLine();
        m_process.waitForFinished(30000);
        return held;
    }

private:
    QString nextLine()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) { }
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }

    QProcess m_process;
};

// Every file named `name` under `folder`, at any depth.
QStringList filesNamed(const QString &folder, const QString &name)
{
    QStringList found;
    QDirIterator files(folder, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

// Two copies of the program on one working folder (opening the program twice does this) each
// keep their own files under the same fixed names, and the second one's start-up clears nothing
// of the first one's.
TEST(RunningCopies, EachKeepsItsOwnTakeAndALaterStartClearsOnlyWhatEndedCopiesLeft)
{
    QTemporaryDir root;
    const QString shared = root.filePath(QStringLiteral("work"));
    const QString firstFolder = [&] {
        RunningCopy first(shared, QStringLiteral("first"));
        const QString folder = first.folder();
        RunningCopy second(shared, QStringLiteral("second"));
        const QString secondFolder = second.folder();
        EXPECT_FALSE(folder.isEmpty());
        EXPECT_FALSE(secondFolder.isEmpty());
        EXPECT_NE(folder, secondFolder);
        EXPECT_EQ(first.take(), QStringLiteral("first"));
        EXPECT_EQ(second.take(), QStringLiteral("second"));
        return folder;
    }();

    // Both have ended: the next start clears what they left.
    RunningCopy third(shared, QStringLiteral("third"));
    const QString thirdFolder = third.folder();
    ASSERT_FALSE(thirdFolder.isEmpty());
    EXPECT_EQ(filesNamed(shared, QStringLiteral("output.mov")),
        QStringList{thirdFolder + QStringLiteral("/output.mov")});
    EXPECT_TRUE(thirdFolder == firstFolder || !QFileInfo::exists(firstFolder));
    EXPECT_EQ(third.take(), QStringLiteral("third"));
}

} // namespace
