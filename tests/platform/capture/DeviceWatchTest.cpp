/*
 * Tests DeviceWatch on a temporary folder that stands for the device directory. Creating and
 * removing files in it has to raise deviceWasConnected and deviceWasDisconnected with devices
 * named "video4linux2:<path>" for video nodes and "alsa:hw:<card>,<device>" for capture nodes
 * under snd. The test runs the event loop until each signal arrives.
 */
#include "platform/capture/DeviceWatch.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool touch(const QString &path)
{
    QFile file(path);
    // Creates an empty file, or truncates one already there; true when it could be opened.
    return file.open(QIODevice::WriteOnly);
}

} // namespace

TEST(DeviceWatch, ReportsCameraAndMicrophoneNodesThatComeAndGo)
{
    QTemporaryDir dev;
    const QDir folder(dev.path());
    ASSERT_TRUE(touch(folder.filePath("video0")));
    // video0 exists before the watch starts, so it is never reported as connected, only its later
    // removal.
    capture::DeviceWatch watch(dev.path());
    QStringList connected, disconnected;
    QObject::connect(&watch, &capture::DeviceWatch::deviceWasConnected,
        [&](const std::shared_ptr<capture::CaptureDevice> &device) {
            connected << device->uniqueID();
            EXPECT_EQ(device->mediaType(),
                device->spec().format == "alsa" ? media::MediaType::Audio
                                                : media::MediaType::Video);
        });
    QObject::connect(&watch, &capture::DeviceWatch::deviceWasDisconnected,
        [&](const std::shared_ptr<capture::CaptureDevice> &device) {
            disconnected << device->uniqueID();
        });

    // Nodes that are no capture devices are passed over.
    ASSERT_TRUE(touch(folder.filePath("tty7")));
    ASSERT_TRUE(touch(folder.filePath("video3")));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !connected.isEmpty(); }));
    // Only video3 is reported, so tty7 was skipped.
    EXPECT_EQ(connected, QStringList{"video4linux2:" + folder.filePath("video3")});

    ASSERT_TRUE(folder.mkdir("snd"));
    ASSERT_TRUE(touch(folder.filePath("snd/pcmC1D0p"))); // playback: no microphone
    // The trailing c marks a capture node; card 1, device 0 becomes "hw:1,0".
    ASSERT_TRUE(touch(folder.filePath("snd/pcmC1D0c")));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return connected.size() == 2; }));
    EXPECT_EQ(connected.last(), "alsa:hw:1,0");

    ASSERT_TRUE(QFile::remove(folder.filePath("video0")));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !disconnected.isEmpty(); }));
    EXPECT_EQ(disconnected, QStringList{"video4linux2:" + folder.filePath("video0")});
    // The removal added no connection, so the count is still the two from before.
    EXPECT_EQ(connected.size(), 2);
}
