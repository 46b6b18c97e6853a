#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "screens/side/GGITEM.h"
#include "screens/side/HomeDelegate.h"

#include <QImage>
#include <QPointer>

// The cross-promotion screen: a card for the featured app (entry 0 of the list) over its
// backdrop, with a download button, and a table of the other apps below it. Any tap on an app
// opens its store page; the close button hides the popup. The screen copies the list once,
// when its view loads. Built from its layout, "RecViewController" for phones or
// "RecViewController_iPad" for pads. Main thread only.
class RecViewController : public ui::ViewController, public HomeDelegate {
    Q_OBJECT
public:
    explicit RecViewController(const QString &nibName, QObject *parent = nullptr);
    ~RecViewController() override;

    // The layout's outlets, there once the view is loaded.
    QWidget *topv() const { return m_topv; }
    ui::ImageView *topimage() const { return m_topimage; }
    ui::Label *topt() const { return m_topt; }
    ui::Label *topt2() const { return m_topt2; }
    ui::Button *btn() const { return m_btn; }
    ui::Button *closeButton() const { return m_close; }
    ui::ImageView *backdropView() const { return m_backdrop; }
    ui::TableView *tableView() const { return m_table; }

    // The screen's copy of the list.
    static int count();
    static const GGITEM &item(int index);

    static QImage imagefromstr(const QString &name);
    QImage backimg() const;
    void showAppInApp(const QString &storeId);
    // A card control: opens the entry its tag names (0, the featured one).
    void onimg(QWidget *sender);
    void viewclick(int row) override;
    void onRecDone();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    int rowHeight() const;

    bool m_padLayout;
    QPointer<QWidget> m_topv;
    QPointer<ui::ImageView> m_topimage;
    QPointer<ui::Label> m_topt;
    QPointer<ui::Label> m_topt2;
    QPointer<ui::Button> m_btn;
    QPointer<ui::Button> m_close;
    QPointer<ui::ImageView> m_backdrop;
    QPointer<ui::TableView> m_table;
};
