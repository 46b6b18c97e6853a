#include "tests/ChildCase.h"

#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

const char kChildMark[] = "REELHUE_TEST_CHILD_CASE";

// The running case as --gtest_filter names it.
QString currentCase()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QStringLiteral("%1.%2").arg(info->test_suite_name(), info->name()) : QString();
}

} // namespace

bool inChildCase()
{
    return !currentCase().isEmpty() && qEnvironmentVariable(kChildMark) == currentCase();
}

ChildRun runCurrentCaseInChild(const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildMark), currentCase());
    // A shard or report setting of this run would keep the one case from running, or
    // overwrite a report.
    for (const char *name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(extra);

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1").arg(currentCase())});
    ChildRun run;
    // Only a child that hangs runs into this: one that ends takes seconds.
    run.ended = child.waitForFinished(120000 * waitScale());
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    run.output = QString::fromLocal8Bit(child.readAll());
    if (run.ended && child.exitStatus() == QProcess::NormalExit)
        run.exitCode = child.exitCode();
    return run;
}

bool endedCleanly(const ChildRun &child)
{
    return child.ended && child.exitCode == 0
        && child.output.contains(QStringLiteral("[  PASSED  ] 1 test."))
        && !child.output.contains(QStringLiteral("Sanitizer"))
        && !child.output.contains(QStringLiteral("runtime error"));
}

} // namespace testsupport
