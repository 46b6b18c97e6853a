#include "app/AppFactories.h"
#include "editor/AppDelegate.h"
#include "platform/ui/BannerView.h"
#include "screens/side/PromoList.h"
#include "tests/LayoutCheck.h"
#include "tests/ScopedEnvironment.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/Legibility.h"

#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// The house-ad banner under the item bar on every device, showing an app whose name is too
// long for its label: the name is cut to fit and ends in an ellipsis inside the label.

namespace {

const QString kLongName = QStringLiteral("Loopcast Studio: Seamless Video Loops");
const QString kEllipsis = QStringLiteral("…");

// The app as it starts with its banner, its cached cross-promotion list naming one app, whose
// name is long; the list is put back as launch leaves it afterwards.
class BannerName : public ::testing::TestWithParam<const char *> {
protected:
    BannerName()
    {
        const QJsonObject app{
            {"aid", "2000"}, {"icon", "promo_loopcast"}, {"name", kLongName}, {"desc", "Loops"}};
        const QJsonObject list{{"verbegin", 1}, {"verend", "goend"}, {"poplist", QJsonArray{app}},
            {AppDelegate::kAppStoreId, 8}};
        QFile cached(m_documents.filePath("gift.json"));
        if (cached.open(QIODevice::WriteOnly))
            cached.write(QJsonDocument(list).toJson());
        cached.close();
        PromoList::resetForLaunch();
        host.emplace(
            [](MainScreenFactories &factories) { factories.adsBanner = appFactories().adsBanner; });
    }
    ~BannerName() override
    {
        host.reset();
        PromoList::resetForLaunch();
    }

    // The banner once it shows the long-named app; null when it never does.
    ui::BannerView *bannerShowingTheApp()
    {
        ui::BannerView *shown = nullptr;
        testsupport::runEventsUntil(
            [&] {
                for (auto *banner : windowOf(*host)->findChildren<ui::BannerView *>()) {
                    if (banner->isVisible() && banner->currentAd().name == kLongName)
                        shown = banner;
                }
                return shown != nullptr;
            },
            10000);
        return shown;
    }

    DeviceScope m_device{GetParam()};
    QTemporaryDir m_documents;
    ScopedEnvironment m_documentsFolder{"REELHUE_DOCUMENTS", m_documents.path()};
    std::optional<MainScreenHost> host;
};

TEST_P(BannerName, ALongNameEndsInAnEllipsisInsideItsLabel)
{
    ui::BannerView *banner = bannerShowingTheApp();
    ASSERT_NE(banner, nullptr);
    QWidget *window = windowOf(*host);
    QLabel *name = nullptr;
    for (QLabel *label : banner->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().startsWith(kLongName.left(8)))
            name = label;
    }
    ASSERT_NE(name, nullptr);
    const QRect frame(name->mapTo(window, QPoint()), name->size());
    ASSERT_TRUE(window->rect().contains(frame));

    const QString shown = name->text();
    EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
    EXPECT_TRUE(kLongName.startsWith(shown.chopped(1).trimmed())) << shown.toStdString();
    const QRectF room = name->contentsRect();
    const QRectF text
        = QFontMetricsF(name->font()).boundingRect(room, int(name->alignment()), shown);
    EXPECT_LE(text.width(), room.width() + 0.5) << "the shortened name still runs out of its label";
    // The name is drawn there, where the banner shows it.
    const QImage grab = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GE(legibility::textContrast(grab, text.translated(frame.topLeft()).toRect()),
        legibility::kText);
    const QStringList faults = layoutcheck::faults(window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_TRUE(testsupport::saveScreenshot(
        window, QStringLiteral("banner-long-name-%1.png").arg(QString::fromLatin1(GetParam()))));
}

INSTANTIATE_TEST_SUITE_P(Devices, BannerName, ::testing::ValuesIn(kDevices),
    [](const ::testing::TestParamInfo<const char *> &info) {
        return caseName(info.param, "banner");
    });

} // namespace
