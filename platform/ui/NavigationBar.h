#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

namespace ui {

class BarButtonItem;
class NavigationItem;

// The bar at the top of a screen: a stack of navigation items of which the top one shows its
// title (or title view) and its left and right items, with a back button to the item below
// when the top item has no left items. Styles: the default light bar or the black one; a bar
// tint colour replaces the background, the tint colour colours the buttons. Main thread only.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    enum class Style { Default, Black };
    static constexpr int kHeight = 44;

    explicit NavigationBar(QWidget *parent = nullptr);
    ~NavigationBar() override;

    // An item without a parent becomes the bar's own and is deleted later when popped. The
    // bar changes its contents at once whether animated or not.
    void pushNavigationItem(NavigationItem *item, bool animated);
    // Removes the top item; returns it, or null when none is left.
    NavigationItem *popNavigationItem(bool animated);
    QList<NavigationItem *> items() const { return m_items; }
    NavigationItem *topItem() const { return m_items.value(m_items.size() - 1); }
    NavigationItem *backItem() const { return m_items.value(m_items.size() - 2); }

    Style barStyle() const { return m_style; }
    void setBarStyle(Style style);
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    void setTitleTextColor(const QColor &color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    // Hides the hairline under the bar (a flat bar).
    void setShadowHidden(bool hidden);

    // What the back button does; by default it pops the top item.
    void setBackHandler(std::function<void()> handler) { m_backHandler = std::move(handler); }

    // The widgets now shown, for code that needs to reach them (and for tests).
    QAbstractButton *buttonFor(const BarButtonItem *item) const;
    QAbstractButton *backButton() const;
    QString shownTitle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void relayout();
    void watch(NavigationItem *item);
    QColor titleColor() const;

    QList<NavigationItem *> m_items;
    Style m_style = Style::Default;
    QColor m_barTint;
    QColor m_tint;
    QColor m_titleColor;
    bool m_translucent = true;
    bool m_shadowHidden = false;
    std::function<void()> m_backHandler;

    QLabel *m_title = nullptr;
    QAbstractButton *m_back = nullptr;
    QPointer<QWidget> m_titleView;
    // Custom views may go with their items at any time; bar buttons are deleted by the bar.
    QList<QPointer<QWidget>> m_left;
    QList<QPointer<QWidget>> m_right;
    QHash<const BarButtonItem *, QAbstractButton *> m_buttons;
};

} // namespace ui
