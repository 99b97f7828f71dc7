#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/GenericStack.h"
#include "ScriptAPI/OrvexString.h"
#include "ScriptAPI/SystemType.h"
#include "RaisedMessage.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

using scriptapitest::RaisedMessage;

namespace
{
class ApiHelpersTest : public scripttest::ScriptHostTest
{
protected:
    static ScriptArray<Ref<ScriptingObject>> Args(const std::vector<ScriptValue>& values)
    {
        ScriptArray<Ref<ScriptingObject>> args = ScriptArray<Ref<ScriptingObject>>::New(int32_t(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            args.Set(int32_t(i), BoxScriptValue(values[i]));
        return args;
    }
    static std::string Format(const char* fmt, const std::vector<ScriptValue>& values)
    {
        return std::string(OrvexEngine::OrvexString::Format(fmt, Args(values)).View());
    }
};
} // namespace

TEST_F(ApiHelpersTest, CompositeFormattingFillsItemsFromTheArguments)
{
    struct Row
    {
        const char* fmt;
        std::vector<ScriptValue> args;
        const char* expected;
    };
    const Row rows[] = {
        {"({0}, {1})", {ScriptValue(1.5f), ScriptValue(int32_t(-2))}, "(1.5, -2)"},
        {"{0:F2}|{0:F0}|{1:E2}", {ScriptValue(2.345f), ScriptValue(12345.0)}, "2.35|2|1.23E+004"},
        {"{0,5}|{0,-5}|", {ScriptValue("ab")}, "   ab|ab   |"},
        {"{{{0}}}", {ScriptValue(true)}, "{True}"},
        {"{0:D4} {0:X}", {ScriptValue(int32_t(255))}, "0255 FF"},
        {"{0}{1}", {ScriptValue(), ScriptValue("x")}, "x"},
        {"{0:N1}", {ScriptValue(1234567.25)}, "1,234,567.2"},
        {"plain", {}, "plain"},
        {"{0}", {ScriptValue(1e20)}, "1E+20"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Format(row.fmt, row.args), row.expected) << row.fmt;
}

TEST_F(ApiHelpersTest, MalformedItemsRaiseFormatException)
{
    for (const char* fmt : {"{", "}", "{0", "{x}", "{0,}", "a } b"})
        EXPECT_EQ(RaisedMessage<FormatException>([&] { Format(fmt, {ScriptValue(1)}); }),
                  "Input string was not in a correct format.")
            << fmt;
    EXPECT_EQ(RaisedMessage<FormatException>([&] { Format("{1}", {ScriptValue(1)}); }),
              "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    EXPECT_THROW(OrvexEngine::OrvexString::Format(ScriptString(), Args({})), ArgumentNullException);
}

TEST_F(ApiHelpersTest, GenericStackIsLastInFirstOut)
{
    Ref<OrvexEngine::GenericStack> stack = NewScriptObject<OrvexEngine::GenericStack>();
    EXPECT_EQ(stack->get_Count(), 0);
    EXPECT_EQ(RaisedMessage<InvalidOperationException>([&] { stack->Pop(); }), "Stack empty.");
    Ref<ScriptingObject> first = NewScriptObject<OrvexEngine::GenericStack>();
    Ref<ScriptingObject> second = NewScriptObject<OrvexEngine::GenericStack>();
    stack->Push(first);
    stack->Push(second);
    EXPECT_EQ(stack->get_Count(), 2);
    EXPECT_EQ(stack->Peek().Get(), second.Get());
    EXPECT_EQ(stack->Pop().Get(), second.Get());
    EXPECT_EQ(stack->Pop().Get(), first.Get());
    EXPECT_THROW(stack->Peek(), InvalidOperationException);
}

TEST_F(ApiHelpersTest, AttributesKeepWhatTheirConstructorsGive)
{
    OrvexEngine::AddComponentMenu menu("Game/Ball");
    EXPECT_EQ(menu.m_AddComponentMenu, "Game/Ball");
    EXPECT_EQ(menu.m_Ordering, 0);
    OrvexEngine::RequireComponent two(OrvexEngine::TypeOf<int32_t>(), OrvexEngine::TypeOf<float>());
    EXPECT_NE(two.m_Type1.Get(), nullptr);
    EXPECT_EQ(two.m_Type2.Get(), nullptr);
    EXPECT_EQ(OrvexEngine::PELVANStructAlignmentAttribute().Align, 1);
    EXPECT_TRUE(OrvexEngine::RangeAttribute::StaticClass()->IsSubclassOf(OrvexEngine::PropertyAttribute::StaticClass()));
    EXPECT_STREQ(OrvexEngine::SerializeField::StaticClass()->GetParent()->GetName(), "Attribute");

    using OrvexEngineInternal::TypeInferenceRuleAttribute;
    using OrvexEngineInternal::TypeInferenceRules;
    EXPECT_EQ(TypeInferenceRuleAttribute(TypeInferenceRules::ArrayOfTypeReferencedByFirstArgument).ToString(),
              "ArrayOfTypeReferencedByFirstArgument");
    EXPECT_EQ(TypeInferenceRuleAttribute(ScriptString("Custom")).ToString(), "Custom");
}

TEST_F(ApiHelpersTest, DefaultValuesCompareByValue)
{
    using OrvexEngine::Internal::DefaultValueAttribute;
    Ref<DefaultValueAttribute> a = NewScriptObject<DefaultValueAttribute>(ScriptString("5"));
    Ref<DefaultValueAttribute> b = NewScriptObject<DefaultValueAttribute>(ScriptString("5"));
    Ref<DefaultValueAttribute> c = NewScriptObject<DefaultValueAttribute>(ScriptString("6"));
    Ref<DefaultValueAttribute> none = NewScriptObject<DefaultValueAttribute>();
    Ref<DefaultValueAttribute> alsoNone = NewScriptObject<DefaultValueAttribute>();
    EXPECT_TRUE(a->Equals(ScriptValue(b)));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(a->Equals(ScriptValue(c)));
    EXPECT_FALSE(a->Equals(ScriptValue("5")));
    EXPECT_FALSE(a->Equals(ScriptValue(none)));
    EXPECT_TRUE(none->Equals(ScriptValue(alsoNone)));
    EXPECT_FALSE(none->Equals(ScriptValue(a)));
    EXPECT_EQ(UnboxScriptValue(a->get_Value().Get()).AsString(), "5");
}
