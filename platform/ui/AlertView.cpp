/*
 * Builds an alert as a card inside a ModalOverlay, holding two word-wrapped labels and the buttons
 * added later. layoutContent() stacks these and centres the card in the overlay. Each button click
 * goes through tap(), which ignores taps while closing, emits buttonClicked and hands that
 * button's action to close(). m_buttons and m_actions are kept at the same indices.
 */
#include "platform/ui/AlertView.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace ui {

namespace {

constexpr int kCardWidth = 270;
constexpr int kPadding = 16;
constexpr int kButtonHeight = 44;

QLabel *makeLabel(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    // A label with empty text is hidden, and layoutContent() skips it, so it takes no height.
    label->setVisible(!text.isEmpty());
    return label;
}

} // namespace

AlertView::AlertView(const QString &title, const QString &message, QWidget *parent)
    : ModalOverlay(parent)
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("alertCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(
        QStringLiteral("#alertCard { background: rgb(248, 248, 248); border-radius: 12px; }"));
    m_title = makeLabel(title, 17, true, m_card);
    m_message = makeLabel(message, 13, false, m_card);
}

int AlertView::addButton(const QString &title, std::function<void()> action)
{
    auto *button = new QPushButton(title, m_card);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: rgb(0, 122, 255); font-size: 17px; border: none;"
                       " border-top: 1px solid rgb(200, 200, 204); background: transparent; }"
                       "QPushButton[side=\"right\"] { border-left: 1px solid rgb(200, 200, 204); }"
                       "QPushButton:pressed { background: rgb(225, 225, 228); }"));
    // The index is taken before appending, so it equals the button's position in both m_buttons
    // and m_actions.
    const int index = int(m_buttons.size());
    connect(button, &QPushButton::clicked, this, [this, index] { tap(index); });
    m_buttons.append(button);
    m_actions.append(std::move(action));
    // A visible alert is laid out again at once, so the new button gets its place.
    if (isVisible())
        layoutContent();
    return index;
}

QAbstractButton *AlertView::button(int index) const
{
    return m_buttons.value(index);
}

QString AlertView::title() const
{
    return m_title->text();
}

QString AlertView::message() const
{
    return m_message->text();
}

AlertView *AlertView::showMessage(
    const QString &title, const QString &message, const QString &buttonTitle, QWidget *host)
{
    auto *alert = new AlertView(title, message);
    // The button gets the default empty action, so the tap only closes the alert.
    alert->addButton(buttonTitle);
    alert->show(host);
    return alert;
}

void AlertView::tap(int index)
{
    // A tap during closing is dropped, so no button's callback runs twice through here.
    if (isClosing())
        return;
    emit buttonClicked(index);
    // value() gives an empty action for an index with no entry.
    close(m_actions.value(index));
}

void AlertView::layoutContent()
{
    const int textWidth = kCardWidth - 2 * kPadding;
    // Example: a title 22 px high and a message 32 px high give a title at 20 and a message at 46.
    // y is then 82, plus 12 makes 94, where the buttons start.
    int y = kPadding + 4;
    for (QLabel *label : {m_title, m_message}) {
        if (label->text().isEmpty())
            continue;
        const int height = label->heightForWidth(textWidth);
        label->setGeometry(kPadding, y, textWidth, height);
        y += height + 4;
    }
    y += kPadding - 4;
    // Two buttons share the 270 px width, 135 each; the right one takes any odd remainder.
    if (m_buttons.size() == 2) {
        // The right one of two buttons draws the line between them.
        m_buttons[1]->setProperty("side", QStringLiteral("right"));
        // Unpolish and polish make the style sheet re-evaluate the [side="right"] selector after
        // the property changed.
        m_buttons[1]->style()->unpolish(m_buttons[1]);
        m_buttons[1]->style()->polish(m_buttons[1]);
        m_buttons[0]->setGeometry(0, y, kCardWidth / 2, kButtonHeight);
        m_buttons[1]->setGeometry(kCardWidth / 2, y, kCardWidth - kCardWidth / 2, kButtonHeight);
        y += kButtonHeight;
    } else {
        for (QAbstractButton *button : std::as_const(m_buttons)) {
            button->setGeometry(0, y, kCardWidth, kButtonHeight);
            y += kButtonHeight;
        }
    }
    // Centres the card. Example: a 375×667 overlay and a card 138 high give x = 52 and y = 264.
    m_card->setGeometry((width() - kCardWidth) / 2, (height() - y) / 2, kCardWidth, y);
}

} // namespace ui

#include "moc_AlertView.cpp"
