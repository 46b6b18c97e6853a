/*
 * Answers which camera controls a V4L2 device node offers and switches its torch and auto-focus.
 * Each call opens the node through a scoped Node, makes its ioctl calls and closes it on return,
 * so no descriptor is shared between calls and they may come in any order.
 */
#include "platform/capture/V4l2Controls.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace capture::v4l2 {

namespace {

// A node opened for control calls, closed when it goes out of scope.
class Node {
public:
    // A failed open leaves m_fd negative, which isOpen reports and the destructor skips.
    explicit Node(const QString &path)
        : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~Node()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    bool hasControl(uint32_t id) const
    {
        v4l2_queryctrl query{};
        query.id = id;
        // A control that the driver lists but flags as disabled counts as absent.
        return ::ioctl(m_fd, VIDIOC_QUERYCTRL, &query) == 0
            && !(query.flags & V4L2_CTRL_FLAG_DISABLED);
    }
    bool hasMenuItem(uint32_t id, uint32_t index) const
    {
        v4l2_querymenu menu{};
        menu.id = id;
        menu.index = index;
        return ::ioctl(m_fd, VIDIOC_QUERYMENU, &menu) == 0;
    }
    bool set(uint32_t id, int32_t value) const
    {
        v4l2_control control{};
        control.id = id;
        control.value = value;
        return ::ioctl(m_fd, VIDIOC_S_CTRL, &control) == 0;
    }

private:
    int m_fd;
};

} // namespace

Controls queryControls(const QString &node)
{
    Node device(node);
    Controls controls;
    if (!device.isOpen())
        return controls;
    // Torch and flash are menu items of the one flash LED mode control, so their items are looked
    // up only when that control exists; otherwise both stay false.
    if (device.hasControl(V4L2_CID_FLASH_LED_MODE)) {
        controls.torch = device.hasMenuItem(V4L2_CID_FLASH_LED_MODE, V4L2_FLASH_LED_MODE_TORCH);
        controls.flash = device.hasMenuItem(V4L2_CID_FLASH_LED_MODE, V4L2_FLASH_LED_MODE_FLASH);
    }
    controls.continuousAutoFocus = device.hasControl(V4L2_CID_FOCUS_AUTO);
    return controls;
}

bool setTorch(const QString &node, bool on)
{
    Node device(node);
    return device.isOpen()
        && device.set(
            V4L2_CID_FLASH_LED_MODE, on ? V4L2_FLASH_LED_MODE_TORCH : V4L2_FLASH_LED_MODE_NONE);
}

bool setContinuousAutoFocus(const QString &node, bool on)
{
    Node device(node);
    return device.isOpen() && device.set(V4L2_CID_FOCUS_AUTO, on ? 1 : 0);
}

} // namespace capture::v4l2
