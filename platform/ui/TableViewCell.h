#pragma once

#include "platform/ui/Control.h"

#include <QPointer>
#include <QString>

class QLabel;

namespace ui {

class ImageView;

// One row of a table view: a title, an optional image before it and an accessory after it
// (a check mark, a disclosure chevron), over a white ground that turns grey while the row is
// touched or selected. A tap ends in tapped(). Screens with rows of their own subclass it and
// lay out their own subviews. Main thread only.
class TableViewCell : public Control {
    Q_OBJECT
public:
    enum class AccessoryType { None, Checkmark, DisclosureIndicator };

    explicit TableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }

    // The built-in title and image, made on first use.
    QLabel *textLabel();
    ImageView *imageView();

    AccessoryType accessoryType() const { return m_accessory; }
    void setAccessoryType(AccessoryType type);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);

signals:
    void tapped();

protected:
    // Places the built-in title and image; subclasses with their own rows place theirs.
    virtual void layoutSubviews();
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_reuseIdentifier;
    QPointer<QLabel> m_text;
    QPointer<ImageView> m_image;
    AccessoryType m_accessory = AccessoryType::None;
    bool m_selected = false;
};

} // namespace ui
