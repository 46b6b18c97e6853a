#pragma once

#include "platform/ui/Control.h"

#include <QColor>

namespace ui {

// One choice of a radio group: a ring (filled while checked) and a title. A tap checks it
// through its group. Main thread only.
class RadioButton : public Control {
    Q_OBJECT
public:
    explicit RadioButton(const QString &title, int tag = 0, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    int tag() const { return m_tag; }
    bool isChecked() const { return m_checked; }
    // Silent: the group reports only a user's choice.
    void setChecked(bool checked);
    void setTitleColor(const QColor &color);
    void setTitleFont(const QFont &font);
    void setRingColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    int m_tag = 0;
    bool m_checked = false;
    QColor m_titleColor = Qt::black;
    QColor m_ringColor = Qt::white;
    QFont m_font;
};

} // namespace ui
