#pragma once

#include "platform/ui/ColorPickerView.h"
#include "platform/ui/ViewController.h"
#include "tools/DelegatePointer.h"
#include "tools/JWColorPickerViewControllerDelegate.h"

#include <QColor>
#include <QPointer>

// A full-screen modal screen for choosing a colour. Save style 1 has Cancel and Save buttons;
// save style 0 has none and saves when the screen disappears. Whatever closes it, the delegate
// hears exactly one report. Main thread only.
class JWColorPickerViewController2 : public ui::ViewController {
    Q_OBJECT
public:
    JWColorPickerViewController2(const QColor &color, bool fullColor, int saveStyle);
    // A compact screen that saves when it disappears.
    explicit JWColorPickerViewController2(const QColor &color);

    static JWColorPickerViewController2 *colorPickerViewControllerWithColor(const QColor &color);
    static JWColorPickerViewController2 *cancelableColorPickerViewControllerWithColor(
        const QColor &color);
    // How the colour tools show it: the cancelable screen for `color` in a grey navigation
    // controller, cross-dissolving in over `presenter`. Returns the screen.
    static JWColorPickerViewController2 *presentOver(ui::ViewController *presenter,
        const QColor &color, JWColorPickerViewControllerDelegate *delegate);

    JWColorPickerViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(JWColorPickerViewControllerDelegate *delegate) { m_delegate = delegate; }
    ui::ColorPickerView *colorPickerView() const { return m_colorPickerView; }

    // Reports the picker's colour and closes the screen.
    void save();
    // Closes the screen, then reports the cancel.
    void cancel();

protected:
    void loadView() override;
    void viewWillDisappear(bool animated) override;

private:
    // Dismisses the navigation controller that holds the screen, or the screen itself.
    void close();

    DelegatePointer<JWColorPickerViewControllerDelegate> m_delegate;
    QPointer<ui::ColorPickerView> m_colorPickerView;
    QColor m_color;
    bool m_fullColor = false;
    int m_saveStyle = 0;
    bool m_reported = false;
};
