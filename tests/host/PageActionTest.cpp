#include "host/PageAction.h"
#include "platform/RuntimeError.h"
#include "tests/support/FakePageHost.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Memory that runs out in an action ends it as any failure does: its status
// message with the cause, and the program goes on.
TEST(PageAction, AFailureOrMemoryThatRanOutBecomesTheActionsStatusMessage)
{
    FakePageHost host;
    EXPECT_TRUE(runAction(host, 12, [] {}));
    EXPECT_FALSE(runAction(host, 12, [] {
        throw RuntimeError(ErrorKind::FileNotFound, QStringLiteral("lists/a.adl does not exist"));
    }));
    EXPECT_FALSE(runAction(host, 13, [] { throw std::bad_alloc(); }));
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("StatusMsg 12 (lists/a.adl does not exist)"),
                                     QStringLiteral("StatusMsg 13 (not enough memory)")}));

    ErrorKind kind = ErrorKind::Argument;
    EXPECT_FALSE(runAction([] { throw std::bad_alloc(); }, [&](const RuntimeError& e) { kind = e.kind(); }));
    EXPECT_EQ(kind, ErrorKind::OutOfMemory);
}

} // namespace
