#include "GapScenarios.h"
#include "MainThreadGaps.h"
#include "app/AppFactories.h"
#include "dubbing/PhotoDubViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "screens/trim/TrimViewController.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/dubbing/SoundSourceUser.h"
#include "tests/tools/TrimOnScreen.h"

qint64 photoMovieGap()
{
    ResourcesWithTrack resources;
    // The photo dubbing screen as the photo path shows it: pushed over the crop screen, in a
    // navigation stack presented over a screen of the window.
    ui::PhoneWindow window;
    auto *opener = new ui::ViewController;
    window.setRootViewController(opener);
    window.show();
    auto *navigation = new ui::NavigationController(new ui::ViewController);
    opener->presentViewController(navigation, false);
    auto *dub = new PhotoDubViewController(soundTrimScreen());
    dub->setImage(testsupport::fourQuarters(QSize(1024, 1024)));
    navigation->pushViewController(dub, false);
    if (!testsupport::runEventsUntil([dub] { return dub->isVisible(); }))
        return -1;
    fromTheBuiltInTracks({dub, dub->btnmusic(), dub->btnfilm(), dub->btntrack()});
    TrimViewController *trim = shownTrimScreen(dub);
    if (!trim)
        return -1;
    return longestGapUntil([&] { chooseRangeOnTrimScreen(trim, 0, 30, 0); },
        [&] { return !opener->presentedViewController(); }, 60000);
}
