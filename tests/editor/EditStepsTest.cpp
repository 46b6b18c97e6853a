#include "editor/EditSteps.h"

#include <gtest/gtest.h>

#include <string>

// A step that ends later (its work handed to a worker thread) holds the steps asked for
// meanwhile; they run once it ends, in the order asked, each after the one before has ended.
TEST(EditSteps, StepsAskedForWhileOneIsUnderWayRunAfterItInOrder)
{
    EditSteps steps;
    std::string ran;
    EditSteps::Done endApply;
    steps.run([&](EditSteps::Done done) {
        ran += "apply ";
        endApply = std::move(done);
    });
    steps.run([&](EditSteps::Done done) {
        ran += "undo ";
        done();
    });
    steps.run([&](EditSteps::Done done) {
        ran += "redo ";
        done();
    });
    EXPECT_EQ(ran, "apply ") << "the later steps wait";

    endApply();
    EXPECT_EQ(ran, "apply undo redo ");

    steps.run([&](EditSteps::Done done) {
        ran += "trim";
        done();
    });
    EXPECT_EQ(ran, "apply undo redo trim") << "with none under way a step runs at once";
}
