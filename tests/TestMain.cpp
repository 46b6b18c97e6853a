#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct Variable {
    const char *name;
    const char *value;
};

// Headless Qt, surfaceless EGL, the build's resources and private folders.
constexpr Variable kTestEnvironment[] = {
#include "TestEnvironment.inc"
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (const Variable &variable : kTestEnvironment) {
        // Tests run headless unless the caller chose a platform (screenshots under Xvfb).
        if (qstrcmp(variable.name, "QT_QPA_PLATFORM") == 0
            && !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            continue;
        qputenv(variable.name, variable.value);
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
