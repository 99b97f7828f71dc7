#pragma once
// A fixture that builds transform hierarchies out of test game objects and takes them
// apart again, and small helpers shared by the transform tests.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "../GameObjects/GameObjectTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"

namespace transformtest
{
inline Quaternionf AxisAngle(Vector3f axis, float angle)
{
    axis = Normalize(axis);
    const float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

class TransformHierarchyTest : public ::testing::Test
{
protected:
    void SetUp() override { gameobjecttest::SetUpGameObjectClasses(); }
    void TearDown() override
    {
        // Every link undone while all transforms are alive; tests re-parent to later objects.
        for (Orvex::GameObject* go : m_Objects)
            go->GetTransformPtr()->SetParent(nullptr, Transform::kDisableTransformMessage);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            gameobjecttest::DestroyGameObjectAndComponents(**it);
    }
    // A game object with a transform at the local pose, under the parent; with recorder it
    // also gets the component that records the messages it receives.
    Transform& MakeTransform(const char* name, Transform* parent, const Vector3f& position,
                             const Quaternionf& rotation, const Vector3f& scale, bool recorder = false)
    {
        Orvex::GameObject& go = gameobjecttest::NewGameObject(name);
        m_Objects.push_back(&go);
        if (recorder)
        {
            std::string error;
            EXPECT_NE(nullptr, AddComponentByName(go, "RecorderComponent", &error)) << error;
        }
        Transform& t = *go.GetTransformPtr();
        t.SetLocalPosition(position);
        t.SetLocalRotationSafe(rotation);
        t.SetLocalScale(scale);
        if (parent != nullptr)
        {
            EXPECT_TRUE(t.SetParent(parent, 0));
        }
        return t;
    }

    std::vector<Orvex::GameObject*> m_Objects;
};
} // namespace transformtest
