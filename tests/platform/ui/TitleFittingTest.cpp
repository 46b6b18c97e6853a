/*
 * Checks how segmented-control titles and label text are fitted into limited width. For segments,
 * each case sizes a two-segment control so the first segment gets a chosen fraction of its title's
 * full-size advance. The title scale is then expected to shrink no lower than 0.5 before the title
 * is cut with an ellipsis. A single-line label is expected to be cut to fit and restored when
 * widened. Wrapped label text keeps only the lines its height holds and ends the last line in an
 * ellipsis.
 */
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

// How a segment's title and a label's text are made to fit the room they have.

namespace {

using ui::Label;
using ui::SegmentedControl;

// A single-character ellipsis, so chopped(1) strips exactly it and leaves the kept prefix.
const QString kEllipsis = QStringLiteral("…");

// A two-segment control whose first segment is `share` of its title's full-size width wide
// (plus the point kept clear at each side), the second segment alike.
struct SegmentCase {
    const char *what;
    double share;
    // True where the title should fit uncut at some scale of 0.5 or more, false where even half
    // size is too wide.
    bool whole;
};

TEST(SegmentTitles, ShrinkToHalfTheirSizeBeforeTheyAreCut)
{
    const SegmentCase cases[] = {
        {"room to spare", 1.5, true},
        {"just fits", 1.0, true},
        {"fits at three quarters", 0.75, true},
        {"fits at half", 0.51, true},
        {"too wide even at half", 0.3, false},
    };
    for (const SegmentCase &c : cases) {
        SCOPED_TRACE(c.what);
        SegmentedControl control({QStringLiteral("SATURATION"), QStringLiteral("SHAPE")});
        const double advance
            = QFontMetricsF(control.titleFont()).horizontalAdvance(control.titleAt(0));
        const double room = advance * c.share;
        // Each segment gets room plus two points, one kept clear at each side, doubled for two
        // segments and rounded up. For example, an advance of 100 at share 0.75 gives room 75, a
        // width of 154, and a segmentRoom of 75.
        control.resize(int(std::ceil(2 * (room + 2))), 30);
        const double scale = control.titleScale(0);
        const QString shown = control.shownTitle(0);
        const double segmentRoom = control.segmentRect(0).width() - 2;
        EXPECT_GE(scale, 0.5);
        EXPECT_LE(scale, 1.0);
        EXPECT_LE(QFontMetricsF(control.titleFont()).horizontalAdvance(shown) * scale,
            segmentRoom + 1e-6);
        if (c.whole) {
            EXPECT_EQ(shown, control.titleAt(0));
            // Uncut titles must scale to exactly segmentRoom / advance, capped at 1: about 0.75
            // for share 0.75 and about 0.51 for share 0.51.
            EXPECT_NEAR(scale, std::min(1.0, segmentRoom / advance), 1e-6);
        } else {
            // At share 0.3 a scale of 0.3 would be needed, which is below the 0.5 floor, so the
            // scale stops at 0.5 and the title is truncated instead.
            EXPECT_DOUBLE_EQ(scale, 0.5);
            ASSERT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
            EXPECT_TRUE(control.titleAt(0).startsWith(shown.chopped(1))) << shown.toStdString();
        }
    }
}

TEST(Label, ALineThatDoesNotFitEndsInAnEllipsisAndComesBackWhenThereIsRoom)
{
    Label label;
    label.resize(60, 20);
    label.show();
    label.setText(QStringLiteral("Slow Motion Video Editor"));
    EXPECT_EQ(label.fullText(), QStringLiteral("Slow Motion Video Editor"));
    // Sixty pixels cannot hold the whole title, so text() holds a cut copy while fullText keeps
    // the original.
    ASSERT_TRUE(label.text().endsWith(kEllipsis)) << label.text().toStdString();
    EXPECT_TRUE(label.fullText().startsWith(label.text().chopped(1)));
    EXPECT_LE(QFontMetricsF(label.font()).horizontalAdvance(label.text()), 60);

    // Only a resize happens here, with no new setText, so the label itself must re-fit its text
    // when its size changes.
    label.resize(600, 20);
    EXPECT_EQ(label.text(), label.fullText());
    label.setText(QString());
    EXPECT_EQ(label.text(), QString());
}

TEST(Label, WrappedTextKeepsTheLinesItsHeightHoldsAndCutsTheLast)
{
    Label label;
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.show();
    const QFontMetricsF metrics(label.font());
    const QString text
        = QStringLiteral("Colour your photos with twelve tools and share them anywhere you like");
    // The width is a third of the one-line advance, so the text needs at least three lines. The
    // height holds 2.5 line spacings, so only two whole lines can be kept.
    label.resize(int(metrics.horizontalAdvance(text) / 3), int(metrics.lineSpacing() * 2.5));
    label.setText(text);
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << label.text().toStdString();
    EXPECT_TRUE(lines.last().endsWith(kEllipsis));
    // Joining the kept lines with spaces and dropping the ellipsis must give a prefix of the
    // original, so the text breaks at spaces and keeps its order.
    EXPECT_TRUE(text.startsWith(lines.join(QLatin1Char(' ')).chopped(1)));
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), label.width()) << line.toStdString();

    // Tall enough for all of it, it shows it whole.
    label.resize(label.width(), int(metrics.lineSpacing() * 8));
    EXPECT_EQ(label.text(), text);
}

} // namespace
