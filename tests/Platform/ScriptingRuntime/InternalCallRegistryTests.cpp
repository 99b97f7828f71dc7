#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace
{
float DeltaTime()
{
    return 0.02f;
}
float OtherDeltaTime()
{
    return 0.04f;
}
int Sum(int a, int b)
{
    return a + b;
}

InternalCallBinding<int(int, int)> gSumBinding("LayerTests.Maths::Sum(int,int)");
InternalCallBinding<void()> gMissingBinding("LayerTests.Nowhere::Missing()");
} // namespace

TEST(InternalCallRegistry, ResolvesTheFullNameThenThePartBeforeTheParameterList)
{
    RegisterInternalCall("LayerTests.Time::get_deltaTime", &DeltaTime);
    RegisterInternalCall("LayerTests.Time::Exact(int)", &OtherDeltaTime);
    EXPECT_EQ(ResolveInternalCall("LayerTests.Time::get_deltaTime()"), reinterpret_cast<InternalCallFunction>(&DeltaTime));
    EXPECT_EQ(ResolveInternalCall("LayerTests.Time::get_deltaTime"), reinterpret_cast<InternalCallFunction>(&DeltaTime));
    EXPECT_EQ(ResolveInternalCall("LayerTests.Time::Exact(int)"), reinterpret_cast<InternalCallFunction>(&OtherDeltaTime));
    EXPECT_EQ(ResolveInternalCall("LayerTests.Time::Exact(float)"), nullptr);
    EXPECT_EQ(ResolveInternalCall("LayerTests.Time::get_deltatime()"), nullptr);
    EXPECT_EQ(ResolveInternalCall(nullptr), nullptr);
}

TEST(InternalCallRegistry, ASecondRegistrationReplacesTheFirst)
{
    RegisterInternalCall("LayerTests.Time::get_replaced", &DeltaTime);
    RegisterInternalCall("LayerTests.Time::get_replaced", &OtherDeltaTime);
    auto function = reinterpret_cast<float (*)()>(ResolveInternalCall("LayerTests.Time::get_replaced()"));
    EXPECT_EQ(function(), 0.04f);
}

TEST(InternalCallRegistry, BindingsCallTheirNativeAndTheCheckNamesEveryUnresolvedOne)
{
    RegisterInternalCall("LayerTests.Maths::Sum", &Sum);
    EXPECT_EQ(gSumBinding(2, 3), 5);
    std::vector<std::string> unresolved;
    CheckInternalCallBindings([](const char* name, void* list) { static_cast<std::vector<std::string>*>(list)->push_back(name); },
                              &unresolved);
    EXPECT_EQ(unresolved, std::vector<std::string>{"LayerTests.Nowhere::Missing()"});
    try
    {
        gMissingBinding();
        FAIL();
    }
    catch (const MissingMethodException& exception)
    {
        EXPECT_STREQ(exception.get_Message().CStr(), "The internal call 'LayerTests.Nowhere::Missing()' is not registered.");
    }
}
