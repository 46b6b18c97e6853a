/*
 * Tests gl::buildProgram, which compiles a vertex and a fragment source, binds attributes to the
 * locations asked, links, and returns the program or 0. It reports failed compiles and the link
 * result through ProgramLogs callbacks. Reports turns those callbacks into counts and logs the
 * tests check. The fixture makes a fresh context current for each test, since every GL call needs
 * one.
 */
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Passes position.zw on as the varying v, which kFragment turns into the colour.
const QByteArray kVertex = "attribute vec4 position; varying vec2 v; "
                           "void main() { v = position.zw; gl_Position = position; }";
const QByteArray kFragment
    = "precision mediump float; varying vec2 v; void main() { gl_FragColor = vec4(v, 0.0, 1.0); }";

// What a build reported: the stages that did not compile with their logs, and the link.
struct Reports {
    std::vector<std::pair<GLenum, QByteArray>> failedStages;
    int links = 0;
    bool linked = false;
    // The callbacks capture this, so the Reports object must outlive the build it is given to.
    gl::ProgramLogs logs()
    {
        gl::ProgramLogs logs;
        logs.compileFailed = [this](GLenum stage, const QByteArray &log) {
            failedStages.emplace_back(stage, log);
        };
        logs.linked = [this](const QByteArray &, bool ok) {
            ++links;
            linked = ok;
        };
        return logs;
    }
};

class GlProgram : public testing::Test {
protected:
    void SetUp() override
    {
        context = gl::GlContext::create();
        ASSERT_TRUE(context);
        ASSERT_TRUE(context->makeCurrent());
    }
    void TearDown() override { gl::GlContext::clearCurrent(); }

    std::shared_ptr<gl::GlContext> context;
};

TEST_F(GlProgram, BuildsAndBindsTheAttributesWhereAsked)
{
    Reports reports;
    // Asks for "position" at location 3, checked through glGetAttribLocation after linking.
    const GLuint program = gl::buildProgram(kVertex, kFragment, {{3, "position"}}, reports.logs());
    ASSERT_NE(program, 0u);
    EXPECT_TRUE(reports.failedStages.empty());
    EXPECT_EQ(reports.links, 1);
    EXPECT_TRUE(reports.linked);
    EXPECT_EQ(glGetAttribLocation(program, "position"), 3);
    glDeleteProgram(program);
}

TEST_F(GlProgram, AStageThatDoesNotCompileIsReportedWithItsLogAndGivesNoProgram)
{
    struct Case {
        QByteArray vertex;
        QByteArray fragment;
        GLenum failing;
    };
    const Case cases[] = {
        {"void main() { broken }", kFragment, GL_VERTEX_SHADER},
        {kVertex, "void main() { broken }", GL_FRAGMENT_SHADER},
    };
    for (const Case &c : cases) {
        // Labels each failure with the failing stage's GLenum value.
        SCOPED_TRACE(c.failing);
        Reports reports;
        EXPECT_EQ(gl::buildProgram(c.vertex, c.fragment, {}, reports.logs()), 0u);
        ASSERT_EQ(reports.failedStages.size(), 1u) << "only the failing stage is reported";
        EXPECT_EQ(reports.failedStages[0].first, c.failing);
        EXPECT_FALSE(reports.failedStages[0].second.isEmpty());
        // A compile failure stops the build before any link is tried or reported.
        EXPECT_EQ(reports.links, 0);
    }
}

// Each stage compiles on its own; the mismatch between them shows only at link time.
TEST_F(GlProgram, AProgramThatDoesNotLinkIsReportedAndGivesNoProgram)
{
    // The fragment stage reads a varying the vertex stage never declares.
    const QByteArray fragment = "precision mediump float; varying vec2 w; "
                                "void main() { gl_FragColor = vec4(w, 0.0, 1.0); }";
    Reports reports;
    EXPECT_EQ(gl::buildProgram(kVertex, fragment, {}, reports.logs()), 0u);
    EXPECT_TRUE(reports.failedStages.empty());
    EXPECT_EQ(reports.links, 1);
    EXPECT_FALSE(reports.linked);
}

} // namespace
