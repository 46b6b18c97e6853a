/*
 * Draws a bar for a stack of navigation items and rebuilds its child widgets from the top item
 * whenever the stack, the top item or a colour changes. rebuild deletes and recreates buttons,
 * hides the previous custom views and title view, and reparents the new ones into the bar.
 * relayout then packs the back button and left items from the left edge and the right items from
 * the right edge, and centres the title in the room left over. Items are watched through their
 * changed and destroyed signals until they are popped.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButton.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

#include <QLabel>
#include <QPainter>

namespace ui {

namespace {

constexpr int kEdge = 8;
constexpr int kTitleFontSize = 17;
const QColor kSystemBlue(0, 122, 255);

// Uses the item below's back bar item title, then the item below's own title, and falls back to
// "Back"; the result is prefixed with an angle mark.
QString backTitle(const NavigationItem *below)
{
    const BarButtonItem *back = below ? below->backBarButtonItem() : nullptr;
    const QString title = back ? back->title() : (below ? below->title() : QString());
    return QStringLiteral("\u2039 ") + (title.isEmpty() ? QStringLiteral("Back") : title);
}

} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
    , m_tint(kSystemBlue)
{
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPixelSize(kTitleFontSize);
    font.setBold(true);
    m_title->setFont(font);
    // With no parent the bar starts 320 wide, and its height is always kHeight.
    resize(parent ? parent->width() : 320, kHeight);
    rebuild();
}

NavigationBar::~NavigationBar()
{
    // Items and views die with the bar's children; none of them may call back into it then.
    for (NavigationItem *item : std::as_const(m_items))
        disconnect(item, nullptr, this, nullptr);
}

QSize NavigationBar::sizeHint() const
{
    return {width(), kHeight};
}

void NavigationBar::watch(NavigationItem *item)
{
    // Changes to items below the top are ignored until they become the top again.
    connect(item, &NavigationItem::changed, this, [this, item] {
        if (item == topItem())
            rebuild();
    });
    // An item deleted elsewhere leaves the stack at once, and the bar redraws for whatever is now
    // on top.
    connect(item, &QObject::destroyed, this, [this, item] {
        m_items.removeAll(item);
        rebuild();
    });
}

void NavigationBar::pushNavigationItem(NavigationItem *item, bool animated)
{
    Q_UNUSED(animated);
    // Null and duplicate items are ignored, so an item can appear only once in m_items.
    if (!item || m_items.contains(item))
        return;
    // Only an item that has no owner is taken by the bar; items with a parent keep their owner.
    if (!item->parent())
        item->setParent(this);
    m_items.append(item);
    watch(item);
    rebuild();
}

NavigationItem *NavigationBar::popNavigationItem(bool animated)
{
    Q_UNUSED(animated);
    if (m_items.isEmpty())
        return nullptr;
    NavigationItem *item = m_items.takeLast();
    // Disconnecting first stops the popped item's later destruction from calling back into
    // removeAll and rebuild.
    disconnect(item, nullptr, this, nullptr);
    // The title view was reparented into the bar by rebuild, so it would stay visible there unless
    // it is hidden.
    if (item->titleView())
        item->titleView()->hide();
    // Only items the bar took ownership of in pushNavigationItem are deleted; the caller still
    // receives the pointer.
    if (item->parent() == this)
        item->deleteLater();
    rebuild();
    return item;
}

void NavigationBar::setBarStyle(Style style)
{
    m_style = style;
    rebuild();
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    // The bar tint, translucency and hairline are used only by paintEvent, so a repaint is enough;
    // the tint, title colour and style go into widgets made by rebuild, so those setters rebuild.
    m_barTint = color;
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color;
    rebuild();
}

void NavigationBar::setTitleTextColor(const QColor &color)
{
    m_titleColor = color;
    rebuild();
}

void NavigationBar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    update();
}

void NavigationBar::setShadowHidden(bool hidden)
{
    m_shadowHidden = hidden;
    update();
}

QColor NavigationBar::titleColor() const
{
    if (m_titleColor.isValid())
        return m_titleColor;
    // With no explicit title colour, the black style gets white text and the default style gets
    // black.
    return m_style == Style::Black ? Qt::white : Qt::black;
}

QAbstractButton *NavigationBar::buttonFor(const BarButtonItem *item) const
{
    return m_buttons.value(item);
}

QAbstractButton *NavigationBar::backButton() const
{
    return m_back;
}

QString NavigationBar::shownTitle() const
{
    return m_title->isHidden() ? QString() : m_title->text();
}

void NavigationBar::rebuild()
{
    // Custom views belong to their items and are only hidden; buttons are cheap, and making
    // them afresh keeps them in step with their items.
    for (const QPointer<QWidget> &widget : std::as_const(m_left) + m_right) {
        if (widget)
            widget->hide();
    }
    m_left.clear();
    m_right.clear();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    delete m_back;
    m_back = nullptr;
    if (m_titleView)
        m_titleView->hide();
    m_titleView = nullptr;

    NavigationItem *item = topItem();
    // A custom view is shown as it is. Otherwise a BarButton is made in the tint colour and
    // recorded in m_buttons under its bar item, which is how buttonFor finds it.
    auto place = [this](BarButtonItem *barItem) -> QWidget * {
        if (QWidget *view = barItem->customView()) {
            view->setParent(this);
            view->show();
            return view;
        }
        auto *button = new BarButton(barItem, m_tint, this);
        button->show();
        m_buttons.insert(barItem, button);
        return button;
    };
    if (item) {
        const bool hasLeft = !item->leftBarButtonItems().isEmpty();
        // The back button appears only when the top item has no left items, does not hide the back
        // button, and has an item below it.
        if (!hasLeft && !item->hidesBackButton() && m_items.size() > 1) {
            m_back = new BarButton(backTitle(backItem()), m_tint, this);
            connect(m_back, &QAbstractButton::clicked, this, [this] {
                // A handler set by the owner replaces the default pop, so the owner can pop its
                // own stack and keep it in step with the bar.
                if (m_backHandler)
                    m_backHandler();
                else
                    popNavigationItem(true);
            });
            m_back->show();
        }
        for (BarButtonItem *barItem : item->leftBarButtonItems())
            m_left.append(place(barItem));
        for (BarButtonItem *barItem : item->rightBarButtonItems())
            m_right.append(place(barItem));
        if (QWidget *view = item->titleView()) {
            view->setParent(this);
            view->show();
            m_titleView = view;
        }
    }
    // The label is emptied and hidden whenever there is no top item or the top item supplies a
    // title view.
    m_title->setText(item && !m_titleView ? item->title() : QString());
    m_title->setVisible(item && !m_titleView);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, titleColor());
    m_title->setPalette(palette);
    relayout();
    update();
}

void NavigationBar::relayout()
{
    int left = kEdge;
    // Bar buttons take the size they need; custom views keep the size their owner gave them.
    auto fit = [this](QWidget *widget) {
        const QSize size = qobject_cast<BarButton *>(widget) ? widget->sizeHint() : widget->size();
        // Every widget's height is capped at the bar height; the vertical offsets below centre it.
        return QSize(size.width(), std::min(size.height(), height()));
    };
    if (m_back) {
        const QSize size = fit(m_back);
        m_back->setGeometry(left, (height() - size.height()) / 2, size.width(), size.height());
        left += size.width();
    }
    for (QWidget *widget : std::as_const(m_left)) {
        if (!widget)
            continue;
        const QSize size = fit(widget);
        widget->setGeometry(left, (height() - size.height()) / 2, size.width(), size.height());
        left += size.width();
    }
    int right = width() - kEdge;
    for (QWidget *widget : std::as_const(m_right)) {
        if (!widget)
            continue;
        const QSize size = fit(widget);
        right -= size.width();
        widget->setGeometry(right, (height() - size.height()) / 2, size.width(), size.height());
    }
    if (m_titleView) {
        // The title view keeps its own size and is centred on the whole bar, without regard to the
        // items beside it.
        const QSize size = m_titleView->size();
        m_titleView->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
    // The title stays centred on the bar while it fits between the items.
    const int room = std::max(0, 2 * std::min(width() / 2 - left, right - width() / 2));
    // Example: width 320, left ends at 68, right starts at 262. That gives min(160-68, 262-160) =
    // 92, so room is 184 and the label spans 68 to 252. If the items reach past the centre, room
    // is 0.
    m_title->setGeometry((width() - room) / 2, 0, room, height());
}

void NavigationBar::resizeEvent(QResizeEvent *)
{
    relayout();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor background = m_barTint;
    if (!background.isValid())
        background = m_style == Style::Black ? QColor(26, 26, 26) : QColor(248, 248, 248);
    // Translucency keeps the colour but lowers its alpha to 0.94, whether the colour comes from
    // the tint or the style.
    if (m_translucent)
        background.setAlphaF(0.94f);
    painter.fillRect(rect(), background);
    // The hairline is the bottom row of pixels, drawn over the background.
    if (!m_shadowHidden)
        painter.fillRect(0, height() - 1, width(), 1, QColor(0, 0, 0, 77));
}

} // namespace ui

#include "moc_NavigationBar.cpp"
