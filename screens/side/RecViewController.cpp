/*
 * The cross-promotion screen: loadView builds a card of icon, title, description and download
 * button beside a white panel, and viewDidLoad copies the live list from PromoList into file-level
 * storage, shows entry 0 on the card over its backdrop and lists the rest in a table below. Each
 * tap opens the store page of the tapped entry's identifier, and the close button hands the screen
 * to PromoPopup::disRec.
 */
#include "screens/side/RecViewController.h"

#include "editor/Qm4Device.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RoundedClip.h"
#include "platform/ui/StorePage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTag.h"
#include "screens/side/HomeViewCell.h"
#include "screens/side/PromoIcon.h"
#include "screens/side/PromoList.h"
#include "screens/side/PromoPopup.h"
#include "screens/side/RecViewLayout.h"

namespace {

// The screen's copy of the list, taken when its view loads; every row and tap reads it.
GGITEM s_items[PromoList::kMaxItems];
// Shared by every instance: a screen that loads later overwrites what an older one reads.
int s_count = 0;

constexpr char kCellIdentifier[] = "myCell";

// Sizes follow the device class; corner roundings follow the pad idiom. Both mean a pad here.
bool padClass()
{
    return Qm4Device::devType() == 2;
}

bool padIdiom()
{
    return ui::Device::current().pad;
}

QFont pixelFont(int size, bool bold = false)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

ui::Label *cardLabel(QWidget *parent, const QRect &frame)
{
    auto *label = new ui::Label(parent);
    label->setGeometry(frame);
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Only the exact name RecViewController_iPad selects the pad layout; any other name gives the
// phone layout.
RecViewController::RecViewController(const QString &nibName, QObject *parent)
    : ui::ViewController(parent)
    , m_padLayout(nibName == QLatin1String("RecViewController_iPad"))
{
}

RecViewController::~RecViewController()
{
    core::consoleLog(QStringLiteral("release recview"));
}

int RecViewController::count()
{
    return s_count;
}

// Clamped to the array's slots, not to s_count: item(-3) reads slot 0 and item(500) reads slot
// 127.
const GGITEM &RecViewController::item(int index)
{
    return s_items[std::clamp(index, 0, PromoList::kMaxItems - 1)];
}

// Builds the widgets only; their texts, images, backdrop and table are filled in by viewDidLoad,
// which uses the members made here.
void RecViewController::loadView()
{
    const core::Size screen = ui::Device::current().bounds;
    const QSize screenSize(int(screen.width), int(screen.height));
    const RecViewLayout layout
        = m_padLayout ? RecViewLayout::pad(screenSize) : RecViewLayout::phone(screenSize);
    auto *root = new QWidget;
    root->resize(layout.view);

    m_topv = new QWidget(root);
    m_topv->setGeometry(root->rect());
    ui::setBackgroundColor(m_topv, Qt::white);
    m_topimage = new ui::ImageView(root);
    m_topimage->setGeometry(layout.icon);
    m_topimage->setContentMode(ui::ImageView::ContentMode::AspectFill);
    // The icon is a card control too: a clear button over it opens the featured app.
    auto *iconButton = new ui::Button(root);
    iconButton->setGeometry(layout.icon);
    // The tag is the entry index onimg opens; 0 is the featured entry, as for the download button.
    ui::setTag(iconButton, 0);
    connect(iconButton, &ui::Button::clicked, this, [this, iconButton] { onimg(iconButton); });
    m_topt = cardLabel(root, layout.title);
    m_topt2 = cardLabel(root, layout.description);
    m_topt2->setFont(pixelFont(layout.descriptionFont));
    m_topt2->setWordWrap(true);
    m_btn = new ui::Button(root);
    m_btn->setGeometry(layout.button);
    m_btn->setBackgroundColor(ui::palette::skyBlue());
    m_btn->setTitleColor(Qt::white);
    m_btn->setTitleFont(pixelFont(layout.buttonFont, true));
    ui::setTag(m_btn, 0);
    connect(m_btn, &ui::Button::clicked, this, [this] { onimg(m_btn); });
    m_close = new ui::Button(root);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setGeometry(layout.close);
    m_close->setImage(ui::imageNamed(QStringLiteral("recclose.png")));
    connect(m_close, &ui::Button::clicked, this, &RecViewController::onRecDone);
    setView(root);
}

void RecViewController::viewDidLoad()
{
    // One snapshot per load: a list replaced by a later download reaches only screens loaded
    // afterwards.
    s_count = PromoList::ggitem(s_items);

    m_btn->setTitle(core::localizedString(QStringLiteral("Download for Free")));
    m_btn->setCornerRadius(10);

    ui::clipToRoundedBounds(m_topv, 15);
    // Lowered so the icon, labels and buttons, its siblings on root, stay above the panel that
    // holds the backdrop and the table.
    m_topv->lower();
    m_topimage->setCornerRadius(padIdiom() ? 20 : 10);
    m_topimage->setClipsToBounds(true);
    m_topt->setFont(pixelFont(padClass() ? 32 : 16));

    const GGITEM &featured = item(0);
    m_topt->setText(ggitemField(featured.name));
    m_topimage->setImage(imagefromstr(ggitemField(featured.icon)));
    m_topt2->setText(ggitemField(featured.desc));

    const int width = m_topv->width();
    const int height = m_topv->height();
    // The backdrop fills this top band and the table the rest: with a phone panel 600 pixels tall
    // the table starts at 200 and is 400 tall; max keeps a shorter panel from giving a negative
    // height.
    const int cardHeight = padClass() ? 400 : 200;
    m_backdrop = new ui::ImageView(backimg(), m_topv);
    m_backdrop->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_backdrop->setClipsToBounds(true);
    m_backdrop->setGeometry(0, 0, width, cardHeight);
    m_backdrop->lower();

    m_table = new ui::TableView(ui::TableView::Style::Plain, m_topv);
    m_table->setGeometry(0, cardHeight, width, std::max(0, height - cardHeight));
    m_table->setRowHeight(rowHeight());
    // Entry 0 is on the card, so there are s_count - 1 rows and row r shows entry r + 1: a count
    // of 4 gives rows 0 to 2 for entries 1 to 3.
    m_table->setDataSource({
        {},
        [](int) { return s_count - 1; },
        [this](ui::TableView *table, const ui::IndexPath &path) -> ui::TableViewCell * {
            auto *cell = static_cast<HomeViewCell *>(
                table->dequeueReusableCell(QString::fromLatin1(kCellIdentifier)));
            if (!cell)
                cell = HomeViewCell::loadFromNib(padClass() ? QStringLiteral("HomeViewCell_iPad")
                                                            : QStringLiteral("HomeViewCell"),
                    QString::fromLatin1(kCellIdentifier));
            const GGITEM &entry = item(path.row + 1);
            cell->headerImageView()->setImage(imagefromstr(ggitemField(entry.icon)));
            cell->text1()->setText(ggitemField(entry.name));
            cell->text2()->setText(ggitemField(entry.desc));
            // Cleared so a reused cell keeps no earlier text.
            cell->text3()->setText(QString());
            cell->delegate = this;
            // The table row, not the entry index, which is one more.
            cell->r = path.row;
            return cell;
        },
        {},
    });
    connect(m_table, &ui::TableView::didSelectRow, this, [this](const ui::IndexPath &path) {
        m_table->deselectRow(path, true);
        viewclick(path.row);
    });
    m_table->reloadData();
    m_table->show();
}

int RecViewController::rowHeight() const
{
    return padClass() ? 90 : 60;
}

QImage RecViewController::imagefromstr(const QString &name)
{
    return promoIconImage(name);
}

QImage RecViewController::backimg() const
{
    // Looks for the featured icon's name plus _back or _backpad, chosen by the pad idiom as
    // loadar's download is, and falls back to the bundled picture when that one is missing, broken
    // or too large.
    const QString name = ggitemField(item(0).icon)
        + (padIdiom() ? QStringLiteral("_backpad") : QStringLiteral("_back"));
    const QImage backdrop = promoIconImage(name, kPromoBackdropLargestSide);
    if (!backdrop.isNull())
        return backdrop;
    return ui::imageNamed(
        padIdiom() ? QStringLiteral("imagev_ipad.jpg") : QStringLiteral("imagev.jpg"));
}

void RecViewController::showAppInApp(const QString &storeId)
{
    ui::StorePage::open(storeId);
}

void RecViewController::onimg(QWidget *sender)
{
    // The sender's tag is an entry index, checked against s_count before the store page opens.
    const int index = ui::tag(sender);
    if (index >= 0 && index < s_count)
        showAppInApp(ggitemField(s_items[index].aid));
}

void RecViewController::viewclick(int row)
{
    // Row r opens entry r + 1, and only when that entry is within s_count.
    if (row >= 0 && row + 1 < s_count)
        showAppInApp(ggitemField(s_items[row + 1].aid));
}

void RecViewController::onRecDone()
{
    // disRec schedules this screen's release once its overlay view is gone and stops keeping it.
    PromoPopup::disRec();
}

#include "moc_RecViewController.cpp"
