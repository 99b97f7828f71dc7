#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Scripting/InternalCalls.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "tests/Runtime/Scripting/ScriptingTestDoubles.h"
#include "tests/TestSupport/ClassTableRows.h"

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
    static ScriptString Join(const ScriptString& a, float b) { return a + ScriptString(std::to_string(int(b)).c_str()); }
};
enum class Small : uint8_t
{
    A,
};
class Built : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Built)
public:
    int32_t constructed = 0;
    bool fail = false;
    ScriptList<int32_t> scores;
    Small small = Small::A;
    void Construct()
    {
        if (fail)
            throw InvalidOperationException("ctor");
        ++constructed;
    }
    virtual int32_t Kind() { return 1; }
};
class MoreBuilt : public Built
{
    ORVEX_SCRIPT_CLASS_BODY(MoreBuilt)
public:
    int32_t Kind() override { return 2; }
};
} // namespace BridgeTests

ORVEX_DECLARE_SCRIPT_ENUM(BridgeTests::Small)
ORVEX_SCRIPT_ENUM(BridgeTests::Small, "BridgeA.dll", "Dup", "Small")

ORVEX_SCRIPT_CLASS(BridgeTests::Built, "BridgeA.dll", "Dup", "Built", ScriptingObject, kTypeAttributePublic)
{
    builder.Method(".ctor", &BridgeTests::Built::Construct);
    ORVEX_METHOD(Kind);
    ORVEX_FIELD(scores);
    ORVEX_FIELD(small);
}
ORVEX_SCRIPT_CLASS(BridgeTests::MoreBuilt, "BridgeA.dll", "Dup", "MoreBuilt", BridgeTests::Built, kTypeAttributePublic)
{
    ORVEX_METHOD(Kind);
}

ORVEX_SCRIPT_CLASS(BridgeTests::First, "BridgeA.dll", "Dup", "Thing", ScriptingObject, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(BridgeTests::Second, "BridgeB.dll", "Dup", "Thing", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(Echo);
    ORVEX_METHOD(Fail);
    ORVEX_METHOD(Join);
}

namespace
{
class BridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::First::StaticClass();
        BridgeTests::Second::StaticClass();
        InitializeScriptingRuntime("PELVAN Root Domain", 0, nullptr);
    }
    ScriptImagesDouble m_Images{{"BridgeA.dll", "BridgeB.dll"}};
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


TEST_F(BridgeTest, ClassQueriesAnswerForTheirClasses)
{
    ManagedClass floatClass = FindManagedClass("", "System", "Single");
    ASSERT_NE(floatClass, nullptr);
    ManagedClass floats = ManagedArrayClassOf(floatClass, 1);
    EXPECT_EQ(ManagedTypeGetTypeCode(ManagedClassGetElementType(floats)), kManagedTypeSingle);
    EXPECT_EQ(ManagedTypeGetClassOrElementClass(ManagedClassGetType(floats)), floatClass);
    EXPECT_EQ(ManagedClassGetElementType(floatClass), nullptr);
    ManagedClass small = ScriptEnumClassOf<BridgeTests::Small>();
    EXPECT_EQ(ManagedTypeGetTypeCode(ManagedClassGetElementType(small)), kScriptTypeU1);
    EXPECT_EQ(ManagedClassGetValueSize(FindManagedClass("", "System", "Boolean")), 1u);
    EXPECT_EQ(ManagedClassGetValueSize(FindManagedClass("", "System", "Char")), 2u);
    EXPECT_EQ(ManagedClassGetValueSize(FindManagedClass("", "System", "Double")), 8u);
    EXPECT_EQ(ManagedClassGetValueSize(FindManagedClass("", "System", "String")), sizeof(void*));
    EXPECT_STREQ(ManagedImageGetName(ManagedClassGetImage(BridgeTests::Built::StaticClass())), "BridgeA.dll");
    EXPECT_EQ(ManagedClassGetParent(BridgeTests::MoreBuilt::StaticClass()), BridgeTests::Built::StaticClass());
    EXPECT_EQ(ManagedClassFromSystemType(ManagedClassGetSystemType(floats)), floats);
    EXPECT_EQ(ManagedClassGetSystemType(floats), ManagedClassGetSystemType(floats));
    EXPECT_EQ(ManagedClassGetSystemType(nullptr), nullptr);
    EXPECT_EQ(ManagedClassFromSystemType(nullptr), nullptr);
    EXPECT_TRUE(ManagedFieldIsPublic(kFieldAttributePublic | kFieldAttributeStatic));
    EXPECT_FALSE(ManagedFieldIsPublic(kFieldAttributePrivate));

    char* name = ManagedTypeGetName(ManagedClassGetType(floats));
    EXPECT_STREQ(name, "System.Single[]");
    ManagedFree(name);
    ManagedField small_ = ManagedClassGetFieldByName(BridgeTests::Built::StaticClass(), "small");
    EXPECT_EQ(FormatUnsupportedEnumFieldMessage(small_), "Unsupported enum type 'Dup.Small' used for field 'small' in class 'Built'");
}

TEST_F(BridgeTest, TheGenericListIsRecognisedAndItsItemArrayFound)
{
    ManagedField scores = ManagedClassGetFieldByName(BridgeTests::Built::StaticClass(), "scores");
    ManagedClass listClass = ManagedTypeGetClass(ManagedFieldGetType(scores));
    EXPECT_TRUE(ManagedClassIsGenericList(listClass));
    EXPECT_FALSE(ManagedClassIsGenericList(BridgeTests::Built::StaticClass()));
    ASSERT_NE(ManagedListItemsField(listClass), nullptr);
    EXPECT_STREQ(ManagedFieldGetName(ManagedListItemsField(listClass)), "_items");
    EXPECT_EQ(ManagedListItemsField(BridgeTests::Built::StaticClass()), nullptr);
}

TEST_F(BridgeTest, NewObjectsRunTheirConstructorOnlyWhenAsked)
{
    ManagedObjectRef object = ManagedObjectNew(BridgeTests::Built::StaticClass());
    ASSERT_NE(object.Get(), nullptr);
    auto* built = static_cast<BridgeTests::Built*>(object.Get());
    EXPECT_EQ(built->constructed, 0);
    ManagedObjectRef exception;
    ManagedObjectRunConstructorChecked(object.Get(), &exception);
    EXPECT_EQ(built->constructed, 1);
    EXPECT_EQ(exception.Get(), nullptr);
    built->fail = true;
    ManagedObjectRunConstructorChecked(object.Get(), &exception);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(ManagedObjectGetClass(exception.Get()), InvalidOperationException::StaticClass());
    ManagedObjectRunConstructor(nullptr);
    EXPECT_EQ(ManagedObjectNew(ScriptEnumerator::StaticClass()).Get(), nullptr); // abstract
    ManagedObjectRef boxed = ManagedObjectNew(FindManagedClass("", "System", "Int32"));
    EXPECT_EQ(UnboxScriptValue(boxed.Get()).AsInt32(), 0);
}

TEST_F(BridgeTest, VirtualMethodsResolveToTheObjectsOwnClass)
{
    ManagedObjectRef more = ManagedObjectNew(BridgeTests::MoreBuilt::StaticClass());
    ManagedMethod kind = ManagedClassFindMethod(BridgeTests::Built::StaticClass(), "Kind", 0);
    ManagedMethod resolved = ManagedObjectGetVirtualMethod(more.Get(), kind);
    EXPECT_EQ(ManagedMethodGetName(resolved), std::string("Kind"));
    EXPECT_EQ(resolved->GetDeclaringClass(), BridgeTests::MoreBuilt::StaticClass());
    ManagedObjectRef exception;
    EXPECT_EQ(UnboxScriptValue(InvokeManagedMethod(kind, more.Get(), nullptr, &exception).Get()).AsInt32(), 2);
}

TEST_F(BridgeTest, WrapperFieldsReadAsNullAndZeroForNull)
{
    EXPECT_EQ(ManagedObjectGetCachedPtr(nullptr), nullptr);
    EXPECT_EQ(ManagedObjectGetInstanceID(nullptr), 0);
    ManagedObjectRef object = ManagedObjectNew(BridgeTests::Built::StaticClass());
    ManagedObjectSetInstanceID(object.Get(), -8);
    EXPECT_EQ(ManagedObjectGetInstanceID(object.Get()), -8);
}

TEST_F(BridgeTest, WrappersAreMadeForTheNearestRegisteredClassID)
{
    RegisterClassTableRows({4, 1});
    m_Images.wrappers = {{2, BridgeTests::Built::StaticClass()}};
    // Transform (4) derives from Component (2).
    ManagedObjectRef wrapper = CreateManagedWrapperForClassID(4);
    ASSERT_NE(wrapper.Get(), nullptr);
    EXPECT_EQ(ManagedObjectGetClass(wrapper.Get()), BridgeTests::Built::StaticClass());
    EXPECT_EQ(CreateManagedWrapperForClassID(1).Get(), nullptr); // GameObject has no registered wrapper
}

TEST_F(BridgeTest, ArraysHoldTheirElementsWhereTheAddressSays)
{
    ManagedClass intClass = FindManagedClass("", "System", "Int32");
    ManagedObjectRef array = CreateManagedArray(intClass, 4, 3);
    EXPECT_EQ(ManagedArrayGetLength(array.Get()), 3);
    *static_cast<int32_t*>(ManagedArrayElementAddress(array.Get(), 2, 4)) = 77;
    EXPECT_EQ(*static_cast<int32_t*>(static_cast<ScriptingArray*>(array.Get())->ElementAddress(2)), 77);

    ManagedObjectRef a = CreateManagedString("a");
    ManagedObjectRef b = CreateManagedString("b");
    ManagedObject objects[] = {a.Get(), nullptr, b.Get()};
    ManagedObjectRef strings = CreateManagedArrayFromObjects(objects, 3, FindManagedClass("", "System", "String"));
    EXPECT_EQ(GetScriptingArrayLength(strings.Get()), 3);
    EXPECT_EQ(ManagedStringToUTF8(GetManagedArrayElement4(strings.Get(), 2)), "b");
    SetManagedArrayStringElement(strings.Get(), 1, a.Get());
    EXPECT_EQ(GetManagedArrayElement4(strings.Get(), 1), a.Get());
    std::string text;
    ManagedObject argument = a.Get();
    ManagedStringArgToUTF8(text, &argument);
    EXPECT_EQ(text, "a");
    ManagedObject none = nullptr;
    EXPECT_TRUE(ManagedStringArgIsNull(&none));
    ManagedStringArgToStdString(text, &none);
    EXPECT_EQ(text, "");
}

TEST_F(BridgeTest, BoxedArgumentsAndPointerArgumentsReachTheSameMethod)
{
    ManagedMethod join = ManagedClassFindMethod(BridgeTests::Second::StaticClass(), "Join", 2);
    ManagedObjectRef text = CreateManagedString("n");
    float number = 4.0f;
    void* pointers[] = {text.Get(), &number};
    ManagedObjectRef exception;
    EXPECT_EQ(ManagedStringToUTF8(InvokeManagedMethod(join, nullptr, pointers, &exception).Get()), "n4");

    ManagedObjectRef boxedNumber = BoxScriptValue(ScriptValue(5.0f));
    ManagedObject boxed[] = {text.Get(), boxedNumber.Get()};
    ManagedObjectRef array = CreateManagedArrayFromObjects(boxed, 2, FindManagedClass("", "System", "Object"));
    EXPECT_EQ(ManagedStringToUTF8(InvokeScriptingMethod(nullptr, join, array.Get(), &exception, true).Get()), "n5");
    EXPECT_EQ(exception.Get(), nullptr);
    EXPECT_EQ(InvokeScriptingMethod(nullptr, join, nullptr, &exception, true).Get(), nullptr);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(ManagedObjectGetClass(exception.Get()), ArgumentException::StaticClass());
    EXPECT_EQ(ManagedStringToUTF8(InvokeScriptingMethod(nullptr, join, pointers, &exception, false).Get()), "n4");
}

TEST_F(BridgeTest, TheOrvexExceptionComesFromTheEngineImageWhenTheFirstScriptImageHasNone)
{
    ManagedClass engineException = OrvexEngine::OrvexException::StaticClass();
    try
    {
        RaiseOrvexException("value %d", 3);
    }
    catch (const Exception& exception)
    {
        EXPECT_EQ(exception.GetScriptingClass(), engineException);
        EXPECT_STREQ(exception.GetScriptingClass()->GetName(), "OrvexException");
        EXPECT_STREQ(exception.GetScriptingClass()->GetNamespace(), "OrvexEngine");
        EXPECT_STREQ(exception.get_Message().CStr(), "value 3");
    }
    EXPECT_THROW(RaiseSecurityException("no"), SecurityException);
    EXPECT_THROW(RaiseArgumentException("no"), ArgumentException);
    EXPECT_THROW(RaiseNullReferenceExceptionForObject(nullptr), NullReferenceException);
}

TEST_F(BridgeTest, AnAlreadyAttachedThreadKeepsItsAttachmentAfterCountedAttachAndDetach)
{
    ASSERT_NE(GetCurrentManagedThread(), nullptr);
    EXPECT_NE(AttachScriptingThread(), 0ul);
    EXPECT_NE(AttachScriptingThread(), 0ul);
    EXPECT_TRUE(DetachScriptingThread());
    EXPECT_TRUE(DetachScriptingThread());
    EXPECT_FALSE(DetachScriptingThread());
    EXPECT_NE(GetCurrentManagedThread(), nullptr);
}

TEST_F(BridgeTest, TheHeapWalkReportsObjectsOfTheRootClassFromRootsAndStatics)
{
    ManagedObjectRef built = ManagedObjectNew(BridgeTests::Built::StaticClass());
    ManagedObject objects[] = {built.Get()};
    ManagedObjectRef array = CreateManagedArrayFromObjects(objects, 1, BridgeTests::Built::StaticClass());
    std::vector<ManagedObject> seen;
    EXPECT_TRUE(ManagedHeapWalkBegin(BridgeTests::Built::StaticClass(), 10,
                                     [](ManagedObject object, void* list) { static_cast<std::vector<ManagedObject>*>(list)->push_back(object); },
                                     &seen));
    ManagedHeapWalkFromObject(array.Get());
    ManagedHeapWalkFromStaticFields();
    ManagedHeapWalkEnd();
    EXPECT_EQ(seen, std::vector<ManagedObject>{built.Get()});
    ManagedHeapWalkFromObject(array.Get()); // after the end: nothing
    ManagedGarbageCollect();
}
