/*
 * Opens the dubbing screen with its microphone from a SilentServer, waits for its player, then
 * measures the main thread from tapping the dub button until an alert shows; -1 otherwise.
 */
#include "GapScenarios.h"
#include "MainThreadGaps.h"
#include "platform/capture/Authorization.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/platform/capture/SilentServer.h"

qint64 microphoneOpeningGap()
{
    capture::forgetOpenResults();
    testsupport::SilentServer server;
    DubScreenUser::useMicrophone(server.spec());
    MainScreenHost host;
    DubScreenUser user(host);
    user.open(0);
    if (!user.dub || !user.waitForPlayer())
        return -1;
    return longestGapUntil(
        [&] { userinput::tap(user.dub->btn()); }, [&] { return user.alert() != nullptr; }, 30000);
}
