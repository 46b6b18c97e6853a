#include "tests/UserInput.h"
#include "tests/app/EditKinds.h"
#include "tests/app/EditingSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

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

class EditPairs : public ::testing::TestWithParam<EditPair> {
public:
    static void TearDownTestSuite() { firstExports.clear(); }

protected:
    // The export of each first edit alone, read once while the table runs: every pair that
    // starts with the same edit makes the same picture, and compares its undone export with
    // that one.
    static std::map<QString, ExportReading> firstExports;
};

std::map<QString, ExportReading> EditPairs::firstExports;

// Two edits made one after the other on the numbered clip: the second tool's still before
// Apply, the paused and the playing main screen and the export all show the clip's pixels
// where the model puts them, in the same colours, and the clip's frames at the times the model
// gives; undoing the second edit gives the export of the first edit again, and redoing it the
// export of both.
TEST_P(EditPairs, EveryViewFollowsTheEditsAndUndoRedoGiveTheSameExports)
{
    const EditPair pair = GetParam();
    EditingSession session;
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(editKind(pair.first).make(session));
    const PictureModel afterFirst = session.model;
    if (!firstExports.count(pair.first)) {
        const ExportReading exported = session.expectExport();
        ASSERT_FALSE(HasFailure()) << "the first edit alone does not follow the model";
        firstExports[pair.first] = exported;
    }
    const ExportReading firstExport = firstExports[pair.first];

    session.checkStill = true;
    ASSERT_NO_FATAL_FAILURE(editKind(pair.second).make(session));
    const PictureModel afterBoth = session.model;
    const ExportReading bothExport = session.expectEveryView();

    // A dub is no command of the history: undo after it takes back the edit before it.
    const bool dubbed = pair.second == QStringLiteral("dub");
    ASSERT_TRUE(session.host.undo());
    session.model = dubbed ? PictureModel::unedited() : afterFirst;
    const ExportReading undone = session.expectExport();
    if (!dubbed)
        expectSameExport(undone, firstExport, QStringLiteral("undone"));
    ASSERT_TRUE(session.host.redo());
    session.model = afterBoth;
    expectSameExport(session.expectExport(), bothExport, QStringLiteral("redone"));
}

using KindPairs = std::vector<std::pair<const char *, const char *>>;

std::vector<EditPair> named(const KindPairs &kinds)
{
    std::vector<EditPair> table;
    for (const auto &[first, second] : kinds)
        table.push_back({QString::fromLatin1(first), QString::fromLatin1(second)});
    return table;
}

// The pairs every test run covers: both orders of the square canvas with each trim, the
// turn, the off-centre crop, a frame and a logo; a canvas applied again unchanged; every
// tool after an off-centre crop and after a turn; a logo under a crop; the mirror with
// straightening before a colour edit; a dub after a trim; a turn and a canvas after a colour
// edit.
std::vector<EditPair> everydayPairs()
{
    std::vector<EditPair> table;
    for (const char *other :
        {"trim keep", "trim cut", "quarter turn", "off-centre crop", "frame", "logo"}) {
        table.push_back({QStringLiteral("square canvas"), QString::fromLatin1(other)});
        table.push_back({QString::fromLatin1(other), QStringLiteral("square canvas")});
    }
    const std::vector<EditPair> more = named({
        {"square canvas", "square canvas"},
        {"off-centre crop", "centred crop"},
        {"off-centre crop", "quarter turn"},
        {"off-centre crop", "logo"},
        {"off-centre crop", "colour"},
        {"centred crop", "square canvas"},
        {"quarter turn", "off-centre crop"},
        {"quarter turn", "colour"},
        {"logo", "off-centre crop"},
        {"mirror and straighten", "colour"},
        {"trim keep", "dub"},
        {"colour", "quarter turn"},
    });
    table.insert(table.end(), more.begin(), more.end());
    return table;
}

// The rest of the table, which takes long: each crop followed by every kind; both orders of
// the shape canvas with trims, the turn, a frame, a logo and colour; the square canvas with
// the centred crop and colour; the mirror with straightening around a canvas and after a turn
// and a colour edit; other dubs and trims; overlays over a scene.
std::vector<EditPair> longPairs()
{
    std::vector<EditPair> table;
    for (const char *crop : {"centred crop", "off-centre crop"}) {
        for (const EditKind &kind : editKinds())
            table.push_back({QString::fromLatin1(crop), kind.name});
    }
    for (const char *other : {"trim keep", "trim cut", "quarter turn", "frame", "logo", "colour"}) {
        table.push_back({QStringLiteral("shape canvas"), QString::fromLatin1(other)});
        table.push_back({QString::fromLatin1(other), QStringLiteral("shape canvas")});
    }
    const std::vector<EditPair> more = named({
        {"square canvas", "centred crop"},
        {"square canvas", "colour"},
        {"colour", "square canvas"},
        {"shape canvas", "off-centre crop"},
        {"logo", "centred crop"},
        {"colour", "mirror and straighten"},
        {"mirror and straighten", "square canvas"},
        {"square canvas", "mirror and straighten"},
        {"quarter turn", "mirror and straighten"},
        {"trim cut", "dub"},
        {"dub", "trim keep"},
        {"video in photo", "logo"},
        {"frame", "video in photo"},
        {"trim keep", "trim cut"},
    });
    table.insert(table.end(), more.begin(), more.end());
    // Those the everyday run covers already.
    const std::vector<EditPair> everyday = everydayPairs();
    std::erase_if(table, [&](const EditPair &pair) {
        return std::any_of(everyday.begin(), everyday.end(), [&](const EditPair &other) {
            return other.first == pair.first && other.second == pair.second;
        });
    });
    return table;
}

const auto kPairName
    = [](const ::testing::TestParamInfo<EditPair> &info) { return pairName(info.param); };
INSTANTIATE_TEST_SUITE_P(Everyday, EditPairs, ::testing::ValuesIn(everydayPairs()), kPairName);
INSTANTIATE_TEST_SUITE_P(Long, EditPairs, ::testing::ValuesIn(longPairs()), kPairName);

} // namespace
