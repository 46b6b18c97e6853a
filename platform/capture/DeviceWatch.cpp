/*
 * Keeps a map from node path to capture device for a folder laid out like /dev. The map is rebuilt
 * by a full scan whenever the folder or its snd subfolder changes. Devices whose paths left the
 * map are reported as disconnected, and devices whose paths are new are reported as connected.
 */
#include "platform/capture/DeviceWatch.h"

#include <QDir>
#include <QRegularExpression>

namespace capture {

DeviceWatch &DeviceWatch::shared()
{
    // The watch is made on first use and is never deleted, so it outlives every connection to its
    // signals.
    static DeviceWatch *watch = new DeviceWatch(QStringLiteral("/dev"));
    return *watch;
}

DeviceWatch::DeviceWatch(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    m_devices = scan();
    m_watcher.addPath(m_folder);
    // ALSA nodes live in snd rather than in the folder itself, so snd is watched too when it
    // exists. rescan adds it later if it appears.
    const QString sound = QDir(m_folder).filePath(QStringLiteral("snd"));
    if (QFileInfo(sound).isDir())
        m_watcher.addPath(sound);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DeviceWatch::rescan);
}

QHash<QString, std::shared_ptr<CaptureDevice>> DeviceWatch::scan() const
{
    QHash<QString, std::shared_ptr<CaptureDevice>> devices;
    static const QRegularExpression camera(QStringLiteral("^video\\d+$"));
    static const QRegularExpression microphone(QStringLiteral("^pcmC(\\d+)D(\\d+)c$"));
    const QDir folder(m_folder);
    // Device nodes are not regular files, so QDir::System is needed to list them. Only names like
    // video0 count as cameras.
    for (const QString &name : folder.entryList(QDir::System | QDir::Files)) {
        if (!camera.match(name).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        devices.insert(path,
            CaptureDevice::withSpec({QStringLiteral("video4linux2"), path}, media::MediaType::Video,
                CaptureDevice::Position::Unspecified, name));
    }
    const QDir sound(folder.filePath(QStringLiteral("snd")));
    for (const QString &name : sound.entryList(QDir::System | QDir::Files)) {
        const auto match = microphone.match(name);
        if (!match.hasMatch())
            continue;
        // The card and device numbers become the ALSA address, so pcmC1D0c yields hw:1,0. That
        // address also serves as the device's name.
        const QString address
            = QStringLiteral("hw:%1,%2").arg(match.captured(1), match.captured(2));
        devices.insert(sound.filePath(name),
            CaptureDevice::withSpec({QStringLiteral("alsa"), address}, media::MediaType::Audio,
                CaptureDevice::Position::Unspecified, address));
    }
    return devices;
}

void DeviceWatch::rescan()
{
    const auto now = scan();
    const auto before = m_devices;
    m_devices = now;
    const QString sound = QDir(m_folder).filePath(QStringLiteral("snd"));
    // When snd appears after construction, the watcher starts watching it here so that later
    // changes inside it are seen.
    if (QFileInfo(sound).isDir() && !m_watcher.directories().contains(sound))
        m_watcher.addPath(sound);
    // Devices are compared by node path only, so a node that is replaced under the same path
    // between scans is reported neither as gone nor as new. m_devices already holds the new map
    // when the signals go out, and disconnections are emitted before connections.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!now.contains(it.key()))
            emit deviceWasDisconnected(it.value());
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!before.contains(it.key()))
            emit deviceWasConnected(it.value());
}

} // namespace capture

#include "moc_DeviceWatch.cpp"
