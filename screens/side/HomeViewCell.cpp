/*
 * Builds a cross-promotion row in code in one of two fixed layouts, chosen by the layout name, and
 * places the icon, the three labels and the button by hand. loadFromNib makes the cell and then
 * runs awakeFromNib, which adds the rounded corners and the localized button title. A click on the
 * button reports the row number r to the delegate.
 */
#include "screens/side/HomeViewCell.h"

#include "platform/core/StringTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Palette.h"
#include "screens/side/HomeDelegate.h"

namespace {

// The two layouts, in points: the icon's side and margin, the text sizes and the button.
struct CellLayout {
    int iconSide;
    int margin;
    int titleSize;
    int detailSize;
    QSize button;
};

// Phone and pad sizes. The choice follows the layout name given to loadFromNib, while
// awakeFromNib's corner radius follows the running device.
constexpr CellLayout kPhone{48, 10, 15, 11, {56, 30}};
constexpr CellLayout kPad{72, 14, 20, 15, {90, 40}};

} // namespace

HomeViewCell *HomeViewCell::loadFromNib(const QString &nibName, const QString &reuseIdentifier)
{
    // Any other name gives null; the "_iPad" suffix picks the pad sizes.
    if (nibName != QLatin1String("HomeViewCell") && nibName != QLatin1String("HomeViewCell_iPad"))
        return nullptr;
    auto *cell = new HomeViewCell(nibName.endsWith(QLatin1String("_iPad")), reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

HomeViewCell::HomeViewCell(bool pad, const QString &reuseIdentifier)
    : ui::TableViewCell(reuseIdentifier)
    , m_pad(pad)
{
    const CellLayout &layout = pad ? kPad : kPhone;
    m_headerImageView = new ui::ImageView(this);
    m_headerImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    // Plain labels: touches pass through them to the row, which selects it.
    const QString detailStyle
        = QStringLiteral("color: rgb(120, 120, 124); font-size: %1px;").arg(layout.detailSize);
    m_text1 = new ui::Label(this);
    m_text1->setStyleSheet(
        QStringLiteral("color: black; font-weight: bold; font-size: %1px;").arg(layout.titleSize));
    m_text2 = new ui::Label(this);
    m_text2->setStyleSheet(detailStyle);
    m_text2->setWordWrap(true);
    m_text2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text3 = new ui::Label(this);
    m_text3->setStyleSheet(detailStyle);
    m_btn = new ui::Button(this);
    m_btn->setBackgroundColor(ui::palette::skyBlue());
    m_btn->setTitleColor(Qt::white);
    QFont buttonFont;
    buttonFont.setPixelSize(layout.titleSize - 1);
    m_btn->setTitleFont(buttonFont);
    connect(m_btn, &ui::Button::clicked, this, &HomeViewCell::onview);
}

void HomeViewCell::awakeFromNib()
{
    m_headerImageView->setCornerRadius(ui::Device::current().pad ? 16 : 10);
    m_headerImageView->setClipsToBounds(true);
    m_btn->setCornerRadius(5);
    m_btn->setTitle(core::localizedString(QStringLiteral("View")));
}

void HomeViewCell::onview()
{
    // Does nothing without a delegate. r stays 0 unless whoever fills the row sets it.
    if (delegate)
        delegate->viewclick(r);
}

// Centres the icon and the button vertically; the text fills the space between them, with one
// margin on each side. Phone example, 320×68: icon 48 square at (10,10), text from x 68 and 176
// wide, title 21 high, detail 27 high, button at (254,19).
void HomeViewCell::layoutSubviews()
{
    const CellLayout &layout = m_pad ? kPad : kPhone;
    const int iconTop = (height() - layout.iconSide) / 2;
    m_headerImageView->setGeometry(layout.margin, iconTop, layout.iconSide, layout.iconSide);
    const int textLeft = 2 * layout.margin + layout.iconSide;
    const int buttonLeft = width() - layout.margin - layout.button.width();
    // Clamped so that a row too narrow for the icon, the button and the margins gives zero-width
    // labels rather than a negative width.
    const int textWidth = std::max(0, buttonLeft - layout.margin - textLeft);
    const int titleHeight = layout.titleSize + 6;
    m_text1->setGeometry(textLeft, iconTop, textWidth, titleHeight);
    m_text2->setGeometry(textLeft, iconTop + titleHeight, textWidth, layout.iconSide - titleHeight);
    // Zero height, so the third label takes no room in this layout.
    m_text3->setGeometry(textLeft, iconTop + layout.iconSide, textWidth, 0);
    m_btn->setGeometry(
        QRect(QPoint(buttonLeft, (height() - layout.button.height()) / 2), layout.button));
}

#include "moc_HomeViewCell.cpp"
