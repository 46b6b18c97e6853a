#pragma once

#include "editor/QKButtonItemDelegate.h"
#include "editor/QKItemInfo.h"
#include "platform/core/Geometry.h"
#include "platform/ui/CollectionView.h"

#include <QColor>
#include <QString>
#include <array>

class QKBarDelegate;

// The horizontal, scrollable strip of icon-and-title buttons through which screens offer
// their tools and choices. A caller sets the margins, icon size and display type, optionally
// the text colour and the icon bundle, then the items, and hears every click through
// `delegate2`. The bar keeps one current item, drawn selected. Main thread only.
class QKTabBar : public ui::CollectionView, public QKButtonItemDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxItems = 200;
    // The tag of entries that selectItemSpec passes over.
    static constexpr int64_t kSkippedTag = 511;

    // initWithFrame: H is the frame's height; no current item.
    explicit QKTabBar(const QRect &frame, QWidget *parent = nullptr);
    // The same bar with W = frame height - ind when that is positive, else the frame height.
    static QKTabBar *createTabBar_ind(const QRect &frame, float ind, QWidget *parent = nullptr);

    // margins: left (x), top (y), right (width) and the title's font size (height); a font
    // size of 0.1 or less means no titles.
    void setMargin_imagesize_type(const core::Rect &margins, core::Size imagesize, int type);
    void setTextColor(const QColor &color) { txtColor = color; }
    void setBundle(const QString &name) { bundle = name; }
    // Takes n entries (at most 200; further ones are left out), spreading the margins over
    // the screen's width unless `tabalign` is set, and reloads.
    void setItems2_itemNum(const QKItemInfo *table, int n);

    void selectItem(int64_t index);
    void selectItemSpec(int64_t index);
    void deSelect();

    int buttonClicked(QKButtonItem *button) override;
    int collectionView_numberOfItemsInSection() const { return itemnum; }
    QWidget *collectionView_cellForItemAtIndexPath(int row);
    // The entry at a position of the table.
    const QKItemInfo &itemAt(int index) const { return m_pinfo[std::size_t(index)]; }
    // The button on screen for an entry, or null.
    QKButtonItem *buttonForItem(int index) const;

    float m_picw = 0;
    float m_pich = 0;
    float m_topmargin = 0;
    float m_leftmargin = 0;
    float m_rightmargin = 0;
    float m_fontsize = 0;
    int m_type = 0;
    int tabalign = 0;
    int curItem = -1;
    float W = 0;
    float H = 0;
    QKBarDelegate *delegate2 = nullptr;
    QColor txtColor;
    int itemnum = 0;
    QString bundle;

protected:
    // A drag that begins on a button scrolls the bar.
    bool touchesShouldCancelInContentView(QWidget *view) const override;

private:
    QImage iconFor(const QKItemInfo &item) const;

    std::array<QKItemInfo, kMaxItems> m_pinfo{};
};
