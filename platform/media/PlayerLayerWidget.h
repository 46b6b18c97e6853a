#pragma once

#include <QPointer>
#include <QWidget>

namespace media {

class Player;

// Shows the pictures of a player, fitted into the widget as its gravity says; what the
// picture does not cover stays transparent. It tells the player the area it shows pictures in
// (its pixel size and gravity) once it is visible, so the player makes them no larger than
// they are shown. Main thread.
class PlayerLayerWidget final : public QWidget {
    Q_OBJECT
public:
    enum class VideoGravity {
        ResizeAspect, // the whole picture, aspect kept
        ResizeAspectFill, // the widget filled, aspect kept, edges cut
        Resize, // stretched to the widget
    };

    explicit PlayerLayerWidget(QWidget *parent = nullptr);
    ~PlayerLayerWidget() override;

    void setPlayer(Player *player);
    Player *player() const { return m_player; }
    void setVideoGravity(VideoGravity gravity);
    VideoGravity videoGravity() const { return m_gravity; }

    // Where a picture of `picture` size lies in a widget of `bounds` size under `gravity`.
    static QRectF videoRect(const QSizeF &picture, const QSizeF &bounds, VideoGravity gravity);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Tells the player the area its pictures are shown in now; nothing while hidden, as a
    // hidden widget's size is not settled until it shows.
    void tellShownArea();

    QPointer<Player> m_player;
    QMetaObject::Connection m_connection;
    VideoGravity m_gravity = VideoGravity::ResizeAspect;
};

} // namespace media
