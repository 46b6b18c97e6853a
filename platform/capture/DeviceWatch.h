#pragma once

#include "platform/capture/CaptureDevice.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <memory>

namespace capture {

// Tells when capture devices come and go, by watching a device folder: V4L2 camera nodes
// ("video<N>") and ALSA capture nodes ("snd/pcmC<card>D<device>c"). Main thread.
class DeviceWatch : public QObject {
    Q_OBJECT
public:
    // The watch over the machine's /dev.
    static DeviceWatch &shared();
    // A watch over another folder laid out like /dev.
    explicit DeviceWatch(const QString &folder, QObject *parent = nullptr);

signals:
    void deviceWasConnected(std::shared_ptr<capture::CaptureDevice> device);
    void deviceWasDisconnected(std::shared_ptr<capture::CaptureDevice> device);

private:
    // The capture nodes present now, by path.
    QHash<QString, std::shared_ptr<CaptureDevice>> scan() const;
    void rescan();

    QString m_folder;
    QFileSystemWatcher m_watcher;
    QHash<QString, std::shared_ptr<CaptureDevice>> m_devices;
};

} // namespace capture
