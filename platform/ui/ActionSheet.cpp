/*
 * A modal sheet of tappable rows: items stacked under an optional title in one panel, with a bold
 * cancel row apart from it at the bottom. Choosing an item, cancelling or tapping outside closes
 * the overlay and then calls the matching handler.
 */
#include "platform/ui/ActionSheet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace ui {

namespace {

constexpr int kMargin = 8;
constexpr int kRowHeight = 50;
constexpr int kIconSize = 30;

QPushButton *makeRow(const QString &title, QWidget *parent, bool bold)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgb(0, 122, 255); font-size: 18px; %1 border: none;"
        " border-top: 1px solid rgb(200, 200, 204); background: rgb(248, 248, 248); }"
        "QPushButton:pressed { background: rgb(225, 225, 228); }")
                              .arg(bold ? QStringLiteral("font-weight: bold;") : QString()));
    return button;
}

} // namespace

ActionSheet::ActionSheet(const QString &title, const QString &cancelTitle, QWidget *parent)
    : ModalOverlay(parent)
{
    m_panel = new QWidget(this);
    m_title = new QLabel(title, m_panel);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral(
        "color: rgb(143, 142, 148); font-size: 13px; background: rgb(248, 248, 248);"));
    m_title->setVisible(!title.isEmpty());
    // The cancel row belongs to the overlay, not the panel, so it is placed on its own below the
    // items.
    auto *cancel = makeRow(cancelTitle, this, true);
    connect(cancel, &QPushButton::clicked, this, &ActionSheet::cancel);
    m_cancel = cancel;
}

int ActionSheet::addItem(const QString &title, const QImage &icon)
{
    QPushButton *button = makeRow(title, m_panel, false);
    if (!icon.isNull())
        button->setIcon(QIcon(QPixmap::fromImage(icon)));
    // Indexes count from zero in the order items are added; each button's callback keeps its own.
    const int index = int(m_items.size());
    connect(button, &QPushButton::clicked, this, [this, index] { chooseItem(index); });
    m_items.append(button);
    return index;
}

void ActionSheet::chooseItem(int index)
{
    if (isClosing())
        return;
    // The handler is copied now, so the one set when the item was chosen runs after the close.
    close([handler = m_onItem, index] {
        if (handler)
            handler(index);
    });
}

void ActionSheet::cancel()
{
    if (isClosing())
        return;
    close(m_onCancel);
}

void ActionSheet::mousePressEvent(QMouseEvent *event)
{
    // Taps land here only outside the panel and the cancel button.
    if (event->button() == Qt::LeftButton)
        cancel();
}

void ActionSheet::layoutContent()
{
    const int width = this->width() - 2 * kMargin;
    int y = 0;
    if (!m_title->text().isEmpty()) {
        // The title gets its wrapped height at 20 less than the row width, plus 20 of padding, but
        // never less than 40.
        const int height = std::max(kRowHeight - 10, m_title->heightForWidth(width - 20) + 20);
        m_title->setGeometry(0, 0, width, height);
        y = height;
    }
    for (QAbstractButton *item : std::as_const(m_items)) {
        item->setGeometry(0, y, width, kRowHeight);
        y += kRowHeight;
    }
    // Rows stack from the bottom: in a 600-high overlay the cancel row starts at 542, and three
    // items without a title, 150 high, span 384 to 534.
    const int cancelTop = height() - kMargin - kRowHeight;
    m_panel->setGeometry(kMargin, cancelTop - kMargin - y, width, y);
    m_cancel->setGeometry(kMargin, cancelTop, width, kRowHeight);
}

} // namespace ui

#include "moc_ActionSheet.cpp"
