#pragma once

#include "editor/ToolEditor.h"

class AdsProto;
class ORVGLView;
class QDProtocol;
class QLabel;
class RWCropViewControllerDelegate;
class SLVideoView;
class SubEventDelegate;
class VScrubber;

namespace ui {
class ActionSheet;
class Button;
class ValueTrackingSlider;
} // namespace ui

// What the main screen's flows may use of the screen: the editor the tools see, the views the
// screen builds, the layout changes it owns, and the screen as the delegate of the screens the
// flows open. A flow reaches its sibling flows through MainScreenFlows, not through the
// screen. Main thread only.
class MainScreen : public ToolEditor {
    Q_OBJECT
public:
    explicit MainScreen(QObject *parent = nullptr)
        : ToolEditor(parent)
    {
    }

    virtual SLVideoView *vview() const = 0;
    virtual VScrubber *sc() const = 0;
    virtual ORVGLView *glView() const = 0;
    virtual ui::Button *undobtn() const = 0;
    virtual ui::Button *redobtn() const = 0;
    // The spare slider strip's label and slider.
    virtual QLabel *sliderLabel() const = 0;
    virtual ui::ValueTrackingSlider *slider() const = 0;

    // Pauses the player view when there is one.
    virtual void pausePlayer() = 0;
    // Shows the import or share sheet over the screen; its reports come back through the
    // screen's didClickOnImageIndex and didClickOnCancelButton.
    virtual void showSheet(ui::ActionSheet *sheet) = 0;
    // Moves the item bar out of the way while a tool is open, and back.
    virtual void swapMenuViewWithEditting(bool editing) = 0;
    // Shows the spare buttons (1) or the spare slider strip (0) while no tool is open.
    virtual void hideBan(int flag) = 0;

    // The screen as the delegate of the camera screen, of the trim and dubbing screens, of the
    // photo crop screen and of the banner component; it hands their reports to the flows.
    virtual QDProtocol *cameraDelegate() = 0;
    virtual SubEventDelegate *subEventDelegate() = 0;
    virtual RWCropViewControllerDelegate *cropDelegate() = 0;
    virtual AdsProto *adsDelegate() = 0;

signals:
    // The load loadURL started has ended: `loaded` is true when the file became the working
    // source, false when it could not be read (the user was told) or the user cancelled it.
    void sourceLoaded(bool loaded);
};
