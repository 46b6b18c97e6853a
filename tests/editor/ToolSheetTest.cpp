#include "editor/CaptureViewController.h"
#include "editor/VideoToolBase.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/MainScreenUser.h"

#include <QAbstractButton>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A stand-in for a sheet tool: it notes its setup and cleanup in a shared log.
class NamedTool : public VideoToolBase {
public:
    NamedTool(const QString &name, QStringList *log)
        : m_name(name)
        , m_log(log)
    {
    }
    QString toolname() const override { return m_name; }
    void setup() override { *m_log << m_name + ".setup"; }
    void cleanup() override { *m_log << m_name + ".cleanup"; }

private:
    QString m_name;
    QStringList *m_log;
};

SheetTool namedTool(const QString &title, QStringList *log)
{
    // The maker copies title and the log pointer, so the QStringList it points at must outlive
    // every tool the maker builds.
    return {title, [title, log](ToolEditor *editor) -> std::unique_ptr<VideoToolBase> {
                // The tool's name is the entry title plus " tool", which the test later compares
                // with the bar's title.
                auto tool = std::make_unique<NamedTool>(title + " tool", log);
                tool->initWithEditor(editor);
                return tool;
            }};
}

// Three entries; the last one's maker answers no tool.
MainScreenFactories threeTools(QStringList *log)
{
    MainScreenFactories factories;
    factories.sheetTools = {namedTool(QStringLiteral("Canvas"), log),
        namedTool(QStringLiteral("Shape"), log),
        {QStringLiteral("Broken"), [](ToolEditor *) { return std::unique_ptr<VideoToolBase>(); }}};
    return factories;
}

// The screen as a user finds it: its first frame shown.
bool firstFrameShown(const MainScreenUser &user)
{
    return testsupport::runEventsUntil(
        [&user] { return user.screen->vview()->player()->framesShown() > 0; },
        testsupport::kFrameWaitMs);
}

bool anySheetOpen(QWidget *window)
{
    for (ui::ActionSheet *sheet : window->findChildren<ui::ActionSheet *>()) {
        // Closing sheets are excluded, so a sheet on its way out does not count as open.
        if (!sheet->isClosing() && sheet->isVisible())
            return true;
    }
    return false;
}

// Waits for the sheet that is coming up.
ui::ActionSheet *openSheet(QWidget *window)
{
    ui::ActionSheet *open = nullptr;
    // The wait's result is dropped; on a timeout open stays null, which the caller's ASSERT_NE
    // catches.
    testsupport::runEventsUntil([window, &open] {
        for (ui::ActionSheet *sheet : window->findChildren<ui::ActionSheet *>()) {
            if (!sheet->isClosing() && sheet->isVisible())
                open = sheet;
        }
        return open != nullptr;
    });
    return open;
}

} // namespace

TEST(ToolSheet, ToolsButtonListsTheToolsInOrderAndEachOpensItsOwn)
{
    QStringList log;
    MainScreenUser user(threeTools(&log));
    ASSERT_TRUE(firstFrameShown(user));
    EXPECT_EQ(user.screen->btn3()->title(), QStringLiteral("Tools"));

    // Starting playback first lets the next checks show that the Tools button paused it.
    ASSERT_TRUE(user.tapPlayer());
    ASSERT_TRUE(userinput::tap(user.screen->btn3()));
    EXPECT_FALSE(user.screen->vview()->isPlaying()) << "the sheet opens over a paused player";
    ui::ActionSheet *sheet = openSheet(user.window);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->itemCount(), 3);
    QStringList titles;
    for (int i = 0; i < sheet->itemCount(); ++i)
        titles << sheet->itemButton(i)->text();
    EXPECT_EQ(titles, (QStringList{"Canvas", "Shape", "Broken"}));
    ASSERT_TRUE(userinput::tap(sheet->cancelButton()));
    // The sheet leaves over several event turns, so the test waits for it rather than checking at
    // once.
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return !anySheetOpen(user.window); }));
    EXPECT_EQ(user.screen->currentTool(), nullptr) << "Cancel opens no tool";

    for (const QString &name : {QStringLiteral("Shape"), QStringLiteral("Canvas")}) {
        SCOPED_TRACE(name.toStdString());
        log.clear();
        // Indices follow the sheet order checked above, Shape 1 and Canvas 0; taking them out of
        // order shows each entry opens its own tool.
        ASSERT_TRUE(user.chooseTool(name == QLatin1String("Shape") ? 1 : 0));
        ASSERT_NE(user.screen->currentTool(), nullptr);
        EXPECT_EQ(user.screen->currentTool()->toolname(), name + " tool");
        EXPECT_EQ(user.screen->bar()->topItem()->title(), name + " tool");
        EXPECT_TRUE(user.screen->previewGPU()->isVisible()) << "the tool opens as a colour tool";
        EXPECT_FALSE(userinput::reachable(user.screen->tabbar()))
            << "the item bar slides away under the open tool";
        EXPECT_EQ(log, QStringList{name + " tool.setup"});
        // The left item of the tool's bar closes the tool; the log must then hold exactly one
        // cleanup after the one setup.
        ASSERT_TRUE(
            tapBarItem(user.screen->bar(), user.screen->bar()->topItem()->leftBarButtonItem()));
        EXPECT_EQ(user.screen->currentTool(), nullptr);
        EXPECT_EQ(log, (QStringList{name + " tool.setup", name + " tool.cleanup"}));
    }

    ASSERT_TRUE(user.chooseTool(2));
    EXPECT_EQ(user.screen->currentTool(), nullptr) << "an entry that makes no tool opens none";
    // One item left on the bar means no tool's navigation item stayed pushed.
    EXPECT_EQ(user.screen->bar()->items().size(), 1);
}

TEST(ToolSheet, WithoutToolsTheButtonOnlyPausesThePlayer)
{
    MainScreenUser user;
    ASSERT_TRUE(firstFrameShown(user));
    ASSERT_TRUE(user.tapPlayer());
    // Playback must be on, or the pause check below would prove nothing.
    ASSERT_TRUE(user.screen->vview()->isPlaying());
    ASSERT_TRUE(userinput::tap(user.screen->btn3()));
    EXPECT_FALSE(user.screen->vview()->isPlaying());
    EXPECT_FALSE(anySheetOpen(user.window));
    EXPECT_EQ(user.screen->currentTool(), nullptr);
}
