#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptingRuntime/OffsetPtr.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace
{
std::string gLog;
void Shout(int value)
{
    gLog += "shout" + std::to_string(value) + " ";
}
struct Listener
{
    std::string name;
    void Hear(int value) { gLog += name + std::to_string(value) + " "; }
};
} // namespace

TEST(ScriptDelegate, CallsInOrderAndRemovesTheLastMatchingSubscription)
{
    gLog.clear();
    using Event = ScriptDelegate<void(int)>;
    Listener a{"a"};
    Event event;
    event += Event::Of<&Shout>();
    event += Event::Of<&Listener::Hear>(&a);
    event += Event::Of<&Shout>();
    event(1);
    EXPECT_EQ(gLog, "shout1 a1 shout1 ");
    gLog.clear();
    event -= Event::Of<&Shout>();
    event(2);
    EXPECT_EQ(gLog, "shout2 a2 ");
    event -= Event::Of<&Listener::Hear>(&a);
    Listener b{"b"};
    event -= Event::Of<&Listener::Hear>(&b); // not subscribed: nothing
    EXPECT_EQ(event.GetCount(), 1u);
}

TEST(ScriptDelegate, AHandlerMayUnsubscribeWhileRunningAndEmptyDelegatesRaise)
{
    using Event = ScriptDelegate<int()>;
    Event event;
    EXPECT_THROW(event(), NullReferenceException);
    Event::Handler self;
    int runs = 0;
    self = Event::OfCallable([&] {
        ++runs;
        event -= self;
        return 1;
    });
    event += self;
    event += Event::OfCallable([] { return 7; });
    EXPECT_EQ(event(), 7);
    EXPECT_EQ(event(), 7);
    EXPECT_EQ(runs, 1);
}

TEST(OffsetPtr, NullIsZeroAndCopiesKeepTheTarget)
{
    struct Block
    {
        int value = 5;
        OffsetPtr<int> pointer;
    };
    Block first;
    EXPECT_TRUE(first.pointer.IsNull());
    EXPECT_EQ(first.pointer.Get(), nullptr);
    first.pointer = &first.value;
    EXPECT_EQ(*first.pointer, 5);
    Block second = first; // the copy still points at the first block's value
    EXPECT_EQ(second.pointer.Get(), &first.value);
    EXPECT_NE(second.pointer.GetOffset(), first.pointer.GetOffset());
    first.pointer = nullptr;
    EXPECT_FALSE(first.pointer);
}
