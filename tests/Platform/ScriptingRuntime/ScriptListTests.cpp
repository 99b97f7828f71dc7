#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace ScriptListTestsFile
{
using namespace LayerTests;

TEST(ScriptList, AddInsertRemoveKeepOrderAcrossGrowth)
{
    ScriptList<int32_t> list = ScriptList<int32_t>::New();
    for (int32_t i = 0; i < 10; ++i)
        list.Add(i);
    list.Insert(0, -1);
    list.Insert(11, 100);
    list.RemoveAt(5);
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < list.Count(); ++i)
        seen.push_back(list.Get(i));
    EXPECT_EQ(seen, (std::vector<int32_t>{-1, 0, 1, 2, 3, 5, 6, 7, 8, 9, 100}));
    EXPECT_THROW(list.Get(11), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Insert(13, 0), ArgumentOutOfRangeException);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(ScriptList<int32_t>().Count(), NullReferenceException);
}

TEST(ScriptList, ACapacityIsReservedUpFrontAndKeptThroughClear)
{
    ScriptList<int32_t> list = ScriptList<int32_t>::New(6);
    EXPECT_EQ(list.Capacity(), 6);
    EXPECT_EQ(list.Count(), 0);
    ScriptingArray* items = list.GetObject()->GetItems();
    for (int32_t i = 0; i < 6; ++i)
        list.Add(i);
    EXPECT_EQ(list.GetObject()->GetItems(), items);
    list.Add(6);
    EXPECT_GT(list.Capacity(), 6);
    list.Clear();
    EXPECT_GT(list.Capacity(), 6);
    EXPECT_EQ(ScriptList<int32_t>::New(0).Capacity(), 0);
    EXPECT_THROW(ScriptList<int32_t>::New(-1), ArgumentOutOfRangeException);
}

TEST(ScriptList, RemovedAndClearedReferencesAreReleased)
{
    const int before = EngineThing::destroyed;
    ScriptList<Ref<EngineThing>> list = ScriptList<Ref<EngineThing>>::New();
    list.Add(NewScriptObject<EngineThing>());
    list.Add(NewScriptObject<EngineThing>());
    list.Add(NewScriptObject<EngineThing>());
    Ref<EngineThing> last = list.Get(2);
    list.RemoveAt(0);
    EXPECT_EQ(EngineThing::destroyed, before + 1);
    EXPECT_EQ(list.Get(1).Get(), last.Get());
    list.Clear();
    EXPECT_EQ(EngineThing::destroyed, before + 2);
}

TEST(ScriptList, TheListClassIsTheGenericInstanceWithItsItemArraySecond)
{
    ScriptingClass* klass = ScriptClassOf<ScriptList<float>>();
    EXPECT_EQ(klass, GetListClassOf(GetCoreClassForTypeCode(kScriptTypeR4)));
    EXPECT_STREQ(klass->GetName(), "List`1");
    EXPECT_EQ(klass->GetImage(), GetCoreLibraryImage());
    EXPECT_EQ(klass->GetType()->typeCode, kScriptTypeGenericInstance);
    ASSERT_GE(klass->GetFields().size(), 2u);
    const ScriptingField* items = klass->GetFields()[1];
    EXPECT_EQ(items->GetType()->klass, GetCoreClassForTypeCode(kScriptTypeR4)->GetArrayClass(1));

    ScriptList<float> list = ScriptList<float>::New();
    list.Add(1.5f);
    ScriptingArray* array = *static_cast<ScriptingArray**>(items->GetAddress(list.GetObject()));
    EXPECT_EQ(*static_cast<float*>(array->ElementAddress(0)), 1.5f);
    EXPECT_EQ(*static_cast<int32_t*>(klass->GetFields()[0]->GetAddress(list.GetObject())), 1);
}
} // namespace ScriptListTestsFile
