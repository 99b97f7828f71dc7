#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/ManagedBoxing.h"

namespace InvocationTests
{
struct Pair
{
    int32_t a;
    int32_t b;
};

class Callee : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Callee)
public:
    static ScriptString Describe(bool flag, int32_t number, float single, ScriptString text)
    {
        const std::string described = std::string(flag ? "true " : "false ") + std::to_string(number) + " " +
                                      std::to_string(single) + " " + text.CStr();
        return ScriptString(described);
    }
    static int32_t SumPair(Pair pair) { return pair.a + pair.b; }
    static int32_t Twice(int32_t value) { return value * 2; }
    static bool IsPositive(int32_t value) { return value > 0; }
    static void Fail() { throw InvalidOperationException("failed"); }
};
} // namespace InvocationTests

ORVEX_SCRIPT_STRUCT(InvocationTests::Pair, "InvocationTests.dll", "InvocationTests", "Pair")
{
    ORVEX_FIELD(a);
    ORVEX_FIELD(b);
}

ORVEX_SCRIPT_CLASS(InvocationTests::Callee, "InvocationTests.dll", "InvocationTests", "Callee", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Describe);
    ORVEX_METHOD(SumPair);
    ORVEX_METHOD(Twice);
    ORVEX_METHOD(IsPositive);
    ORVEX_METHOD(Fail);
}

namespace
{
using InvocationTests::Callee;

class InvocationTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeScriptingRuntime("PELVAN Root Domain", 0, nullptr); }
    static ManagedMethod Method(const char* name) { return ManagedClassFindMethod(Callee::StaticClass(), name, -1); }
    // Invokes without logging: the class of what came out (the result must then be null),
    // "" when nothing was thrown.
    static std::string ClassThrownBy(ScriptingInvocation& invocation)
    {
        invocation.logException = false;
        ManagedObject thrown = nullptr;
        const bool nullResult = invocation.Invoke(&thrown).Get() == nullptr;
        if (thrown == nullptr)
            return "";
        EXPECT_TRUE(nullResult);
        EXPECT_EQ(thrown, invocation.exception.Get());
        return ManagedClassGetName(ManagedObjectGetClass(thrown));
    }
};
} // namespace

TEST_F(InvocationTest, TypedArgumentsReachTheMethodThroughTheirPointers)
{
    ScriptingInvocation invocation(Method("Describe"));
    invocation.AddBoolean(true);
    invocation.AddInt(7);
    invocation.AddFloat(2.5f);
    invocation.AddString("text");
    EXPECT_EQ((std::vector<int32_t>(invocation.types, invocation.types + invocation.count)),
              (std::vector<int32_t>{InvocationArguments::kBoolean, InvocationArguments::kInt, InvocationArguments::kFloat,
                                    InvocationArguments::kString}));
    EXPECT_EQ(invocation.arguments[1], &invocation.values[1]);
    ManagedObjectRef result = invocation.Invoke();
    EXPECT_EQ(ManagedStringToUTF8(result.Get()), "true 7 2.500000 text");
}

TEST_F(InvocationTest, ValueDataIsPassedInPlaceAndTheResultComesBackBoxed)
{
    InvocationTests::Pair pair{3, 4};
    ScriptingInvocation invocation(Callee::StaticClass(), "SumPair");
    invocation.AddPointer(&pair);
    ManagedObjectRef result = invocation.Invoke();
    ASSERT_NE(ManagedObjectUnbox(result.Get()), nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(ManagedObjectUnbox(result.Get())), 7);
}

TEST_F(InvocationTest, CheckCountsArgumentsAndDroppingTheExtraOnesMakesItPass)
{
    ScriptingInvocation invocation(Method("Twice"));
    invocation.AddInt(5);
    invocation.AddInt(6);
    EXPECT_FALSE(invocation.Check());
    EXPECT_EQ(invocation.InvokeIfChecked(nullptr).Get(), nullptr);
    invocation.DropExtraArguments();
    EXPECT_TRUE(invocation.Check());
    EXPECT_EQ(UnboxScriptValue(invocation.InvokeIfChecked(nullptr).Get()).AsInt32(), 10);
}

TEST_F(InvocationTest, AnExceptionIsKeptAndHandedOutAndTheResultIsNull)
{
    ScriptingInvocation invocation(Method("Fail"));
    EXPECT_EQ(ClassThrownBy(invocation), "InvalidOperationException");
    EXPECT_NE(invocation.exception.Get(), nullptr);
}

TEST_F(InvocationTest, TooFewArgumentsAreRefusedWithAnException)
{
    ScriptingInvocation invocation(Method("Twice"));
    EXPECT_EQ(ClassThrownBy(invocation), "ArgumentException");
}

TEST_F(InvocationTest, InvokeReturningBoolIsTrueOnlyForATrueResult)
{
    ScriptingInvocation positive(Method("IsPositive"));
    positive.AddInt(3);
    EXPECT_TRUE(positive.InvokeReturningBool());
    ScriptingInvocation negative(Method("IsPositive"));
    negative.AddInt(-3);
    EXPECT_FALSE(negative.InvokeReturningBool());
    ScriptingInvocation failing(Method("Fail"));
    failing.logException = false;
    EXPECT_FALSE(failing.InvokeReturningBool());
}
