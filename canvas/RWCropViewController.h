#pragma once

#include "canvas/ResizeDelegate.h"
#include "editor/QKBarDelegate.h"
#include "editor/UIImage.h"
#include "platform/core/Geometry.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class QKTabBar;
class RWCropView;
class RWCropViewControllerDelegate;
class ResizeViewController;

namespace ui {
class Toolbar;
}

// The photo crop screen: the crop surface under a navigation title, a bottom toolbar
// ("Cancel", "Constrains", "Choose"), a ratio bar that "Constrains" brings up, and the
// output-size dialog behind the navigation bar's size button. It hands the cropped picture, or
// the cancel, to its delegate and leaves closing itself to the delegate. Main thread only.
class RWCropViewController : public ui::ViewController,
                             public QKBarDelegate,
                             public ResizeDelegate {
    Q_OBJECT
public:
    explicit RWCropViewController(QObject *parent = nullptr);
    ~RWCropViewController() override;

    void setDelegate(RWCropViewControllerDelegate *delegate) { m_delegate = delegate; }
    void setImage(const UIImage &image);
    void setKeepingCropAspectRatio(bool keeping);
    void setCropAspectRatio(double ratio);
    // An initial crop area relative to the crop view's own; zeroes imageCropRect.
    void setCropRect(const core::Rect &rect);
    // An initial crop area in the photo's points; zeroes cropRect.
    void setImageCropRect(const core::Rect &rect);

    // The actions.
    void cancel();
    void done();
    void constrain();
    void resize();
    // fix 0 frees the crop rectangle over the whole photo; fix 1 keeps `aspect` (width /
    // height) and centres the largest rectangle of it on the photo.
    void setFix_aspect(int fix, float aspect);
    // The answers of a sheet of ratios: 0 free, 1 to 8 fixed ratios.
    void actionSheet_clickedButtonAtIndex(int index);
    int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index) override;
    void didFinish(bool ok) override;

    RWCropView *cropView() const;
    QKTabBar *ratioBar() const;
    ui::Toolbar *toolbar() const;
    // The output-size dialog last opened, or null.
    ResizeViewController *sizeDialog() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutBars();
    // The crop made on a worker thread under the progress HUD, then handed to the delegate.
    void finishCropping();

    RWCropViewControllerDelegate *m_delegate = nullptr;
    UIImage m_image;
    bool m_keepingCropAspectRatio = false;
    double m_cropAspectRatio = 0;
    core::Rect m_cropRect;
    core::Rect m_imageCropRect;
    QPointer<RWCropView> m_cropView;
    QPointer<QKTabBar> m_ratioBar;
    QPointer<ui::Toolbar> m_toolbar;
    QPointer<ResizeViewController> mController;
};
