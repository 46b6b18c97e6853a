#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace ui {

class BarButtonItem;

// What a navigation bar shows while one screen is on top: a title or a title view, the left
// and right bar items, and whether the back button is hidden. The item owns its title view
// and the bar items given to it. Main thread only.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(const QString &title = {}, QObject *parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QWidget *titleView() const { return m_titleView; }
    // Shown in place of the title; the item takes ownership of the view.
    void setTitleView(QWidget *view);

    QList<BarButtonItem *> leftBarButtonItems() const { return m_left; }
    QList<BarButtonItem *> rightBarButtonItems() const { return m_right; }
    void setLeftBarButtonItems(const QList<BarButtonItem *> &items);
    void setRightBarButtonItems(const QList<BarButtonItem *> &items);
    void setLeftBarButtonItem(BarButtonItem *item);
    void setRightBarButtonItem(BarButtonItem *item);
    BarButtonItem *leftBarButtonItem() const { return m_left.value(0); }
    BarButtonItem *rightBarButtonItem() const { return m_right.value(0); }

    // What the back button offers while a screen pushed above this one is on top (its title);
    // null: this item's title. The item takes ownership of it.
    BarButtonItem *backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(BarButtonItem *item);

    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    void adopt(const QList<BarButtonItem *> &items);

    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<BarButtonItem *> m_left;
    QList<BarButtonItem *> m_right;
    BarButtonItem *m_back = nullptr;
    bool m_hidesBackButton = false;
};

} // namespace ui
