#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace ScriptArrayTestsFile
{
using namespace LayerTests;

TEST(ScriptArray, ValueElementsStartZeroAndAreReachedInPlace)
{
    ScriptArray<float> values = ScriptArray<float>::New(3);
    EXPECT_EQ(values.Length(), 3);
    EXPECT_EQ(values[2], 0.0f);
    values[1] = 2.5f;
    EXPECT_EQ(values.Get(1), 2.5f);
    EXPECT_EQ(values.GetObject()->GetScriptingClass(), GetCoreClassForTypeCode(kScriptTypeR4)->GetArrayClass(1));
    EXPECT_EQ(static_cast<float*>(values.GetObject()->ElementAddress(1)), &values[1]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(values.GetObject()->ElementAddress(0)) % ScriptingArray::kElementAlignment, 0u);
}

TEST(ScriptArray, OutOfBoundsAndNullArraysRaise)
{
    ScriptArray<int32_t> values = ScriptArray<int32_t>::New(2);
    EXPECT_THROW(values[2], IndexOutOfRangeException);
    EXPECT_THROW(values.Set(-1, 4), IndexOutOfRangeException);
    ScriptArray<int32_t> none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_THROW(none.Length(), NullReferenceException);
    EXPECT_THROW(ScriptArray<int32_t>::New(-1), OverflowException);
}

TEST(ScriptArray, ReferenceElementsHoldTheirObjectsUntilReplacedOrTheArrayGoes)
{
    const int before = EngineThing::destroyed;
    {
        ScriptArray<Ref<EngineThing>> things = ScriptArray<Ref<EngineThing>>::New(2);
        things.Set(0, NewScriptObject<EngineThing>());
        things.Set(1, NewScriptObject<EngineThing>());
        EXPECT_EQ(EngineThing::destroyed, before);
        things.Set(0, nullptr);
        EXPECT_EQ(EngineThing::destroyed, before + 1);
        EXPECT_EQ(things.Get(0).Get(), nullptr);
        EXPECT_NE(things.Get(1).Get(), nullptr);
    }
    EXPECT_EQ(EngineThing::destroyed, before + 2);
}

TEST(ScriptArray, StringAndStructElements)
{
    ScriptArray<ScriptString> names = ScriptArray<ScriptString>::New(2);
    names.Set(1, ScriptString("b"));
    EXPECT_TRUE(names.Get(0).IsNull());
    EXPECT_TRUE(names.Get(1) == "b");

    ScriptArray<Point> points = ScriptArray<Point>::New(2);
    points[0].label = ScriptString("first");
    points[1] = Point{1.0f, 2.0f, ScriptString("second")};
    EXPECT_TRUE(points.Get(0).label == "first");
    EXPECT_EQ(points.GetObject()->GetElementSize(), sizeof(Point));
}

TEST(ScriptArray, AReferenceOfTheWrongClassIsRefused)
{
    ScriptArray<Ref<Derived>> derived = ScriptArray<Ref<Derived>>::New(1);
    Ref<Base> base = NewScriptObject<Base>();
    EXPECT_THROW(derived.GetObject()->SetReference(0, base.Get()), ArrayTypeMismatchException);
    EXPECT_EQ(derived.Get(0).Get(), nullptr);
}
} // namespace ScriptArrayTestsFile
