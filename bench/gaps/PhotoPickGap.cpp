/*
 * Loads a blue clip, opens a Tools sheet entry, picks the large photo in its picker, and measures
 * the gap from the picker's Done until the tool frame's tmpimg is filled.
 */
#include "GapScenarios.h"
#include "LargePhoto.h"
#include "MainThreadGaps.h"
#include "app/AppFactories.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "tests/ClipFixtures.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"

#include <QAbstractButton>

qint64 photoPickGap(const char *tool, int segment, long long entry)
{
    MainScreenUser user(appFactories());
    // Either a failed write or a failed load answers -1 before any tool opens.
    if (!writeLargePhoto() || !user.load(testsupport::solidColour("blue")))
        return -1;
    CanvasToolFrame *frame = canvasuser::openTool(user, canvasuser::sheetEntry(tool));
    if (!canvasuser::tapSegment(frame, segment) || !canvasuser::tapEntry(frame, entry))
        return -1;
    ui::PhotoPickerController *picker = canvasuser::shownPhotoPicker(user);
    if (!picker || !canvasuser::tapPhotoRow(picker, kLargePhotoName))
        return -1;
    QAbstractButton *done = picker->navigationBar()->buttonFor(picker->rootList()->actionItem());
    if (!done)
        return -1;
    // The photo counts as picked once the frame's tmpimg is non-empty; -1 after 60 s.
    return longestGapUntil(
        [&] { userinput::tap(done); }, [&] { return !frame->tmpimg.isEmpty(); }, 60000);
}
