/*
 * Tests how capture permission is worked out from device open results.
 * authorizationStatusForOpenError maps an errno to a status, or to none when the error says
 * nothing about permission. recordOpenResult feeds in a result for a media type, and
 * authorizationStatusForMediaType reads the status that stands for that type. Opening a device
 * through CaptureDeviceInput counts as a result too.
 */
#include "platform/capture/Authorization.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureDeviceInput.h"
#include "tests/platform/capture/SyntheticDevices.h"

#include <cerrno>
#include <gtest/gtest.h>

using capture::AuthorizationStatus;
using media::MediaType;

namespace {

// An errno and the status it maps to, nullopt where it maps to none.
struct OpenCase {
    int error;
    std::optional<AuthorizationStatus> status;
};

// Starts from a process that has opened no device: earlier tests of the program opened some.
class AuthorizationFromStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::useDevices(testsupport::smallTestPicture(), testsupport::tone());
        // Devices are set first and the remembered results forgotten after, so opens from earlier
        // tests in the process do not count.
        capture::forgetOpenResults();
    }
};

} // namespace

TEST(Authorization, OpenErrorsTellOnlyWhatTheySayAboutPermission)
{
    // 0 authorizes and EACCES or EPERM deny; the missing, busy and failing device errors give no
    // status.
    const OpenCase cases[] = {
        {0, AuthorizationStatus::Authorized},
        {EACCES, AuthorizationStatus::Denied},
        {EPERM, AuthorizationStatus::Denied},
        {ENOENT, std::nullopt},
        {ENODEV, std::nullopt},
        {EBUSY, std::nullopt},
        {EIO, std::nullopt},
    };
    for (const OpenCase &c : cases)
        EXPECT_EQ(capture::authorizationStatusForOpenError(c.error), c.status) << c.error;
}

TEST_F(AuthorizationFromStart, AKindNeverOpenedIsNotDeterminedAndOpeningAuthorizesOnlyThatKind)
{
    EXPECT_EQ(capture::authorizationStatusForMediaType(MediaType::Video),
        AuthorizationStatus::NotDetermined);
    auto input = capture::CaptureDeviceInput::deviceInputWithDevice(
        capture::CaptureDevice::defaultDeviceWithMediaType(MediaType::Video));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(capture::authorizationStatusForMediaType(MediaType::Video),
        AuthorizationStatus::Authorized);
    // Opening the camera leaves the microphone undetermined, since the status is kept per media
    // type.
    EXPECT_EQ(capture::authorizationStatusForMediaType(MediaType::Audio),
        AuthorizationStatus::NotDetermined);
}

TEST_F(AuthorizationFromStart, ARefusalStaysUntilAnOpenSucceedsAndOtherFailuresChangeNothing)
{
    capture::recordOpenResult(MediaType::Audio, EACCES);
    EXPECT_EQ(
        capture::authorizationStatusForMediaType(MediaType::Audio), AuthorizationStatus::Denied);
    // EBUSY maps to no status, so the Denied from EACCES stays.
    capture::recordOpenResult(MediaType::Audio, EBUSY);
    EXPECT_EQ(
        capture::authorizationStatusForMediaType(MediaType::Audio), AuthorizationStatus::Denied);
    EXPECT_EQ(capture::authorizationStatusForMediaType(MediaType::Video),
        AuthorizationStatus::NotDetermined);

    // A successful open replaces the earlier refusal with Authorized.
    auto input = capture::CaptureDeviceInput::deviceInputWithDevice(
        capture::CaptureDevice::defaultDeviceWithMediaType(MediaType::Audio));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(capture::authorizationStatusForMediaType(MediaType::Audio),
        AuthorizationStatus::Authorized);
}
