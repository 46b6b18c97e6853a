#include "tests/UserInput.h"
#include "tests/app/EditKinds.h"
#include "tests/app/EditingSession.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct EditPair {
    QString first;
    QString second;
};

std::string pairName(const EditPair &pair)
{
    std::string name = (pair.first + QStringLiteral("_then_") + pair.second).toStdString();
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

// Faults known and not mended yet. A pair that one of them fails as a whole is
// skipped; a pair that fails only in the second tool's still is checked without
// the still, and says so.
struct KnownFault {
    QString fault;
    bool stillOnly = false;
};

// A known fault and the pairs it fails: those whose first kind is in `firsts`
// and whose second is in `seconds`.
struct FaultRule {
    QStringList firsts;
    QStringList seconds;
    KnownFault fault;
};

const QStringList kGeometryKinds{QStringLiteral("centred crop"), QStringLiteral("off-centre crop"),
    QStringLiteral("quarter turn"), QStringLiteral("mirror and straighten")};
const QStringList kCanvasKinds{QStringLiteral("square canvas"), QStringLiteral("shape canvas"),
    QStringLiteral("frame"), QStringLiteral("logo"), QStringLiteral("video in photo")};

std::optional<KnownFault> knownFault(const EditPair &pair)
{
    static const std::vector<FaultRule> rules{
        {{QStringLiteral("colour")}, kGeometryKinds + kCanvasKinds,
            {QStringLiteral("the still of the crop, rotate and canvas tools leaves out the "
                            "colour edit"),
                true}},
        {{QStringLiteral("off-centre crop")}, {QStringLiteral("mirror and straighten")},
            {QStringLiteral("a mirror with straightening after an off-centre crop: the views' "
                            "frames lie one apart and the paused screen shows another")}},
        {{QStringLiteral("video in photo")}, {QStringLiteral("logo")},
            {QStringLiteral("the logo tool's still over a scene shows black where the video "
                            "should be"),
                true}},
    };
    for (const FaultRule &rule : rules) {
        if (rule.firsts.contains(pair.first) && rule.seconds.contains(pair.second))
            return rule.fault;
    }
    return std::nullopt;
}

class EditPairs : public ::testing::TestWithParam<EditPair> { };

// Two edits made one after the other on the numbered clip: the second tool's
// still before Apply, the paused and the playing main screen and the export all
// show the clip's pixels where the model puts them, in the same colours, and
// the clip's frames at the times the model gives; undoing the second edit gives
// the export of the first edit again, and redoing it the export of both.
TEST_P(EditPairs, EveryViewFollowsTheEditsAndUndoRedoGiveTheSameExports)
{
    const EditPair pair = GetParam();
    const std::optional<KnownFault> fault = knownFault(pair);
    if (fault && !fault->stillOnly)
        GTEST_SKIP() << "known fault: " << fault->fault.toStdString();
    if (fault)
        RecordProperty("still not checked", ("known fault: " + fault->fault).toStdString());

    EditingSession session;
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(editKind(pair.first).make(session));
    const PictureModel afterFirst = session.model;
    const ExportReading firstExport = session.expectExport();
    ASSERT_FALSE(HasFailure()) << "the first edit alone does not follow the model";

    session.checkStill = !fault;
    ASSERT_NO_FATAL_FAILURE(editKind(pair.second).make(session));
    const PictureModel afterBoth = session.model;
    const ExportReading bothExport = session.expectEveryView();

    // A dub is no command of the history: undo after it takes back the edit
    // before it.
    const bool dubbed = pair.second == QStringLiteral("dub");
    ASSERT_TRUE(userinput::tap(session.host.screen->undobtn()));
    session.model = dubbed ? PictureModel::unedited() : afterFirst;
    const ExportReading undone = session.expectExport();
    if (!dubbed)
        expectSameExport(undone, firstExport, QStringLiteral("undone"));
    ASSERT_TRUE(userinput::tap(session.host.screen->redobtn()));
    session.model = afterBoth;
    expectSameExport(session.expectExport(), bothExport, QStringLiteral("redone"));
}

// Each crop followed by every kind; both orders of each canvas with trims, the
// turn, the crops, a frame and a logo; a canvas applied again unchanged; a logo
// under a crop; the mirror with straightening around a colour edit and a
// canvas; dubs after trims.
std::vector<EditPair> pairs()
{
    std::vector<EditPair> table;
    for (const char *crop : {"centred crop", "off-centre crop"}) {
        for (const EditKind &kind : editKinds())
            table.push_back({QString::fromLatin1(crop), kind.name});
    }
    for (const char *canvas : {"square canvas", "shape canvas"}) {
        for (const char *other :
            {"trim keep", "trim cut", "quarter turn", "frame", "logo", "colour"}) {
            table.push_back({QString::fromLatin1(canvas), QString::fromLatin1(other)});
            table.push_back({QString::fromLatin1(other), QString::fromLatin1(canvas)});
        }
    }
    const std::vector<std::pair<const char *, const char *>> more{
        {"square canvas", "square canvas"},
        {"square canvas", "centred crop"},
        {"square canvas", "off-centre crop"},
        {"shape canvas", "off-centre crop"},
        {"logo", "centred crop"},
        {"logo", "off-centre crop"},
        {"colour", "mirror and straighten"},
        {"mirror and straighten", "colour"},
        {"mirror and straighten", "square canvas"},
        {"square canvas", "mirror and straighten"},
        {"quarter turn", "mirror and straighten"},
        {"trim keep", "dub"},
        {"trim cut", "dub"},
        {"dub", "trim keep"},
        {"video in photo", "logo"},
        {"frame", "video in photo"},
        {"colour", "quarter turn"},
        {"quarter turn", "colour"},
        {"trim keep", "trim cut"},
    };
    for (const auto &[first, second] : more)
        table.push_back({QString::fromLatin1(first), QString::fromLatin1(second)});
    return table;
}

INSTANTIATE_TEST_SUITE_P(Table, EditPairs, ::testing::ValuesIn(pairs()),
    [](const ::testing::TestParamInfo<EditPair> &info) { return pairName(info.param); });

} // namespace
