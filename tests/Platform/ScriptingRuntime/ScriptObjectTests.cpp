#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace ScriptObjectTestsFile
{
using namespace LayerTests;

namespace
{
// Stands for a native engine object; the wrapper only keeps its address.
Object* FakeNative()
{
    static int storage;
    return reinterpret_cast<Object*>(&storage);
}
} // namespace

TEST(ScriptObject, TheLastReferenceDeletesTheObject)
{
    const int before = EngineThing::destroyed;
    {
        Ref<EngineThing> a = NewScriptObject<EngineThing>();
        Ref<ScriptingObject> b = a;
        EXPECT_EQ(a->GetReferenceCount(), 2);
        a = nullptr;
        EXPECT_EQ(EngineThing::destroyed, before);
        EXPECT_EQ(b->GetReferenceCount(), 1);
    }
    EXPECT_EQ(EngineThing::destroyed, before + 1);
}

TEST(ScriptObject, AnObjectNotMadeOnTheHeapIsNeverDeletedByItsReferences)
{
    const int before = EngineThing::destroyed;
    {
        EngineThing local;
        local.SetCachedPtr(FakeNative());
        {
            Ref<EngineThing> reference(&local);
        }
        EXPECT_EQ(EngineThing::destroyed, before);
        local.SetCachedPtr(nullptr);
    }
    EXPECT_EQ(EngineThing::destroyed, before + 1);
}

TEST(ScriptObject, ADestroyedEngineObjectComparesEqualToNullWhileItsMemoryStays)
{
    Ref<EngineThing> wrapper = NewScriptObject<EngineThing>();
    EXPECT_FALSE(wrapper); // not yet bound
    wrapper->SetCachedPtr(FakeNative());
    wrapper->SetInstanceID(-12);
    EXPECT_TRUE(static_cast<bool>(wrapper));
    EXPECT_FALSE(wrapper == nullptr);

    wrapper->SetCachedPtr(nullptr);
    EXPECT_TRUE(wrapper == nullptr);
    EXPECT_FALSE(wrapper);
    EXPECT_EQ(wrapper->GetInstanceID(), -12); // still readable
    EXPECT_NE(wrapper.Get(), nullptr);
}

TEST(ScriptObject, EqualityTreatsDeadAndNullAlike)
{
    Ref<EngineThing> alive = NewScriptObject<EngineThing>();
    alive->SetCachedPtr(FakeNative());
    Ref<EngineThing> otherAlive = NewScriptObject<EngineThing>();
    otherAlive->SetCachedPtr(FakeNative());
    Ref<EngineThing> dead = NewScriptObject<EngineThing>();
    Ref<EngineThing> none;
    Ref<Base> plain = NewScriptObject<Base>();

    EXPECT_TRUE(alive == alive);
    EXPECT_FALSE(alive == otherAlive);
    EXPECT_TRUE(dead == none);
    EXPECT_FALSE(alive == dead);
    // Plain script objects are alive while referenced.
    EXPECT_TRUE(static_cast<bool>(plain));
    EXPECT_FALSE(plain == nullptr);
    alive->SetCachedPtr(nullptr);
    otherAlive->SetCachedPtr(nullptr);
}

TEST(ScriptObject, MemberAccessThroughANullReferenceRaisesNullReferenceException)
{
    Ref<Base> none;
    EXPECT_THROW(none->Greet(), NullReferenceException);
}

TEST(ScriptObject, ACopyGetsAHeaderOfItsOwn)
{
    Ref<EngineThing> original = NewScriptObject<EngineThing>();
    original->SetCachedPtr(FakeNative());
    original->SetInstanceID(5);
    EngineThing copy(*original);
    EXPECT_EQ(copy.GetCachedPtr(), nullptr);
    EXPECT_EQ(copy.GetInstanceID(), 0);
    EXPECT_EQ(copy.GetReferenceCount(), 0);
    EXPECT_EQ(copy.GetScriptingClass(), EngineThing::StaticClass());
    original->SetCachedPtr(nullptr);
}

TEST(ScriptObject, VisitsReferenceFieldsBaseFirstThenOtherReferences)
{
    struct Collect : ScriptingReferenceVisitor
    {
        std::vector<ScriptingObject*> seen;
        void Visit(ScriptingObject* object) override { seen.push_back(object); }
    };
    Ref<Derived> object = NewScriptObject<Derived>();
    Ref<Base> next = NewScriptObject<Base>();
    object->title = ScriptString("t");
    object->next = next;
    object->values = ScriptArray<int32_t>::New(2);
    Collect collect;
    object->VisitReferences(collect);
    ASSERT_EQ(collect.seen.size(), 3u);
    EXPECT_EQ(collect.seen[0], object->title.GetObject());
    EXPECT_EQ(collect.seen[1], next.Get());
    EXPECT_EQ(collect.seen[2], object->values.GetObject());
}
} // namespace ScriptObjectTestsFile
