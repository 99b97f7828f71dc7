#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingGCHandles.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Scripting/ScriptingRuntimeObjects.h"

namespace ObjectsTests
{
class Wrapper : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Wrapper)
public:
    Ref<Wrapper> other;
    static Ref<Wrapper> held;
};
Ref<Wrapper> Wrapper::held;
} // namespace ObjectsTests

ORVEX_SCRIPT_CLASS_KINDS(ObjectsTests::Wrapper, "ObjectsTests.dll", "ObjectsTests", "Wrapper", ScriptingObject,
                         kTypeAttributePublic, kClassKindEngineObject)
{
    ORVEX_FIELD(other);
    ORVEX_STATIC_FIELD(held);
}

using ObjectsTests::Wrapper;

namespace
{
class ScriptingRuntimeObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        // As a library registration does: a class is in its image, and its statics walked,
        // once it is defined.
        Wrapper::StaticClass();
        m_Previous = GetScriptingObjectInterface();
        SetScriptingObjectInterface(&m_Objects);
    }
    void TearDown() override { SetScriptingObjectInterface(m_Previous); }
    ScriptingRuntimeObjects m_Objects;
    ScriptingObjectInterface* m_Previous = nullptr;
};

Object* MakeGameObject()
{
    return Object::Produce(ClassID(GameObject), 0, kMemBaseObject, ObjectCreationMode::Default);
}
} // namespace

TEST_F(ScriptingRuntimeObjectsTest, ADestroyedEngineObjectLeavesAWrapperThatComparesEqualToNull)
{
    Object* native = MakeGameObject();
    ASSERT_NE(native, nullptr);
    const size_t handles = GetScriptingGCHandleCount();
    Ref<Wrapper> wrapper = NewScriptObject<Wrapper>();
    wrapper->SetCachedPtr(native);
    wrapper->SetInstanceID(native->GetInstanceID());
    native->SetCachedScriptingObject(wrapper.Get());
    EXPECT_EQ(GetScriptingGCHandleCount(), handles + 1);
    EXPECT_EQ(wrapper->GetReferenceCount(), 2); // ours and the native object's
    EXPECT_TRUE(static_cast<bool>(wrapper));

    const int32_t id = native->GetInstanceID();
    DestroySingleObject(native);
    EXPECT_TRUE(wrapper == nullptr);
    EXPECT_EQ(wrapper->GetInstanceID(), id);
    EXPECT_EQ(wrapper->GetReferenceCount(), 1);
    EXPECT_EQ(GetScriptingGCHandleCount(), handles);
}

TEST_F(ScriptingRuntimeObjectsTest, TheLivenessWalkReportsLiveWrappersReachableFromStatics)
{
    Object* first = MakeGameObject();
    Object* second = MakeGameObject();
    Ref<Wrapper> a = NewScriptObject<Wrapper>();
    Ref<Wrapper> b = NewScriptObject<Wrapper>();
    Ref<Wrapper> dead = NewScriptObject<Wrapper>();
    a->SetCachedPtr(first);
    a->SetInstanceID(first->GetInstanceID());
    b->SetCachedPtr(second);
    b->SetInstanceID(second->GetInstanceID());
    a->other = b;
    b->other = dead;
    Wrapper::held = a;

    std::vector<InstanceID> seen;
    ASSERT_TRUE(m_Objects.BeginLivenessWalk(10, [](InstanceID id, void* list) { static_cast<std::vector<InstanceID>*>(list)->push_back(id); }, &seen));
    m_Objects.WalkLivenessFromStaticFields();
    m_Objects.EndLivenessWalk();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NE(std::find(seen.begin(), seen.end(), first->GetInstanceID()), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), second->GetInstanceID()), seen.end());
    Wrapper::held = nullptr;
    a->other = nullptr;
    b->other = nullptr;
    DestroySingleObject(first);
    DestroySingleObject(second);
}
