#include "tests/UserInput.h"
#include "tests/app/EditKinds.h"
#include "tests/app/EditingSession.h"

#include <gtest/gtest.h>

namespace {

using numberedclip::Input;

// One edit on a clip that shows upright, followed in turn by each of several others.
struct UprightRow {
    Input input;
    QString first;
    QStringList seconds;
};

std::string rowName(const ::testing::TestParamInfo<UprightRow> &info)
{
    std::string name = (info.param.input == Input::Upright ? "upright_" : "tagged_")
        + info.param.first.toStdString();
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

class UprightEditPairs : public ::testing::TestWithParam<UprightRow> { };

// The pair table on the upright clip and on the rotation-tagged one. One session serves every
// pair that starts with the same edit: the first edit is made once, and each second edit is
// made, checked and undone in turn. Each tool's still before Apply, the paused and the playing
// main screen and the export show the clip's pixels where the model puts them, and the clip's
// frames at the times the model gives; undoing the second edit brings the first edit's picture
// back to the paused screen.
TEST_P(UprightEditPairs, EveryViewFollowsTheEdits)
{
    const UprightRow row = GetParam();
    EditingSession session(row.input);
    ASSERT_FALSE(HasFailure());
    session.checkStill = true;
    ASSERT_NO_FATAL_FAILURE(editKind(row.first).make(session));
    const PictureModel afterFirst = session.model;
    for (const QString &second : row.seconds) {
        SCOPED_TRACE((row.first + QStringLiteral(" then ") + second).toStdString());
        ASSERT_NO_FATAL_FAILURE(editKind(second).make(session));
        session.expectEveryView();
        ASSERT_TRUE(session.host.undo());
        session.model = afterFirst;
        session.expectPaused();
    }
}

const QStringList kCanvases{QStringLiteral("square canvas"), QStringLiteral("shape canvas"),
    QStringLiteral("frame"), QStringLiteral("logo"), QStringLiteral("video in photo")};
const QStringList kGeometry{QStringLiteral("centred crop"), QStringLiteral("off-centre crop"),
    QStringLiteral("quarter turn")};

// On each input, every canvas kind before and after a centred and an off-centre crop and a
// quarter turn: every test run covers each of these pairs on one of the two inputs (the canvas
// first on the upright clip, the crop or turn first on the rotation-tagged one); the rest of
// the table covers them on the other.
std::vector<UprightRow> canvasAndGeometryRows(bool everyday)
{
    std::vector<UprightRow> table;
    for (const Input input : {Input::Upright, Input::RotationTagged}) {
        if ((input == Input::Upright) == everyday) {
            for (const QString &canvas : kCanvases)
                table.push_back({input, canvas, kGeometry});
        } else {
            for (const QString &geometry : kGeometry)
                table.push_back({input, geometry, kCanvases});
        }
    }
    return table;
}

INSTANTIATE_TEST_SUITE_P(
    Everyday, UprightEditPairs, ::testing::ValuesIn(canvasAndGeometryRows(true)), rowName);
INSTANTIATE_TEST_SUITE_P(
    Long, UprightEditPairs, ::testing::ValuesIn(canvasAndGeometryRows(false)), rowName);

} // namespace
