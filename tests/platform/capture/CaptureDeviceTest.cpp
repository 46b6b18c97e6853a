/*
 * Tests how capture devices are named, found and opened. DeviceLocator::parse splits
 * "format:address" text, and CaptureDevice lists the camera and microphone set by
 * testsupport::useDevices, with the spec text as each device's uniqueID. CaptureDeviceInput opens
 * a device and exposes its source's format. Devices made with withSpec for addresses that do not
 * exist show how configuration and opening fail with an error text.
 */
#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureDeviceInput.h"
#include "platform/capture/DeviceLocator.h"
#include "tests/platform/capture/SyntheticDevices.h"

#include <gtest/gtest.h>

using capture::CaptureDevice;
using capture::DeviceLocator;
using media::MediaType;

namespace {

// The text and what parse should give, nullopt where it gives no locator.
struct SpecCase {
    QString text;
    std::optional<DeviceLocator> spec;
};

} // namespace

TEST(DeviceLocator, ReadsTheFormatAndEverythingAfterTheFirstColonAsTheAddress)
{
    // The split is at the first colon only, so "alsa:hw:1,0" keeps "hw:1,0" as its address; empty
    // text, no colon, an empty format or an empty address give nullopt.
    const SpecCase cases[] = {
        {"lavfi:testsrc2=size=1280x720:rate=30",
            DeviceLocator{"lavfi", "testsrc2=size=1280x720:rate=30"}},
        {"video4linux2:/dev/video0", DeviceLocator{"video4linux2", "/dev/video0"}},
        {"alsa:hw:1,0", DeviceLocator{"alsa", "hw:1,0"}},
        {"", std::nullopt},
        {"lavfi", std::nullopt},
        {":testsrc2", std::nullopt},
        {"pulse:", std::nullopt},
    };
    for (const SpecCase &c : cases)
        EXPECT_EQ(DeviceLocator::parse(c.text), c.spec) << c.text.toStdString();
}

TEST(CaptureDevice, DevicesFromTheEnvironmentTakeThePlaceOfTheMachines)
{
    testsupport::useDevices(testsupport::smallTestPicture(), testsupport::tone());
    // The one camera given through useDevices, at the Back position, with the spec text as its
    // uniqueID.
    const auto cameras = CaptureDevice::devicesWithMediaType(MediaType::Video);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras.front()->position(), CaptureDevice::Position::Back);
    EXPECT_EQ(cameras.front()->uniqueID(), testsupport::smallTestPicture());
    EXPECT_TRUE(cameras.front()->hasMediaType(MediaType::Video));
    const auto microphones = CaptureDevice::devicesWithMediaType(MediaType::Audio);
    ASSERT_EQ(microphones.size(), 1u);
    EXPECT_EQ(microphones.front()->uniqueID(), testsupport::tone());
    // The default microphone is the same shared object as the listed one, since the pointers are
    // compared.
    EXPECT_EQ(CaptureDevice::defaultDeviceWithMediaType(MediaType::Audio), microphones.front());
}

TEST(CaptureDevice, ADeviceWithoutControlsAnswersNotSupportedAndKeepsItsModes)
{
    testsupport::useDevices(testsupport::smallTestPicture(), testsupport::tone());
    const auto camera = CaptureDevice::defaultDeviceWithMediaType(MediaType::Video);
    EXPECT_FALSE(camera->hasTorch());
    EXPECT_FALSE(camera->hasFlash());
    // Off is the only torch mode these devices support.
    EXPECT_TRUE(camera->isTorchModeSupported(CaptureDevice::TorchMode::Off));
    EXPECT_FALSE(camera->isTorchModeSupported(CaptureDevice::TorchMode::On));
    EXPECT_FALSE(camera->isFocusModeSupported(CaptureDevice::FocusMode::ContinuousAutoFocus));
    EXPECT_FALSE(camera->isFocusPointOfInterestSupported());
    // Locking succeeds with a null error pointer; the torch and flash set to On are not taken, and
    // both modes read Off after unlocking.
    ASSERT_TRUE(camera->lockForConfiguration(nullptr));
    camera->setTorchMode(CaptureDevice::TorchMode::On);
    camera->setFlashMode(CaptureDevice::FlashMode::On);
    camera->unlockForConfiguration();
    EXPECT_EQ(camera->torchMode(), CaptureDevice::TorchMode::Off);
    EXPECT_EQ(camera->flashMode(), CaptureDevice::FlashMode::Off);
}

TEST(CaptureDevice, ACameraWhoseNodeIsGoneCannotBeConfigured)
{
    // A video4linux2 path with no node behind it.
    const auto camera = CaptureDevice::withSpec({"video4linux2", "/nonexistent/video9"},
        MediaType::Video, CaptureDevice::Position::Back, "gone");
    QString error;
    EXPECT_FALSE(camera->lockForConfiguration(&error));
    // The error text names the device as no longer connected.
    EXPECT_TRUE(error.contains("no longer connected")) << error.toStdString();
}

TEST(CaptureDeviceInput, OpensSyntheticDevicesWithTheirFormats)
{
    testsupport::useDevices(testsupport::smallTestPicture(), testsupport::tone());
    auto camera = capture::CaptureDeviceInput::deviceInputWithDevice(
        CaptureDevice::defaultDeviceWithMediaType(MediaType::Video));
    ASSERT_NE(camera, nullptr);
    // The synthetic camera opens at 160x120 with frames of 1/30 s, and the microphone at 44100.
    EXPECT_EQ(camera->source().videoFormat().width, 160);
    EXPECT_EQ(camera->source().videoFormat().height, 120);
    EXPECT_EQ(camera->source().videoFormat().frameDuration, core::MediaTime(1, 30));
    auto microphone = capture::CaptureDeviceInput::deviceInputWithDevice(
        CaptureDevice::defaultDeviceWithMediaType(MediaType::Audio));
    ASSERT_NE(microphone, nullptr);
    EXPECT_EQ(microphone->source().sampleRate(), 44100);
}

TEST(CaptureDeviceInput, IsNotMadeForASpecThatNamesNoUsableDevice)
{
    // An unknown generator, an unknown format, a missing node and a sound source asked for as a
    // camera.
    const DeviceLocator specs[] = {
        {"lavfi", "nosuchgenerator=size=64x64"}, {"nosuchformat", "anything"},
        {"video4linux2", "/nonexistent/video9"},
        {"lavfi", "sine=frequency=440"}, // sound, asked for as a camera
    };
    for (const DeviceLocator &spec : specs) {
        QString error;
        auto input = capture::CaptureDeviceInput::deviceInputWithDevice(
            CaptureDevice::withSpec(spec, MediaType::Video, CaptureDevice::Position::Back, "x"),
            &error);
        // Each of these gives a null input and a non-empty error.
        EXPECT_EQ(input, nullptr) << spec.url.toStdString();
        EXPECT_FALSE(error.isEmpty()) << spec.url.toStdString();
    }
}
