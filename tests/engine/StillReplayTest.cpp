#include "engine/EditCmdHistory.h"

#include <gtest/gtest.h>

namespace {

// 100 x 80, blue, with a green block in the top left corner.
QImage markedPicture()
{
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixelColor(x, y, Qt::green);
    return image;
}

std::shared_ptr<EditCmd> commandOfType(int type)
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = type;
    return cmd;
}

} // namespace

TEST(StillReplay, AnEmptyHistoryGivesTheSamePicture)
{
    EditCmdHistory history;
    const QImage picture = markedPicture();
    EXPECT_EQ(history.applycmd(picture).cacheKey(), picture.cacheKey());
    EXPECT_TRUE(history.applycmd(QImage()).isNull());
}

TEST(StillReplay, ColourCommandsAloneGiveARedrawnCopy)
{
    EditCmdHistory history;
    history.doCmd(commandOfType(EditCmd::kColor));
    const QImage picture = markedPicture();
    const QImage result = history.applycmd(picture);
    EXPECT_NE(result.cacheKey(), picture.cacheKey());
    ASSERT_EQ(result.size(), picture.size());
    EXPECT_EQ(result.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(result.pixelColor(50, 50), QColor(Qt::blue));
}

TEST(StillReplay, ACropKeepsItsRectangleAndShowsRedWhereNothingCovers)
{
    EditCmdHistory history;
    auto crop = commandOfType(EditCmd::kCrop);
    crop->beforeds = {100, 80};
    crop->croprc = {5, 5, 100, 40};
    history.doCmd(crop);
    const QImage result = history.applycmd(markedPicture());
    ASSERT_EQ(result.size(), QSize(100, 40));
    EXPECT_EQ(result.pixelColor(2, 2), QColor(Qt::green)); // source (7, 7)
    EXPECT_EQ(result.pixelColor(6, 6), QColor(Qt::blue)); // source (11, 11)
    EXPECT_EQ(result.pixelColor(97, 20), QColor(Qt::red)); // beyond the source's right edge
}

// A crop of odd, fractional height is rendered at an even height with the crop's top row on
// top: the rows the even height leaves out are the bottom ones, in the still as in the video.
TEST(StillReplay, ACropCutToAnEvenHeightKeepsItsTopRows)
{
    EditCmdHistory history;
    auto crop = commandOfType(EditCmd::kCrop);
    crop->beforeds = {100, 80};
    crop->croprc = {5, 5, 60, 43.9};
    history.doCmd(crop);
    const QImage result = history.applycmd(markedPicture());
    ASSERT_EQ(result.size(), QSize(60, 42));
    // The green block ends at source row 9, five rows into the crop.
    EXPECT_EQ(result.pixelColor(2, 0), QColor(Qt::green)); // source (7, 5)
    EXPECT_EQ(result.pixelColor(2, 3), QColor(Qt::green)); // source (7, 8)
    EXPECT_EQ(result.pixelColor(2, 6), QColor(Qt::blue)); // source (7, 11)
}

TEST(StillReplay, AQuarterTurnMovesTheTopLeftCornerToTheBottomLeft)
{
    EditCmdHistory history;
    auto turn = commandOfType(EditCmd::kTransform);
    turn->beforeds = {100, 80};
    turn->rst = 1;
    turn->croprc = {0, 0, 80, 100};
    history.doCmd(turn);
    const QImage result = history.applycmd(markedPicture());
    ASSERT_EQ(result.size(), QSize(80, 100));
    EXPECT_EQ(result.pixelColor(4, 95), QColor(Qt::green));
    EXPECT_EQ(result.pixelColor(75, 4), QColor(Qt::blue));
    EXPECT_EQ(result.pixelColor(75, 95), QColor(Qt::blue));
}
