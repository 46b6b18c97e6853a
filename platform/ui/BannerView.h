#pragma once

#include "platform/ui/ViewController.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace ui {

class BannerViewDelegate;
class ImageView;
class Label;

// One house ad: another app of the maker, shown with its icon and name, leading to its
// store page.
struct HouseAd {
    QString name;
    QString storeId;
    QImage icon;
};

// What a banner asks for. House ads are the same for every device, so test devices change
// nothing; they are kept because callers name them.
struct AdRequest {
    QStringList testDevices;
    static const QString kSimulatorId;
};

// A standard 320 x 50 banner that shows house ads: one app of the maker at a time (icon, name,
// "View"), taken from its ad source, the next one every refresh interval (30 s). Each ad shown
// is reported to the delegate; an empty source is reported as a failure and tried again at
// the next refresh. A tap opens the shown app's store page. Main thread only.
class BannerView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kStandardSize{320, 50};
    // The side of the square an ad's icon is drawn in, in points.
    static constexpr int kIconSide = 40;
    using AdSource = std::function<QList<HouseAd>()>;

    explicit BannerView(QPoint origin, QWidget *parent = nullptr);
    ~BannerView() override;

    static QString adNetworkName() { return QStringLiteral("house ads"); }

    QString adUnitID() const { return m_adUnitId; }
    void setAdUnitID(const QString &id) { m_adUnitId = id; }
    ViewController *rootViewController() const { return m_root; }
    void setRootViewController(ViewController *controller) { m_root = controller; }
    void setDelegate(BannerViewDelegate *delegate) { m_delegate = delegate; }
    // Where the ads come from; read afresh at every refresh.
    void setAdSource(AdSource source) { m_source = std::move(source); }
    void setRefreshInterval(int milliseconds);
    int refreshInterval() const { return m_refresh.interval(); }

    // Starts showing ads: the first one as soon as the event loop runs, then one per interval.
    void loadRequest(const AdRequest &request);
    // The ad on show; an empty one before the first.
    HouseAd currentAd() const { return m_current; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showNextAd();

    QString m_adUnitId;
    QPointer<ViewController> m_root;
    BannerViewDelegate *m_delegate = nullptr;
    AdSource m_source;
    QTimer m_refresh;
    int m_nextIndex = 0;
    HouseAd m_current;
    ImageView *m_icon = nullptr;
    Label *m_name = nullptr;
    QLabel *m_view = nullptr;
};

} // namespace ui
