#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

QStringList g_messages;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// The table is read once per process, at the first look-up: this is the only test here.
TEST(StringTable, ALanguageWithoutATableGivesTheKeyAndNoWarning)
{
    core::UserDefaults::standard().setStringList(
        QStringLiteral("AppleLanguages"), {QStringLiteral("xx")});
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const QString text = core::localizedString(QStringLiteral("Rendering..."));
    qInstallMessageHandler(previous);
    EXPECT_EQ(text, QStringLiteral("Rendering..."));
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
