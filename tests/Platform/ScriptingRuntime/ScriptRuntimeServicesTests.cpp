#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptDirectCall.h"
#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include "Platform/ScriptingRuntime/ScriptListedCall.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingGCHandles.h"
#include "Platform/ScriptingRuntime/ScriptingHeapWalk.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace ScriptRuntimeServicesTestsFile
{
using namespace LayerTests;

namespace
{
class AttachedTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeScriptingRuntime("Tests", 0, nullptr); }
};
} // namespace

TEST(ScriptingGCHandles, AHandleIsAStrongReferenceUntilFreed)
{
    const int before = EngineThing::destroyed;
    const size_t handlesBefore = GetScriptingGCHandleCount();
    uint32_t handle;
    {
        Ref<EngineThing> thing = NewScriptObject<EngineThing>();
        handle = NewScriptingGCHandle(thing.Get());
        EXPECT_NE(handle, 0u);
        EXPECT_EQ(GetScriptingGCHandleTarget(handle), thing.Get());
    }
    EXPECT_EQ(EngineThing::destroyed, before);
    EXPECT_EQ(GetScriptingGCHandleCount(), handlesBefore + 1);
    FreeScriptingGCHandle(handle);
    EXPECT_EQ(EngineThing::destroyed, before + 1);
    EXPECT_EQ(GetScriptingGCHandleTarget(handle), nullptr);
    FreeScriptingGCHandle(handle); // twice: nothing
    FreeScriptingGCHandle(0);
    EXPECT_EQ(GetScriptingGCHandleCount(), handlesBefore);
}

TEST(ScriptingHeapWalk, ReportsEachReachableObjectOfTheRootClassOnce)
{
    Ref<Base> root = NewScriptObject<Base>();
    Ref<Base> middle = NewScriptObject<Base>();
    root->next = middle;
    middle->next = root; // a cycle
    Ref<Derived> leaf = NewScriptObject<Derived>();
    middle->next = leaf;
    leaf->next = root;
    Ref<Base> unreachable = NewScriptObject<Base>();

    std::vector<ScriptingObject*> reported;
    auto collect = [](ScriptingObject* object, void* list) { static_cast<std::vector<ScriptingObject*>*>(list)->push_back(object); };
    ScriptingHeapWalk walk(Base::StaticClass(), 100, collect, &reported);
    walk.WalkFrom(root.Get());
    walk.WalkFrom(middle.Get()); // seen already
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), unreachable.Get()), 0);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), leaf.Get()), 1);
    leaf->next = nullptr; // break the cycle so the objects go

    std::vector<ScriptingObject*> limited;
    ScriptingHeapWalk capped(Derived::StaticClass(), 0, collect, &limited);
    capped.WalkFrom(root.Get());
    EXPECT_TRUE(limited.empty());
}

TEST(ScriptingHeapWalk, FindsObjectsHeldByStaticFields)
{
    Derived::StaticClass(); // defined, as its library's registration would have it
    Derived::shared = NewScriptObject<EngineThing>();
    std::vector<ScriptingObject*> reported;
    ScriptingHeapWalk walk(EngineThing::StaticClass(), 10,
                           [](ScriptingObject* object, void* list) { static_cast<std::vector<ScriptingObject*>*>(list)->push_back(object); },
                           &reported);
    walk.WalkStaticFields();
    EXPECT_EQ(reported, std::vector<ScriptingObject*>{Derived::shared.Get()});
    Derived::shared = nullptr;
}

TEST_F(AttachedTest, CallsByNameReachOnlyRegisteredMethods)
{
    Ref<Base> object = NewScriptObject<Base>();
    const ScriptValue amount[] = {ScriptValue(int32_t(3))};
    InvokeScriptMethodByName(*object, "Add", amount, 1);
    EXPECT_EQ(object->count, 10);
    // Scale is registered with two parameters only; calls is a plain member, not a method.
    EXPECT_THROW(InvokeScriptMethodByName(*object, "Scale", amount, 1), MissingMethodException);
    EXPECT_THROW(InvokeScriptMethodByName(*object, "calls", nullptr, 0), MissingMethodException);
}

TEST_F(AttachedTest, InvocationChecksTargetAndCountsAndCatchesIntoTheOutParameter)
{
    const ScriptingMethod* greet = Derived::StaticClass()->FindMethod("Greet", 0);
    Ref<Base> base = NewScriptObject<Base>();
    Ref<Exception> exception;
    InvokeScriptMethodCatching(*greet, base.Get(), nullptr, 0, &exception);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(exception->GetScriptingClass(), ArgumentException::StaticClass());
    InvokeScriptMethodCatching(*greet, nullptr, nullptr, 0, &exception);
    EXPECT_EQ(exception->GetScriptingClass(), NullReferenceException::StaticClass());
    const ScriptValue extra[] = {ScriptValue(int32_t(1))};
    InvokeScriptMethodCatching(*greet, base.Get(), extra, 1, &exception);
    EXPECT_EQ(exception->GetScriptingClass(), ArgumentException::StaticClass());
    Ref<Derived> derived = NewScriptObject<Derived>();
    EXPECT_TRUE(InvokeScriptMethodCatching(*greet, derived.Get(), nullptr, 0, &exception).AsString() == "derived");
    EXPECT_EQ(exception.Get(), nullptr);
}

TEST_F(AttachedTest, ExceptionsCarryTheScriptFramesThatWereRunning)
{
    Ref<Exception> exception;
    InvokeScriptMethodCatching(*Base::StaticClass()->FindMethod("Explode", 0), nullptr, nullptr, 0, &exception);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_STREQ(exception->get_StackTrace().CStr(), "LayerTests.Base:Explode ()\n");
    EXPECT_STREQ(exception->get_Message().CStr(), "inside");
}

TEST(ScriptingMethod, OnlyInstanceMethodsWithoutParametersOrResultHaveADirectCall)
{
    struct Case
    {
        const char* name;
        int parameters;
        bool direct;
    };
    const Case cases[] = {
        {"Inner", 0, true}, {"Fail", 0, true}, {"Value", 0, false}, {"Static", 0, false}, {"Take", 1, false},
    };
    for (const Case& c : cases)
    {
        const ScriptingMethod* method = Caller::StaticClass()->FindMethod(c.name, c.parameters);
        ASSERT_NE(method, nullptr) << c.name;
        EXPECT_EQ(method->GetDirectCall() != nullptr, c.direct) << c.name;
    }
}

TEST_F(AttachedTest, ADirectCallPushesItsFrameAndCatchesWhatIsThrown)
{
    Ref<Caller> caller = NewScriptObject<Caller>();
    EXPECT_EQ(InvokeScriptMethodDirect(*Caller::StaticClass()->FindMethod("Outer", 0), caller.Get()).Get(), nullptr);
    EXPECT_EQ(caller->trace, "LayerTests.Caller:Inner ()\nLayerTests.Caller:Outer ()\n");
    EXPECT_EQ(GetScriptCallDepth(), 0u);

    Ref<Exception> thrown = InvokeScriptMethodDirect(*Caller::StaticClass()->FindMethod("Fail", 0), caller.Get());
    ASSERT_NE(thrown.Get(), nullptr);
    EXPECT_EQ(thrown->GetScriptingClass(), InvalidOperationException::StaticClass());
    EXPECT_STREQ(thrown->get_Message().CStr(), "direct");
    EXPECT_STREQ(thrown->get_StackTrace().CStr(), "LayerTests.Caller:Fail ()\n");
    EXPECT_EQ(GetScriptCallDepth(), 0u);
}

namespace
{
struct ListedFailure
{
    void* owner = nullptr;
    std::string trace;
    size_t depthAtReport = 99;
    int reports = 0;
};
ListedFailure gListedFailure;

void RecordListedFailure(void* owner, Ref<Exception> exception)
{
    gListedFailure.owner = owner;
    gListedFailure.trace = exception.Get() != nullptr ? exception->get_StackTrace().CStr() : "(none)";
    gListedFailure.depthAtReport = GetScriptCallDepth();
    ++gListedFailure.reports;
}
} // namespace

TEST_F(AttachedTest, ListedCallsInOneScopeSeeTheStackAFrameOfTheirOwnWouldGive)
{
    Ref<Caller> caller = NewScriptObject<Caller>();
    const ScriptingMethod* outer = Caller::StaticClass()->FindMethod("Outer", 0);
    const ScriptingMethod* fail = Caller::StaticClass()->FindMethod("Fail", 0);
    // An object of exactly its class has a listed call of its own; both must read the same.
    ASSERT_NE(outer->GetListedCallFor(*caller), outer->GetListedCall());
    struct Case
    {
        const char* what;
        ScriptListedCall outer;
        ScriptListedCall fail;
    };
    const Case cases[] = {
        {"without dispatch", outer->GetListedCallFor(*caller), fail->GetListedCallFor(*caller)},
        {"dispatching", outer->GetListedCall(), fail->GetListedCall()},
    };
    SetScriptListedCallFailureHandler(&RecordListedFailure);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gListedFailure = ListedFailure();
        int owners[2];
        {
            ScriptListedCallScope scope;
            EXPECT_EQ(GetScriptCallDepth(), 0u) << "an open scope names no call";
            caller->trace.clear();
            scope.Call(c.outer, &owners[0], outer, caller.Get());
            EXPECT_EQ(caller->trace, "LayerTests.Caller:Inner ()\nLayerTests.Caller:Outer ()\n");
            EXPECT_EQ(GetScriptCallDepth(), 0u);

            scope.Call(c.fail, &owners[1], fail, caller.Get());
            EXPECT_EQ(gListedFailure.reports, 1);
            EXPECT_EQ(gListedFailure.owner, &owners[1]);
            EXPECT_EQ(gListedFailure.trace, "LayerTests.Caller:Fail ()\n");
            EXPECT_EQ(gListedFailure.depthAtReport, 0u) << "the failed call has ended when it is reported";

            caller->trace.clear();
            scope.Call(c.outer, &owners[0], outer, caller.Get());
            EXPECT_EQ(caller->trace, "LayerTests.Caller:Inner ()\nLayerTests.Caller:Outer ()\n");
        }
        EXPECT_EQ(ScriptCallFrame::Top(), nullptr);
    }
    SetScriptListedCallFailureHandler(nullptr);
}

TEST_F(AttachedTest, ADirectCallIsRefusedATargetThatIsNotOfItsClass)
{
    const ScriptingMethod* add = Base::StaticClass()->FindMethod("Add", 0);
    ASSERT_NE(add->GetDirectCall(), nullptr);
    Ref<Derived> derived = NewScriptObject<Derived>();
    EXPECT_EQ(InvokeScriptMethodDirect(*add, derived.Get()).Get(), nullptr);
    EXPECT_EQ(derived->count, 8);
    Ref<Marker> other = NewScriptObject<Marker>();
    struct Case
    {
        ScriptingObject* target;
        ScriptingClass* refusal;
    };
    const Case cases[] = {{other.Get(), ArgumentException::StaticClass()},
                          {nullptr, NullReferenceException::StaticClass()}};
    for (const Case& c : cases)
    {
        Ref<Exception> thrown = InvokeScriptMethodDirect(*add, c.target);
        ASSERT_NE(thrown.Get(), nullptr);
        EXPECT_EQ(thrown->GetScriptingClass(), c.refusal);
    }
    EXPECT_EQ(derived->count, 8);
}

TEST_F(AttachedTest, AThreadThatIsNotAttachedIsRefused)
{
    Ref<Base> object = NewScriptObject<Base>();
    const ScriptingMethod* add = Base::StaticClass()->FindMethod("Add", 0);
    std::string refused;
    std::string directRefused;
    bool attachedRan = false;
    std::thread([&] {
        Ref<Exception> exception;
        InvokeScriptMethodCatching(*add, object.Get(), nullptr, 0, &exception);
        if (exception.Get() != nullptr)
            refused = exception->GetScriptingClass()->GetName();
        Ref<Exception> direct = InvokeScriptMethodDirect(*add, object.Get());
        if (direct.Get() != nullptr)
            directRefused = direct->GetScriptingClass()->GetName();
        ScriptingThread* thread = AttachCurrentScriptingThread();
        EXPECT_EQ(AttachCurrentScriptingThread(), thread);
        InvokeScriptMethodCatching(*add, object.Get(), nullptr, 0, &exception);
        attachedRan = exception.Get() == nullptr;
        EXPECT_TRUE(DetachCurrentScriptingThread(thread));
        EXPECT_FALSE(DetachCurrentScriptingThread(thread));
    }).join();
    EXPECT_EQ(refused, "InvalidOperationException");
    EXPECT_EQ(directRefused, "InvalidOperationException");
    EXPECT_TRUE(attachedRan);
    EXPECT_EQ(object->count, 8);
    EXPECT_NE(GetCurrentScriptingThread(), nullptr);
}
} // namespace ScriptRuntimeServicesTestsFile
