#pragma once

#include "platform/capture/CaptureSample.h"
#include "platform/capture/CaptureSession.h"
#include "platform/video/FrameConverter.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <mutex>

namespace capture {

// The live picture of a capture session's camera: draws the newest captured picture, turned
// for the orientation of its connection and fitted by its gravity. Pictures arrive on the
// session's reading thread and are only kept there; the drawing happens on the main thread
// when it gets to it, so a busy window shows fewer pictures and never holds up capture.
class VideoPreviewLayer : public QWidget, public CaptureOutput {
    Q_OBJECT
public:
    enum class Gravity { ResizeAspect, ResizeAspectFill };

    explicit VideoPreviewLayer(std::shared_ptr<CaptureSession> session, QWidget *parent = nullptr);
    ~VideoPreviewLayer() override;

    const std::shared_ptr<CaptureSession> &session() const { return m_session; }
    Gravity videoGravity() const { return m_gravity; }
    void setVideoGravity(Gravity gravity);
    // Every capture orientation can be set on the preview's connection.
    bool isOrientationSupported() const { return true; }
    // A capture orientation, 1 to 4 (RecordingWriter.h); pictures are drawn turned as a movie
    // recorded with it shows them. Portrait (1), as captured, until set.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);

    void captureVideo(const VideoSample &sample) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<CaptureSession> m_session;
    Gravity m_gravity = Gravity::ResizeAspect;
    int m_orientation = 1;

    std::mutex m_mutex;
    std::shared_ptr<const video::PixelBuffer> m_newest;
    bool m_updatePending = false;

    video::FrameConverter m_converter;
};

} // namespace capture
