#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The icons of the cross-promotion apps as the banner draws them: each decoded once, on the
// global queue, and kept at the size it is drawn, so showing it again decodes nothing and the
// main thread never waits for a picture. Main thread only.
class HouseAdIcons : public QObject {
public:
    // `drawnSize`: the pixels the banner draws an icon into.
    explicit HouseAdIcons(QSize drawnSize, QObject *parent = nullptr);

    // The icon of base name `name`: the picture at the drawn size, or a null image when it is
    // missing, broken or too large; nothing while it is being decoded (asking starts that).
    std::optional<QImage> icon(const QString &name);
    // Starts decoding the icons among `names` not known yet and runs `ready` once every one of
    // them is known: at once when they already are, else later on the main thread.
    void whenReady(const QStringList &names, std::function<void()> ready);

private:
    void decode(const QString &name);
    void decoded(const QString &name, const QImage &icon);
    bool known(const QStringList &names) const;

    struct Waiter {
        QStringList names;
        std::function<void()> ready;
    };

    QSize m_drawnSize;
    QHash<QString, QImage> m_icons;
    QSet<QString> m_decoding;
    std::vector<Waiter> m_waiters;
};
