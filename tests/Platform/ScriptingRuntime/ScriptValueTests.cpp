#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace ScriptValueTestsFile
{
using namespace LayerTests;

TEST(ScriptValue, BoxingRoundTripsEveryKind)
{
    Ref<Base> object = NewScriptObject<Base>();
    Point point{3.0f, 4.0f, ScriptString("here")};
    const ScriptValue listItems[] = {ScriptValue(int32_t(1)), ScriptValue("two")};
    const ScriptValue values[] = {
        ScriptValue(true),          ScriptValue(int32_t(-3)),  ScriptValue(int64_t(1) << 40),
        ScriptValue(1.5f),          ScriptValue(2.25),         ScriptValue(u'\x263A'),
        ScriptValue("text"),        ScriptValue(object),       ScriptValue::Struct(ScriptStructClassOf<Point>(), &point),
        ScriptValue::List(listItems, 2),
    };
    for (const ScriptValue& value : values)
    {
        SCOPED_TRACE(int(value.GetKind()));
        Ref<ScriptingObject> boxed = BoxScriptValue(value);
        ASSERT_NE(boxed.Get(), nullptr);
        EXPECT_EQ(boxed->GetScriptingClass(), value.GetValueClass());
        ScriptValue back = UnboxScriptValue(boxed.Get());
        ASSERT_EQ(back.GetKind(), value.GetKind());
        switch (value.GetKind())
        {
        case ScriptValue::kBool: EXPECT_EQ(back.AsBool(), value.AsBool()); break;
        case ScriptValue::kFloat: EXPECT_EQ(back.AsFloat(), value.AsFloat()); break;
        case ScriptValue::kDouble: EXPECT_EQ(back.AsDouble(), value.AsDouble()); break;
        case ScriptValue::kChar: EXPECT_EQ(back.AsChar(), value.AsChar()); break;
        case ScriptValue::kString: EXPECT_TRUE(back.AsString() == value.AsString()); break;
        case ScriptValue::kObject: EXPECT_EQ(back.AsObject(), object.Get()); break;
        case ScriptValue::kStruct:
            EXPECT_EQ(static_cast<const Point*>(back.GetStructData())->y, 4.0f);
            EXPECT_TRUE(static_cast<const Point*>(back.GetStructData())->label == "here");
            break;
        case ScriptValue::kList:
            ASSERT_EQ(back.GetListCount(), 2u);
            EXPECT_EQ(back.GetListElement(0).AsInt32(), 1);
            EXPECT_TRUE(back.GetListElement(1).AsString() == "two");
            break;
        default: EXPECT_EQ(back.AsInt64(), value.AsInt64()); break;
        }
    }
    EXPECT_EQ(BoxScriptValue(ScriptValue()).Get(), nullptr);
    EXPECT_EQ(UnboxScriptValue(nullptr).GetKind(), ScriptValue::kNull);
}

TEST(ScriptValue, AStructBoxIsACopy)
{
    Point point{1.0f, 1.0f, ScriptString()};
    ScriptValue value = ScriptValue::Struct(ScriptStructClassOf<Point>(), &point);
    Ref<ScriptingObject> box = BoxScriptValue(value);
    static_cast<Point*>(static_cast<ScriptingBox*>(box.Get())->GetData())->x = 9.0f;
    EXPECT_EQ(static_cast<const Point*>(value.GetStructData())->x, 1.0f);
}

TEST(ScriptValue, CopiesShareTheObjectAndKeepItAlive)
{
    const int before = EngineThing::destroyed;
    ScriptValue copy;
    {
        ScriptValue value(NewScriptObject<EngineThing>());
        copy = value;
    }
    EXPECT_EQ(EngineThing::destroyed, before);
    copy = ScriptValue(int32_t(1));
    EXPECT_EQ(EngineThing::destroyed, before + 1);
}

TEST(ScriptValue, NullnessCoversNullReferencesAndDestroyedWrappers)
{
    EXPECT_TRUE(ScriptValue().IsNull());
    EXPECT_TRUE(ScriptValue(static_cast<ScriptingObject*>(nullptr)).IsNull());
    EXPECT_TRUE(ScriptValue(ScriptString()).IsNull());
    EXPECT_FALSE(ScriptValue(ScriptString::Empty()).IsNull());
    EXPECT_TRUE(ScriptValue(NewScriptObject<EngineThing>()).IsNull());
    EXPECT_FALSE(ScriptValue(int32_t(0)).IsNull());
}

TEST(ScriptValue, ConversionsWidenAndRefuseTheRest)
{
    EXPECT_EQ(ScriptTypeTraits<double>::FromValue(ScriptValue(1.5f)), 1.5);
    EXPECT_EQ(ScriptTypeTraits<int64_t>::FromValue(ScriptValue(int32_t(-2))), -2);
    EXPECT_EQ(ScriptTypeTraits<int32_t>::FromValue(ScriptValue(u'A')), 65);
    EXPECT_EQ(ScriptTypeTraits<uint8_t>::FromValue(ScriptValue(int32_t(255))), 255);
    EXPECT_THROW(ScriptTypeTraits<uint8_t>::FromValue(ScriptValue(int32_t(256))), OverflowException);
    EXPECT_THROW(ScriptTypeTraits<uint32_t>::FromValue(ScriptValue(int32_t(-1))), OverflowException);
    EXPECT_THROW(ScriptTypeTraits<float>::FromValue(ScriptValue(2.0)), ArgumentException);
    EXPECT_THROW(ScriptTypeTraits<bool>::FromValue(ScriptValue(int32_t(1))), ArgumentException);
    EXPECT_THROW(ScriptTypeTraits<Ref<Derived>>::FromValue(ScriptValue(NewScriptObject<Base>())), ArgumentException);
    EXPECT_EQ(ScriptTypeTraits<Ref<Base>>::FromValue(ScriptValue()).Get(), nullptr);
    EXPECT_TRUE(ScriptTypeTraits<ScriptString>::FromValue(ScriptValue()).IsNull());
}
} // namespace ScriptValueTestsFile
