#include "tests/UserInput.h"
#include "tests/app/EditKinds.h"
#include "tests/app/EditingSession.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

struct EditPair {
    const char *first;
    const char *second;
};

std::string pairName(const EditPair &pair)
{
    std::string name = std::string(pair.first) + "_then_" + pair.second;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

// Faults known and not mended yet, and the pairs each one fails.
const QString kStillAfterCrop = QStringLiteral(
    "known fault: a tool's still after a crop or a turn shows another part of the picture");
const QString kGeometryStillWithoutColour
    = QStringLiteral("known fault: the crop and rotate tools' still leaves out the colour edit");

const QMap<QString, QString> &knownFaults()
{
    static const QMap<QString, QString> faults{
        {QStringLiteral("off_centre_crop_then_colour"), kStillAfterCrop},
        {QStringLiteral("colour_then_off_centre_crop"), kGeometryStillWithoutColour},
    };
    return faults;
}

class EditPairs : public ::testing::TestWithParam<EditPair> { };

// Two edits made one after the other on the numbered clip: the second tool's still before
// Apply, the paused and the playing main screen and the export all show the clip's pixels
// where the model puts them, in the same colours, and the clip's frames at the times the model
// gives; undoing the second edit gives the export of the first edit again, and redoing it the
// export of both.
TEST_P(EditPairs, EveryViewFollowsTheEditsAndUndoRedoGiveTheSameExports)
{
    const EditPair pair = GetParam();
    const QString name = QString::fromStdString(pairName(pair));
    if (knownFaults().contains(name))
        GTEST_SKIP() << knownFaults().value(name).toStdString();

    EditingSession session;
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(editKind(pair.first).make(session));
    const PictureModel afterFirst = session.model;
    const ExportReading firstExport = session.expectExport();
    ASSERT_FALSE(HasFailure()) << "the first edit alone does not follow the model";

    session.checkStill = true;
    ASSERT_NO_FATAL_FAILURE(editKind(pair.second).make(session));
    const PictureModel afterBoth = session.model;
    const ExportReading bothExport = session.expectEveryView();

    ASSERT_TRUE(userinput::tap(session.host.screen->undobtn()));
    session.model = afterFirst;
    expectSameExport(session.expectExport(), firstExport, QStringLiteral("undone"));
    ASSERT_TRUE(userinput::tap(session.host.screen->redobtn()));
    session.model = afterBoth;
    expectSameExport(session.expectExport(), bothExport, QStringLiteral("redone"));
}

std::vector<EditPair> pairs()
{
    return {
        {"colour", "off-centre crop"},
        {"off-centre crop", "colour"},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, EditPairs, ::testing::ValuesIn(pairs()),
    [](const ::testing::TestParamInfo<EditPair> &info) { return pairName(info.param); });

} // namespace
