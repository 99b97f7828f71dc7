#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Scripting/InternalCalls.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace BridgeTests
{
class First : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(First)
};
class Second : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Second)
public:
    static int32_t Echo(int32_t value) { return value; }
    static void Fail() { throw ArgumentException("bad"); }
};
} // namespace BridgeTests

ORVEX_SCRIPT_CLASS(BridgeTests::First, "BridgeA.dll", "Dup", "Thing", ScriptingObject, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(BridgeTests::Second, "BridgeB.dll", "Dup", "Thing", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(Echo);
    ORVEX_METHOD(Fail);
}

namespace
{
class TwoImages : public ScriptingManagerServices
{
public:
    int GetScriptImageCount() const override { return 2; }
    ManagedImage GetScriptImage(int index) const override
    {
        return FindScriptingImage(index == 0 ? "BridgeA.dll" : "BridgeB.dll");
    }
    ManagedClass WrapperClassForClassID(int) const override { return nullptr; }
};

class BridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::First::StaticClass();
        BridgeTests::Second::StaticClass();
        m_Previous = GetScriptingManagerServices();
        SetScriptingManagerServices(&m_Images);
        InitializeScriptingRuntime("PELVAN Root Domain", 0, nullptr);
    }
    void TearDown() override { SetScriptingManagerServices(m_Previous); }
    TwoImages m_Images;
    ScriptingManagerServices* m_Previous = nullptr;
};
} // namespace

TEST_F(BridgeTest, FindManagedClassPrefersTheEarlierScriptImage)
{
    EXPECT_EQ(FindManagedClass("ignored", "Dup", "Thing"), BridgeTests::First::StaticClass());
    EXPECT_EQ(FindManagedClass("", "System", "String"), ScriptingStringObject::StaticClass());
}

TEST_F(BridgeTest, RaiseCutsLongMessagesAndRaisesTheNamedClass)
{
    const std::string longText(6000, 'y');
    try
    {
        RaiseManagedException("System", "InvalidOperationException", "%s", longText.c_str());
    }
    catch (const InvalidOperationException& exception)
    {
        EXPECT_EQ(exception.get_Message().ByteLength(), 5119u);
    }
    EXPECT_THROW(RequireManagedValue(nullptr), NullReferenceException);
}

TEST_F(BridgeTest, StringsConvertWithSurrogatePairsAndNull)
{
    const char16_t units[] = {0xD83D, 0xDE00};
    EXPECT_EQ(ManagedStringToUTF8(CreateManagedStringFromUTF16(units, 2).Get()), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ManagedStringToUTF8(CreateManagedString("").Get()), "");
    EXPECT_EQ(ManagedStringToUTF8(nullptr), "");
    EXPECT_EQ(GetScriptingArrayLength(nullptr), 0);
}

TEST_F(BridgeTest, InvocationReturnsResultsAndExceptionsThroughTheOutParameter)
{
    ManagedMethod echo = ManagedClassFindMethod(BridgeTests::Second::StaticClass(), "Echo", 1);
    int32_t value = 9;
    void* arguments[] = {&value};
    ManagedObjectRef exception;
    ManagedObjectRef result = InvokeManagedMethod(echo, nullptr, arguments, &exception);
    EXPECT_EQ(exception.Get(), nullptr);
    EXPECT_EQ(UnboxScriptValue(result.Get()).AsInt32(), 9);

    ManagedMethod fail = ManagedClassFindMethod(BridgeTests::Second::StaticClass(), "Fail", 0);
    result = InvokeManagedMethod(fail, nullptr, nullptr, &exception);
    EXPECT_EQ(result.Get(), nullptr);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(ManagedObjectGetClass(exception.Get()), ArgumentException::StaticClass());
}

TEST_F(BridgeTest, AnUnattachedThreadIsRefusedAndAttachedThreadsGetIn)
{
    ManagedMethod echo = ManagedClassFindMethod(BridgeTests::Second::StaticClass(), "Echo", 1);
    std::string refusedClass;
    bool ranAttached = false;
    std::thread worker([&] {
        int32_t value = 1;
        void* arguments[] = {&value};
        ManagedObjectRef exception;
        InvokeManagedMethod(echo, nullptr, arguments, &exception);
        if (exception.Get() != nullptr)
            refusedClass = ManagedClassGetName(ManagedObjectGetClass(exception.Get()));
        EXPECT_NE(AttachScriptingThread(), 0ul);
        ManagedObjectRef result = InvokeManagedMethod(echo, nullptr, arguments, &exception);
        ranAttached = exception.Get() == nullptr && UnboxScriptValue(result.Get()).AsInt32() == 1;
        EXPECT_TRUE(DetachScriptingThread());
        EXPECT_EQ(GetCurrentManagedThread(), nullptr);
    });
    worker.join();
    EXPECT_EQ(refusedClass, "InvalidOperationException");
    EXPECT_TRUE(ranAttached);
}

TEST_F(BridgeTest, AttachmentSlotsAreCountedAndAFifthThreadGetsNone)
{
    std::atomic<int> attached{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
        holders.emplace_back([&] {
            AttachScriptingThread();
            AttachScriptingThread();
            ++attached;
            while (!release)
                std::this_thread::yield();
            EXPECT_TRUE(DetachScriptingThread());
            EXPECT_NE(GetCurrentManagedThread(), nullptr); // one attach still held
            EXPECT_TRUE(DetachScriptingThread());
            EXPECT_EQ(GetCurrentManagedThread(), nullptr);
        });
    while (attached < 4)
        std::this_thread::yield();
    unsigned long fifth = 1;
    bool fifthDetached = true;
    std::thread([&] {
        fifth = AttachScriptingThread();
        fifthDetached = DetachScriptingThread();
    }).join();
    release = true;
    for (std::thread& holder : holders)
        holder.join();
    EXPECT_EQ(fifth, 0ul);
    EXPECT_FALSE(fifthDetached);
}

TEST(InternalCalls, BindingNamesResolveToTheirRegistration)
{
    static int calls = 0;
    AddInternalCallRegistration([] { RegisterInternalCall("BridgeTests.Time::get_deltaTime", +[]() -> float { ++calls; return 0.5f; }); });
    RegisterAllInternalCalls();
    auto function = reinterpret_cast<float (*)()>(resolve_internal_call("BridgeTests.Time::get_deltaTime()"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(), 0.5f);
    EXPECT_EQ(resolve_internal_call("BridgeTests.Time::get_other()"), nullptr);
}
