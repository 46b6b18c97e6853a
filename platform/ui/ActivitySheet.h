#pragma once

#include "platform/ui/ActionSheet.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/Popover.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace ui {

class ViewController;

// Offers things to share (texts and pictures) to the ways of sharing this desktop has: a mail
// with the texts as its body and the pictures attached, when a mail client is set up, and each
// application that opens the pictures. On a phone it rises from the bottom with a cancel
// button; on a pad it is a popover pointing at a place the presenter chooses. The sheet
// deletes itself once the user chose or cancelled. Main thread only.
class ActivitySheet : public QObject {
    Q_OBJECT
public:
    struct Item {
        QString text;
        QString picturePath; // a picture file

        static Item fromText(const QString &text) { return {text, {}}; }
        static Item fromPicture(const QString &path) { return {{}, path}; }
    };

    explicit ActivitySheet(const QList<Item> &items, QObject *parent = nullptr);

    // Where the popover points on a pad: `rect` of `view`. Ignored on a phone.
    void setPopoverSource(QWidget *view, const QRect &rect);
    // Shows the sheet over `presenter`'s window; the mail composer is presented by `presenter`.
    void present(ViewController *presenter, bool animated);

    // While the sheet is up: the titles and buttons of its ways of sharing, and what shows
    // them (the action sheet on a phone, the popover on a pad).
    QStringList activityTitles() const;
    QList<QAbstractButton *> activityButtons() const;
    ActionSheet *actionSheet() const { return m_sheet; }
    Popover *popover() const { return m_popover; }

signals:
    // The user chose a way of sharing (its title) or cancelled (an empty title).
    void finished(const QString &activity);

private:
    struct Activity {
        QString title;
        QString icon; // a resource picture's name
        std::function<void()> perform;
    };

    QList<Activity> activities();
    void composeMail();
    QWidget *popoverContent();
    void finish(int index);

    QList<Item> m_items;
    QPointer<QWidget> m_sourceView;
    QRect m_sourceRect;
    QPointer<ViewController> m_presenter;
    QList<Activity> m_activities;
    QList<QAbstractButton *> m_buttons;
    QPointer<ActionSheet> m_sheet;
    QPointer<Popover> m_popover;
};

} // namespace ui
