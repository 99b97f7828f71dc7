#include <gtest/gtest.h>
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Runtime/Scripting/ManagedBoxing.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

TEST(ManagedBoxingTest, ABoxHoldsACopyOfTheValueWhereUnboxingPoints)
{
    ManagedClass intClass = FindManagedClass("", "System", "Int32");
    int32_t value = 41;
    ManagedObjectRef boxed = ManagedBoxValue(intClass, &value);
    ASSERT_NE(boxed.Get(), nullptr);
    value = 7;
    EXPECT_EQ(ManagedObjectGetClass(boxed.Get()), intClass);
    int32_t* inside = static_cast<int32_t*>(ManagedObjectUnbox(boxed.Get()));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(*inside, 41);
    *inside = 42;
    EXPECT_EQ(*static_cast<int32_t*>(ManagedObjectUnbox(boxed.Get())), 42);
}

TEST(ManagedBoxingTest, OnlyValueTypesAreBoxedAndOnlyBoxesUnbox)
{
    const char text[] = "x";
    EXPECT_EQ(ManagedBoxValue(FindManagedClass("", "System", "String"), text).Get(), nullptr);
    EXPECT_EQ(ManagedBoxValue(nullptr, text).Get(), nullptr);
    ManagedObjectRef string = CreateManagedString("not a box");
    EXPECT_EQ(ManagedObjectUnbox(string.Get()), nullptr);
    EXPECT_EQ(ManagedObjectUnbox(nullptr), nullptr);
}
