/*
 * Runs a modal colour-picking screen that reports the chosen colour or a cancel to its delegate,
 * at most once. The factories choose the layout and the save style. Style 1 gets the full-colour
 * layout, and loadView wires its Cancel and Save bar buttons. Style 0 saves on its own from
 * viewWillDisappear. save and cancel share m_reported, so a second trigger reports nothing, and
 * both end in close, which dismisses the navigation controller when there is one. presentOver
 * wraps the cancelable screen in an opaque grey navigation controller before presenting it.
 */
#include "tools/JWColorPickerViewController2.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ColorPickerView.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "tools/JWColorPickerViewControllerDelegate.h"

#include <QWidget>

JWColorPickerViewController2::JWColorPickerViewController2(
    const QColor &color, bool fullColor, int saveStyle)
    : m_color(color)
    , m_fullColor(fullColor)
    , m_saveStyle(saveStyle)
{
}

JWColorPickerViewController2::JWColorPickerViewController2(const QColor &color)
    : JWColorPickerViewController2(color, false, 0)
{
}

JWColorPickerViewController2 *JWColorPickerViewController2::colorPickerViewControllerWithColor(
    const QColor &color)
{
    // Compact layout and save style 0: no bar buttons, and the colour is reported when the screen
    // disappears.
    return new JWColorPickerViewController2(color, false, 0);
}

JWColorPickerViewController2 *
JWColorPickerViewController2::cancelableColorPickerViewControllerWithColor(const QColor &color)
{
    // Full-colour layout and save style 1: loadView adds Cancel and Save, and disappearing reports
    // nothing.
    return new JWColorPickerViewController2(color, true, 1);
}

JWColorPickerViewController2 *JWColorPickerViewController2::presentOver(
    ui::ViewController *presenter, const QColor &color,
    JWColorPickerViewControllerDelegate *delegate)
{
    auto *screen = cancelableColorPickerViewControllerWithColor(color);
    screen->setDelegate(delegate);
    auto *navigation = new ui::NavigationController(screen);
    // The bar and the navigation view's window background share this grey, so the bar and the area
    // around the picker read as one surface.
    const QColor grey = ui::palette::grey(0.2);
    navigation->navigationBar()->setTranslucent(false);
    navigation->navigationBar()->setBarTintColor(grey);
    navigation->navigationBar()->setTintColor(Qt::white);
    QWidget *background = navigation->view();
    // Without auto-fill the widget would not paint its palette's Window colour, and the grey set
    // below would not show.
    background->setAutoFillBackground(true);
    QPalette palette = background->palette();
    palette.setColor(QPalette::Window, grey);
    background->setPalette(palette);
    // Both controllers get cross-dissolve; the navigation controller is the one handed to the
    // presenter.
    screen->setModalTransitionStyle(TransitionStyle::CrossDissolve);
    navigation->setModalTransitionStyle(TransitionStyle::CrossDissolve);
    presenter->presentViewController(navigation, true);
    // The inner screen is returned, not the navigation controller, so the caller can reach its
    // picker and delegate.
    return screen;
}

void JWColorPickerViewController2::loadView()
{
    const core::Size screen = ui::Device::current().bounds;
    auto *root = new QWidget;
    // The root fills the device bounds less the navigation bar's height; with bounds 390 by 844 it
    // is 390 wide and 844 - kHeight tall.
    root->resize(int(screen.width), int(screen.height) - ui::NavigationBar::kHeight);
    // m_fullColor chooses the layout, and the picker starts at m_color; it is parented to the root
    // and sized to fill it.
    m_colorPickerView
        = new ui::ColorPickerView(m_fullColor ? ui::ColorPickerView::Layout::FitScreenFullColor
                                              : ui::ColorPickerView::Layout::FitScreen,
            m_color, root);
    m_colorPickerView->setGeometry(root->rect());
    setView(root);
    // Only save style 1 gets buttons; style 0 relies on viewWillDisappear to save.
    if (m_saveStyle == 1) {
        auto *cancelItem = new ui::BarButtonItem(tr("Cancel"));
        auto *saveItem = new ui::BarButtonItem(tr("Save"), ui::BarButtonItem::Style::Done);
        connect(
            cancelItem, &ui::BarButtonItem::triggered, this, &JWColorPickerViewController2::cancel);
        connect(saveItem, &ui::BarButtonItem::triggered, this, &JWColorPickerViewController2::save);
        navigationItem()->setLeftBarButtonItem(cancelItem);
        navigationItem()->setRightBarButtonItem(saveItem);
    }
}

void JWColorPickerViewController2::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // Style 0 saves on every disappearance; after the first, m_reported makes save return at once.
    if (m_saveStyle == 0)
        save();
}

void JWColorPickerViewController2::save()
{
    // m_reported is shared with cancel, so whichever of the two runs first is the only report.
    if (m_reported)
        return;
    m_reported = true;
    if (JWColorPickerViewControllerDelegate *owner = delegate())
        owner->setSelectedColor(m_colorPickerView ? m_colorPickerView->color() : m_color);
    // save reports and then closes, the reverse of cancel.
    close();
}

void JWColorPickerViewController2::cancel()
{
    if (m_reported)
        return;
    m_reported = true;
    // cancel asks for the dismissal first and tells the delegate afterwards.
    close();
    if (JWColorPickerViewControllerDelegate *owner = delegate())
        owner->cancelColor();
}

void JWColorPickerViewController2::close()
{
    // When presented through presentOver, the screen sits in a navigation controller, and that
    // controller is the one presented, so it is the one dismissed.
    ui::ViewController *holder = navigationController();
    if (!holder)
        holder = this;
    // Already on its way out (the disappearance that saved it): nothing left to dismiss.
    if (holder->presentingViewController() && holder->isVisible())
        holder->dismissViewController(true);
}

#include "moc_JWColorPickerViewController2.cpp"
