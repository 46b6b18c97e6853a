#pragma once

#include <QColor>
#include <QImage>
#include <QTransform>
#include <QWidget>

namespace ui {

// A view that shows one image in a content mode, with the layer looks the screens use: a
// background colour, rounded corners that may clip, a border, and a transform about the
// view's centre. Main thread only.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    void setBackgroundColor(const QColor &color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool clipsToBounds() const { return m_clips; }
    void setClipsToBounds(bool clips);
    double borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setBorder(double width, const QColor &color);
    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform &transform);

    // Where the image is drawn inside the view for the content mode (before the transform).
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    ContentMode m_mode = ContentMode::ScaleToFill;
    QColor m_background;
    double m_cornerRadius = 0;
    bool m_clips = false;
    double m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    QTransform m_transform;
};

} // namespace ui
