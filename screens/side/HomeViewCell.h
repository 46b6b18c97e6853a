#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class HomeDelegate;

// One row of the cross-promotion screen: an app's icon, name and description and a "View"
// button that tells the delegate the row's index. Made from its layout ("HomeViewCell" for
// phones, "HomeViewCell_iPad" for pads). Main thread only.
class HomeViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    // The cell of that layout, with `reuseIdentifier`; null for an unknown layout.
    static HomeViewCell *loadFromNib(const QString &nibName, const QString &reuseIdentifier);

    ui::ImageView *headerImageView() const { return m_headerImageView; }
    ui::Label *text1() const { return m_text1; }
    ui::Label *text2() const { return m_text2; }
    ui::Label *text3() const { return m_text3; }
    ui::Button *btn() const { return m_btn; }

    int r = 0;
    HomeDelegate *delegate = nullptr; // not owned

    void awakeFromNib();
    void onview();

protected:
    void layoutSubviews() override;

private:
    HomeViewCell(bool pad, const QString &reuseIdentifier);

    bool m_pad;
    QPointer<ui::ImageView> m_headerImageView;
    QPointer<ui::Label> m_text1;
    QPointer<ui::Label> m_text2;
    QPointer<ui::Label> m_text3;
    QPointer<ui::Button> m_btn;
};
