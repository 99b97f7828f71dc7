#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>
#include "Platform/ScriptingRuntime/OffsetPtr.h"
#include "Platform/ScriptingRuntime/ScriptAsyncResult.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"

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
template <class F> AsyncCallback Callback(F callable)
{
    AsyncCallback callback;
    callback += AsyncCallback::OfCallable(std::move(callable));
    return callback;
}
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

TEST(ScriptDelegate, BeginInvokeRunsEveryHandlerInOrderOnAnAttachedWorkerAndTellsTheCallback)
{
    using Event = ScriptDelegate<int(int)>;
    Event event;
    std::vector<std::string> calls; // written by the worker only, read after the end
    std::thread::id workerThread;
    bool attached = false;
    event += Event::OfCallable([&](int value) {
        calls.push_back("a" + std::to_string(value));
        workerThread = std::this_thread::get_id();
        attached = GetCurrentScriptingThread() != nullptr;
        return value;
    });
    event += Event::OfCallable([&](int value) {
        calls.push_back("b" + std::to_string(value));
        return value * 10;
    });
    Ref<ScriptAsyncResult> told;
    Ref<ScriptingObject> toldState;
    bool completedWhenTold = false;
    const AsyncCallback callback = Callback([&](Ref<ScriptAsyncResult> result) {
        told = result;
        toldState = result->get_AsyncState();
        completedWhenTold = result->get_IsCompleted();
    });
    const Ref<ScriptingObject> state = NewScriptObject<ArgumentException>("state");
    int argument = 4;
    Ref<ScriptAsyncResult> pending = event.BeginInvoke(argument, callback, state);
    argument = 5; // the call keeps its own boxed copy
    EXPECT_EQ(event.EndInvoke(pending), 40);
    EXPECT_TRUE(pending->get_IsCompleted());
    EXPECT_FALSE(pending->get_CompletedSynchronously());
    EXPECT_EQ(calls, (std::vector<std::string>{"a4", "b4"}));
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_TRUE(attached);
    EXPECT_TRUE(completedWhenTold);
    EXPECT_EQ(told.Get(), pending.Get());
    EXPECT_EQ(toldState.Get(), state.Get());
}

TEST(ScriptDelegate, EndInvokeRethrowsWhatTheCallRaisedAndRefusesForeignOrSecondEnds)
{
    using Event = ScriptDelegate<void(bool)>;
    Event empty;
    EXPECT_THROW(empty.BeginInvoke(true, AsyncCallback(), nullptr), NullReferenceException);

    Event failing;
    failing += Event::OfCallable([](bool) { throw ArgumentException("bad value"); });
    Ref<ScriptAsyncResult> pending = failing.BeginInvoke(true, AsyncCallback(), nullptr);
    Event other;
    other += Event::OfCallable([](bool) {});
    EXPECT_THROW(other.EndInvoke(pending), InvalidOperationException);
    try
    {
        failing.EndInvoke(pending);
        ADD_FAILURE() << "no exception";
    }
    catch (const ArgumentException& raised)
    {
        EXPECT_EQ(raised.get_Message().View(), "bad value");
    }
    EXPECT_THROW(failing.EndInvoke(pending), InvalidOperationException);
    EXPECT_THROW(failing.EndInvoke(Ref<ScriptAsyncResult>()), NullReferenceException);

    // Ending from the completion callback itself, the usual pattern, does not wait on itself.
    std::promise<void> told;
    bool ended = false;
    Ref<ScriptAsyncResult> second = other.BeginInvoke(false, Callback([&](Ref<ScriptAsyncResult> result) {
        other.EndInvoke(result);
        ended = true;
        told.set_value();
    }), nullptr);
    told.get_future().wait();
    EXPECT_TRUE(ended);
    EXPECT_THROW(other.EndInvoke(second), InvalidOperationException);

    // A result dropped while its call still runs lives until the worker is done with it.
    std::promise<void> release;
    std::promise<void> done;
    Event blocking;
    blocking += Event::OfCallable([go = release.get_future().share()](bool) { go.wait(); });
    blocking.BeginInvoke(true, Callback([&](Ref<ScriptAsyncResult> result) {
        EXPECT_TRUE(result->get_IsCompleted());
        done.set_value();
    }), nullptr);
    release.set_value();
    EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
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
