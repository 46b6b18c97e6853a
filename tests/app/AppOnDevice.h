#pragma once

#include "platform/ui/Device.h"
#include "tests/ScopedEnvironment.h"
#include "tests/tools/MainScreenHost.h"

#include <gtest/gtest.h>
#include <optional>
#include <tuple>

// The four devices the app shows.
inline constexpr const char *kDevices[] = {"phone", "phone-568", "small-phone", "pad"};

// Makes the named device current for the life of the object, then puts back the one before.
class DeviceScope {
public:
    explicit DeviceScope(const char *name)
        : m_before(ui::Device::current())
    {
        ui::Device::setCurrent(*ui::Device::named(QString::fromLatin1(name)));
    }
    ~DeviceScope() { ui::Device::setCurrent(m_before); }
    DeviceScope(const DeviceScope &) = delete;
    DeviceScope &operator=(const DeviceScope &) = delete;

private:
    ui::Device m_before;
};

// The app started on the device named first in the test's parameter (a tuple), with a
// synthetic camera and microphone, all put back afterwards.
template <typename Param> class AppOnDevice : public ::testing::TestWithParam<Param> {
protected:
    AppOnDevice() { host.emplace(); }

    DeviceScope m_device{std::get<0>(this->GetParam())};
    ScopedEnvironment m_microphone{
        "REELHUE_MICROPHONE", QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100")};
    ScopedEnvironment m_camera{
        "REELHUE_CAMERA", QStringLiteral("lavfi:testsrc2=size=320x180:rate=30")};
    std::optional<MainScreenHost> host;
};

// A case's name for a device and what is tried on it, in the characters test names allow.
inline std::string caseName(const char *device, const char *what)
{
    std::string name = std::string(device) + "_" + what;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}
