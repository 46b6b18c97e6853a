#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"
#include "editor/MainItemBar.h"
#include "editor/VideoToolBase.h"
#include "engine/OverCache.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RatingPrompt.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/SourceLoads.h"

#include "platform/ui/AlertView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tool that writes what the screen asks of it, and what the screen showed at that moment,
// into a shared log; its command carries the record it was made with.
class RecordingTool : public VideoToolBase {
public:
    RecordingTool(const QString &name, QStringList *log, std::shared_ptr<EditCmd> command = {})
        : m_name(name)
        , m_log(log)
        , m_command(std::move(command))
    {
    }
    QString toolname() const override { return m_name; }
    float barheight() const override { return 110; }
    std::shared_ptr<EditCmd> nowCmd() override { return m_command; }
    void setup() override
    {
        const core::Rect r = editor()->prc();
        *m_log << QStringLiteral("%1.setup prc=%2,%3,%4,%5 gpu=%6 preview=%7")
                      .arg(m_name)
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(editor()->previewGPU()->isVisible())
                      .arg(!editor()->preview().isNull());
    }
    void cleanup() override { *m_log << m_name + ".cleanup"; }
    void updateImage(const QImage &) override { *m_log << m_name + ".updateImage"; }

private:
    QString m_name;
    QStringList *m_log;
    std::shared_ptr<EditCmd> m_command;
};

std::shared_ptr<EditCmd> colourCommand(float hue, float contrast)
{
    auto command = std::make_shared<EditCmd>();
    command->cmdtype = EditCmd::kColor;
    command->cp.hue = hue;
    command->cp.con = contrast;
    return command;
}

// The screen's colour tool factory, standing in for the real tools: a recording tool for the
// HSB entry only, and a note of every tag the screen asked it for.
MainScreenFactories standInFactories(QStringList *log, QList<int64_t> *asked)
{
    MainScreenFactories factories;
    factories.colorTool = [log, asked](int64_t tag, ToolEditor *editor) {
        asked->append(tag);
        std::unique_ptr<VideoToolBase> tool;
        if (tag == MainItemTag::kHsb)
            tool = std::make_unique<RecordingTool>(QStringLiteral("HSB"), log);
        if (tool)
            tool->initWithEditor(editor);
        return tool;
    };
    return factories;
}

class ToolHostingTest : public ::testing::Test {
protected:
    ToolHostingTest()
        : delegate(standInFactories(&log, &askedTags))
    {
        ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
        delegate.application_didFinishLaunchingWithOptions(qApp, {});
        screen = delegate.mainViewController();
        // The screen as a user finds it: its first frame rendered and shown.
        EXPECT_TRUE(testsupport::runEventsUntil(
            [this] { return screen->vview()->player()->framesShown() > 0; },
            testsupport::kFrameWaitMs));
    }
    std::unique_ptr<RecordingTool> tool(const QString &name, std::shared_ptr<EditCmd> command = {})
    {
        auto made = std::make_unique<RecordingTool>(name, &log, std::move(command));
        made->initWithEditor(screen);
        return made;
    }
    QString topTitle() const { return screen->bar()->topItem()->title(); }
    // A tap on the open tool's Apply item.
    void tapApply() { tapBarItem(screen->bar(), screen->bar()->topItem()->rightBarButtonItem()); }

    QStringList log;
    QList<int64_t> askedTags;
    AppDelegate delegate;
    CaptureViewController *screen = nullptr;
};

} // namespace

TEST_F(ToolHostingTest, AnItemTagOpensItsToolOverThePreview)
{
    ASSERT_TRUE(tapItemBar(screen->tabbar(), 3));
    ASSERT_NE(screen->currentTool(), nullptr);
    EXPECT_FALSE(screen->vview()->isPlaying());
    EXPECT_EQ(screen->prc(), core::Rect(10, 98, 355, 449));
    // The still is the sample's frame at the player's time: its hue band along the top, its
    // grey steps along the foot.
    EXPECT_EQ(screen->isc(), (core::Size{640, 360}));
    EXPECT_GT(QColor(screen->preview().pixel(5, 5)).hsvSaturationF(), 0.7);
    EXPECT_LT(qGray(screen->preview().pixel(5, 350)), 16);
    EXPECT_GT(qGray(screen->preview().pixel(635, 350)), 240);
    EXPECT_TRUE(screen->previewGPU()->isVisible());
    EXPECT_EQ(screen->previewGPU()->geometry(), QRect(10, 98, 355, 449));
    EXPECT_FALSE(screen->vview()->isVisible()) << "the player shows through the open tool";
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(187.5, 627 + 80));
    EXPECT_EQ(topTitle(), screen->currentTool()->toolname());
    EXPECT_EQ(screen->bar()->topItem()->rightBarButtonItem()->title(), QStringLiteral("Apply"));
    EXPECT_EQ(screen->bar()->topItem()->leftBarButtonItem()->title(), QStringLiteral("Cancel"));

    ASSERT_TRUE(tapBarItem(screen->bar(), screen->bar()->topItem()->leftBarButtonItem()));
    EXPECT_EQ(screen->currentTool(), nullptr);
    EXPECT_FALSE(screen->previewGPU()->isVisible());
    EXPECT_EQ(screen->previewGPU()->geometry(), screen->vview()->geometry());
    EXPECT_TRUE(screen->vview()->isVisible());
    EXPECT_TRUE(screen->glView()->isVisible()) << "a paused player shows the GL view";
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(187.5, 627));
    EXPECT_EQ(screen->bar()->items().size(), 1);
    EXPECT_TRUE(screen->cmd()->cmdlist.empty()) << "Cancel records nothing";
}

TEST_F(ToolHostingTest, TagsWithoutAToolOpenNone)
{
    for (int64_t tag : {6, 7, 11, -1, 42}) {
        screen->vview()->play();
        if (tag == 6 || tag == 7) {
            ASSERT_TRUE(tapItemBar(screen->tabbar(), tag));
        } else {
            // The bar has no entry with this tag, so only code can report one.
            screen->barButtonClicked_ptr_index(screen->tabbar(), tag, 0);
        }
        EXPECT_EQ(screen->currentTool(), nullptr) << tag;
        EXPECT_FALSE(screen->vview()->isPlaying()) << "every item pauses the player: " << tag;
    }
    EXPECT_EQ(askedTags, QList<int64_t>({11, -1, 42})) << "settings and more are no tools";
}

TEST_F(ToolHostingTest, TheOldToolCleansUpBeforeTheNewOneIsSetUpOverItsPreview)
{
    screen->setTool(tool("A"));
    screen->setTool(tool("B"));
    screen->setTool(nullptr);
    EXPECT_EQ(log,
        QStringList({"A.setup prc=10,98,355,449 gpu=1 preview=1", "A.cleanup",
            "B.setup prc=10,98,355,449 gpu=1 preview=1", "B.cleanup"}));
    EXPECT_EQ(screen->bar()->items().size(), 1);
}

TEST_F(ToolHostingTest, UndoAndRedoWalkTheColourRecords)
{
    screen->setTool(tool("first", colourCommand(0.5f, 0)));
    tapApply();
    screen->setTool(tool("second", colourCommand(0.5f, 0.3f)));
    tapApply();
    EXPECT_EQ(screen->currentTool(), nullptr);
    EXPECT_EQ(screen->cp().con, 0.3f);
    // The frame cache takes a new filter list at once unless a frame is being made, and then
    // before the next one: wait for it.
    const auto filtersBecome = [this](std::size_t count) {
        return testsupport::runEventsUntil([&] { return screen->frameFilterCount() == count; });
    };
    EXPECT_TRUE(filtersBecome(2u));
    EXPECT_TRUE(screen->undobtn()->isEnabled());
    EXPECT_FALSE(screen->redobtn()->isEnabled());

    struct Step {
        bool undo; // otherwise redo
        float hue;
        float con;
        std::size_t filters;
        bool canUndo;
        bool canRedo;
    };
    const Step steps[] = {
        {true, 0.5f, 0, 1, true, true},
        {true, 0, 0, 0, false, true},
        {false, 0.5f, 0, 1, true, true},
        {false, 0.5f, 0.3f, 2, true, false},
    };
    int index = 0;
    for (const Step &step : steps) {
        ASSERT_TRUE(userinput::tap(step.undo ? screen->undobtn() : screen->redobtn()))
            << "step " << index;
        EXPECT_EQ(screen->cp().hue, step.hue) << "step " << index;
        EXPECT_EQ(screen->cp().con, step.con) << "step " << index;
        EXPECT_TRUE(filtersBecome(step.filters))
            << "step " << index << ": " << screen->frameFilterCount() << " filters";
        EXPECT_EQ(screen->undobtn()->isEnabled(), step.canUndo) << "step " << index;
        EXPECT_EQ(screen->redobtn()->isEnabled(), step.canRedo) << "step " << index;
        ++index;
    }
}

TEST_F(ToolHostingTest, ANewCommandAfterUndoDropsTheRedoTail)
{
    screen->setTool(tool("first", colourCommand(0.5f, 0)));
    tapApply();
    ASSERT_TRUE(userinput::tap(screen->undobtn()));
    EXPECT_TRUE(screen->redobtn()->isEnabled());
    screen->setTool(tool("second", colourCommand(0, 0.3f)));
    tapApply();
    EXPECT_FALSE(screen->redobtn()->isEnabled());
    EXPECT_EQ(screen->cp().con, 0.3f);
}

TEST_F(ToolHostingTest, ApplyWithoutACommandOrWithoutAToolRecordsNothing)
{
    // With no tool open there is no Apply item to tap: only code can ask for it.
    screen->oneditapply();
    EXPECT_TRUE(screen->cmd()->cmdlist.empty());
    screen->setTool(tool("empty"));
    tapApply();
    EXPECT_EQ(screen->currentTool(), nullptr);
    EXPECT_TRUE(screen->cmd()->cmdlist.empty());
    EXPECT_FALSE(screen->undobtn()->isEnabled());
}

TEST_F(ToolHostingTest, LoadingANewSourceClearsTheEdits)
{
    screen->setTool(tool("first", colourCommand(0.5f, 0.3f)));
    tapApply();
    ASSERT_TRUE(userinput::tap(screen->undobtn()));
    ASSERT_TRUE(userinput::tap(screen->redobtn()));
    ASSERT_EQ(awaitSourceLoad(screen, [this] { screen->loadURL(); }), true);
    EXPECT_FALSE(screen->undobtn()->isEnabled());
    EXPECT_FALSE(screen->redobtn()->isEnabled());
    EXPECT_EQ(screen->cp().hue, 0);
    EXPECT_EQ(screen->cp().con, 0);
    EXPECT_EQ(screen->frameFilterCount(), 0u);
    EXPECT_TRUE(screen->cmd()->cmdlist.empty());
}

TEST_F(ToolHostingTest, AFileThatIsNoVideoKeepsTheSourceAndTheEdits)
{
    screen->setTool(tool("first", colourCommand(0.5f, 0.3f)));
    tapApply();
    const std::shared_ptr<media::Asset> before = screen->asset();
    QTemporaryDir folder;
    const QString path = folder.filePath("notes.mp4");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are not pictures");
    file.close();

    EXPECT_FALSE(loadSource(screen, path));
    EXPECT_EQ(screen->asset(), before);
    EXPECT_EQ(screen->cp().con, 0.3f);
    EXPECT_TRUE(screen->undobtn()->isEnabled());
    auto *alert = screen->view()->window()->findChild<ui::AlertView *>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("Video"));
    ASSERT_EQ(alert->buttonCount(), 1);
    EXPECT_EQ(alert->button(0)->text(), QStringLiteral("OK"));
}

TEST_F(ToolHostingTest, ADragOfTheStripRefreshesTheOpenToolsPreviewWithTheFrameItRendered)
{
    ASSERT_TRUE(testsupport::runEventsUntil(
        [this] { return screen->sc()->duration > 0; }, testsupport::kFrameWaitMs));
    media::Player *player = screen->vview()->player();
    // A slow drag (a point every 10 ms) ends without deceleration and seeks at once. The
    // refresh is posted while the seek's frame is rendered, so it is done by the time the
    // player shows that frame.
    auto dragAndWaitForTheFrame = [&](int from, int to) {
        const long long shown = player->framesShown();
        userinput::drag(screen->sc(), QPoint(from, 20), QPoint(to, 20), from - to, 10);
        return testsupport::runEventsUntil(
            [&] { return player->framesShown() > shown; }, testsupport::kFrameWaitMs);
    };
    screen->setTool(tool("open"));
    const QImage before = screen->preview();
    log.clear();
    ASSERT_TRUE(dragAndWaitForTheFrame(300, 200));
    EXPECT_GT(screen->sc()->curTime(), 1.0f);
    EXPECT_NEAR(player->currentTime().seconds(), screen->sc()->curTime(), 1.0 / 30);
    EXPECT_EQ(log, QStringList({"open.updateImage"})) << "one seek, one refresh";
    const QImage after = screen->preview();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before) << "the hue bands drift: seconds on, the frame differs";
    // The still is the frame the seek rendered, as it was before any colour filter.
    EXPECT_EQ(after, OverCache::sharedCache()->getImage());

    // A closed tool leaves no full-size still behind, and with no tool open a seek makes none.
    screen->setTool(nullptr);
    EXPECT_TRUE(screen->preview().isNull());
    log.clear();
    ASSERT_TRUE(dragAndWaitForTheFrame(300, 250));
    EXPECT_TRUE(screen->preview().isNull());
    EXPECT_TRUE(log.isEmpty());
}
