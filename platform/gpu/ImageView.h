#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <memory>

namespace gpu {

class Input;
class ImageViewInput;

// Shows the frames of a chain, fitted into the view with their aspect ratio kept, over a
// background colour. Frames are read back on the processing thread at the view's pixel size (a
// filter run ending in the view renders at that size, anything larger is scaled down on the
// GPU first, so a large frame costs neither a full-size pass nor a full read-back) and posted to
// the main thread; the chain never calls into the view synchronously (the main thread may be
// waiting for that chain). A widget of the main thread.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    ~ImageView() override;

    // The chain end to connect to (`filter->addTarget(view->input())`); it outlives the view
    // safely: frames for a view that is gone are dropped.
    std::shared_ptr<Input> input() const;

    void setBackgroundColor(const QColor &color);
    // The frame shown now; a null image before the first frame and after clear().
    QImage currentImage() const { return m_image; }
    // Drops the frame shown: the background shows until the next frame comes.
    void clear();

signals:
    void frameShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFrame(const QImage &image);

    std::shared_ptr<ImageViewInput> m_input;
    QImage m_image;
    QColor m_background = Qt::black;

    friend class ImageViewInput;
};

} // namespace gpu
