#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

TEST(ScriptException, ExceptionsAreCaughtByTheirManagedBases)
{
    try
    {
        throw ArgumentNullException("value");
    }
    catch (const ArgumentException& exception)
    {
        EXPECT_STREQ(exception.get_Message().CStr(), "value");
        EXPECT_EQ(exception.GetScriptingClass(), ArgumentNullException::StaticClass());
        EXPECT_TRUE(exception.GetScriptingClass()->IsSubclassOf(SystemException::StaticClass()));
    }
    char name[128];
    FormatScriptClassFullName(SecurityException::StaticClass(), name, sizeof(name));
    EXPECT_STREQ(name, "System.Security.SecurityException");
}

TEST(ScriptException, ThrowingByClassKeepsTheFullClassAndCutsLongMessages)
{
    const std::string longText(6000, 'x');
    try
    {
        ThrowScriptException(InvalidOperationException::StaticClass(), "%s", longText.c_str());
        FAIL();
    }
    catch (const InvalidOperationException& exception)
    {
        EXPECT_EQ(exception.get_Message().ByteLength(), 5119u);
    }
    // A class that is not an exception still raises, as System.Exception.
    EXPECT_THROW(ThrowScriptException(LayerTests::Base::StaticClass(), "odd"), Exception);
}

TEST(ScriptException, CaptureMakesAHeapCopyOfWhatWasThrown)
{
    struct Case
    {
        std::function<void()> thrower;
        ScriptingClass* klass;
        const char* message;
    };
    const Case cases[] = {
        {[] { throw IndexOutOfRangeException("index"); }, IndexOutOfRangeException::StaticClass(), "index"},
        {[] { throw std::runtime_error("native"); }, Exception::StaticClass(), "native"},
        {[] { throw 3; }, Exception::StaticClass(), "Unknown native exception"},
    };
    for (const Case& c : cases)
    {
        Ref<Exception> captured;
        try
        {
            c.thrower();
        }
        catch (...)
        {
            captured = CaptureCurrentScriptException();
        }
        ASSERT_NE(captured.Get(), nullptr);
        EXPECT_TRUE(captured->IsHeapObject());
        EXPECT_EQ(captured->GetScriptingClass(), c.klass);
        EXPECT_STREQ(captured->get_Message().CStr(), c.message);
    }
}

TEST(ScriptException, ACloneThrowsAsItsOwnClass)
{
    Ref<Exception> clone = MissingMethodException("gone").Clone();
    EXPECT_THROW(clone->Throw(), MissingMethodException);
}
