#include <gtest/gtest.h>
#include <clocale>
#include <cstdio>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Scripting/InternalCalls.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Runtime/Scripting/ScriptingTestDoubles.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
float DeltaTime()
{
    return 0.5f;
}
float OtherTime()
{
    return 0.25f;
}
void RegisterTestCalls()
{
    RegisterInternalCall("CallsTests.Time::get_deltaTime", &DeltaTime);
}
InternalCallBinding<float()> gUnbound("CallsTests.Nowhere::get_missing()");
} // namespace

TEST(InternalCalls, RegisteredCallsResolveByTheirBindingNames)
{
    AddInternalCallRegistration(&RegisterTestCalls);
    AddInternalCallRegistration(&RegisterTestCalls); // once is enough
    RegisterAllInternalCalls();
    auto function = reinterpret_cast<float (*)()>(resolve_internal_call("CallsTests.Time::get_deltaTime()"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(), 0.5f);
    EXPECT_EQ(resolve_internal_call("CallsTests.Time::get_other()"), nullptr);
}

TEST(InternalCalls, TheLastRegistrationOfANameWinsAndAFullNameIsFoundBeforeTheCut)
{
    add_internal_call("CallsTests.Twice::Call", reinterpret_cast<InternalCallFunction>(&DeltaTime));
    add_internal_call("CallsTests.Twice::Call", reinterpret_cast<InternalCallFunction>(&OtherTime));
    EXPECT_EQ(resolve_internal_call("CallsTests.Twice::Call()"), reinterpret_cast<InternalCallFunction>(&OtherTime));
    // A class-library entry keeps its parameter list, and is found as it stands.
    add_internal_call("CallsTests.Twice::Call(System.Int32)", reinterpret_cast<InternalCallFunction>(&DeltaTime));
    EXPECT_EQ(resolve_internal_call("CallsTests.Twice::Call(System.Int32)"), reinterpret_cast<InternalCallFunction>(&DeltaTime));
    EXPECT_EQ(resolve_internal_call("CallsTests.Twice::Call(System.Single)"),
              reinterpret_cast<InternalCallFunction>(&OtherTime));
    EXPECT_EQ(resolve_internal_call("CallsTests.Twice::Other"), nullptr);
}

TEST(InternalCalls, StartUpNamesEveryUnresolvedBindingAndKeepsNumbersInTheCLocale)
{
    const std::string previousLocale = std::setlocale(LC_ALL, nullptr);
    LogCapture capture;
    const int unresolved = ScriptingRuntimeStartup(0, nullptr);
    char number[32];
    std::snprintf(number, sizeof(number), "%.1f", 0.5);
    EXPECT_STREQ(number, "0.5");
    std::setlocale(LC_ALL, previousLocale.c_str());
    EXPECT_GE(unresolved, 1);
    EXPECT_TRUE(capture.Contains("The internal call 'CallsTests.Nowhere::get_missing()' is bound by the scripting API "
                                 "but no native is registered under that name"));
    ShutdownScriptingRuntime();
}

TEST(InternalCalls, AMissingEngineClassIsLoggedUnlessOptional)
{
    ScriptImagesDouble images{{"OrvexEngine.dll"}};
    ManagedClass engineException = OrvexEngine::OrvexException::StaticClass();
    LogCapture capture;
    EXPECT_EQ(GetEngineScriptingClass("OrvexException", false), engineException);
    EXPECT_EQ(GetEngineScriptingClass("NoSuchClass", true), nullptr);
    EXPECT_TRUE(capture.messages.empty());
    EXPECT_EQ(GetEngineScriptingClass("NoSuchClass", false), nullptr);
    EXPECT_EQ(capture.messages,
              std::vector<std::string>{"Mono Class NoSuchClass couldn't be found! This might lead to random crashes later on!"});
}
