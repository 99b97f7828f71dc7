#pragma once
// Game objects with rectangle transforms, and a message table in which the recorder also
// records the rectangle messages and RectTransform handles "OnTransformChanged".
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "../GameObjects/GameObjectTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "tests/TestSupport/Required.h"

namespace recttest
{
// "<message> <game object>", with " <mask>" for "OnTransformChanged".
inline void RecordRectMessage(Object* receiver, int messageID, MessageData* data)
{
    const Orvex::Component& component = *static_cast<Orvex::Component*>(receiver);
    std::string line = std::string(GetMessageHandlers()->GetMessageName(messageID)) + " " +
                       (component.GetGameObjectPtr() != nullptr ? component.GetGameObjectPtr()->GetName() : "-");
    if (messageID == kTransformChanged.messageID && data != nullptr)
        line += " " + std::to_string(data->GetInt());
    gameobjecttest::Events().push_back(line);
}

class RectTransformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gameobjecttest::SetUpGameObjectClasses();
        CreateMessageHandlers();
        const MessageIdentifier* recorded[] = {&kTransformChanged,         &kTransformParentChanged,
                                               &kBeforeTransformParentChanged, &kTransformChildrenChanged,
                                               &kRectTransformDimensionsChange, &kRectTransformRemoved};
        for (const MessageIdentifier* message : recorded)
            RegisterMessageHandler(gameobjecttest::kRecorderClassID, *message, &RecordRectMessage,
                                   message->parameterType);
        RectTransform::InitializeClass();
        BuildMessageHandlerTable();
        gameobjecttest::Events().clear();
    }
    void TearDown() override
    {
        for (Orvex::GameObject* go : m_Objects)
            go->GetTransformPtr()->SetParent(nullptr, Transform::kDisableTransformMessage);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            gameobjecttest::DestroyGameObjectAndComponents(**it);
        // The next suites build their own table.
        gameobjecttest::SetUpGameObjectClasses();
    }

    // A game object with a rectangle transform (or a plain one) and the message recorder,
    // placed under the parent without keeping the world pose.
    Transform& MakeObject(const char* name, Transform* parent, bool rect = true)
    {
        Orvex::GameObject& go = CreateGameObjectWithComponents(name, rect ? "RectTransform" : "Transform", nullptr);
        m_Objects.push_back(&go);
        std::string error;
        EXPECT_NE(nullptr, AddComponentByName(go, "RecorderComponent", &error)) << error;
        Transform& t = *go.GetTransformPtr();
        if (parent != nullptr)
        {
            EXPECT_TRUE(t.SetParent(parent, 0));
        }
        return t;
    }
    RectTransform& MakeRect(const char* name, Transform* parent)
    {
        return Required(AsRectTransform(&MakeObject(name, parent, true)), std::string("the rectangle of ") + name);
    }
    // A root rectangle whose own rectangle is (0, 0, width, height): pivot at the corner.
    RectTransform& MakeRootRect(const char* name, float width, float height)
    {
        RectTransform& root = MakeRect(name, nullptr);
        root.SetPivot(Vector2f(0.0f, 0.0f));
        root.SetSizeDelta(Vector2f(width, height));
        return root;
    }

    static std::vector<std::string>& Events() { return gameobjecttest::Events(); }

    std::vector<Orvex::GameObject*> m_Objects;
};

inline ::testing::AssertionResult RectNear(const Rectf& expected, const Rectf& actual, float tolerance = 1e-4f)
{
    const float e[] = {expected.x, expected.y, expected.width, expected.height};
    const float a[] = {actual.x, actual.y, actual.width, actual.height};
    for (int i = 0; i < 4; ++i)
    {
        if (std::fabs(e[i] - a[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "expected (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << ") got (" << a[0]
                   << ", " << a[1] << ", " << a[2] << ", " << a[3] << ")";
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VectorNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-4f)
{
    if (std::fabs(expected.x - actual.x) > tolerance || std::fabs(expected.y - actual.y) > tolerance ||
        std::fabs(expected.z - actual.z) > tolerance)
        return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", "
                                             << expected.z << ") got (" << actual.x << ", " << actual.y << ", "
                                             << actual.z << ")";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Vector2Near(const Vector2f& expected, const Vector2f& actual,
                                              float tolerance = 1e-4f)
{
    return VectorNear(Vector3f(expected.x, expected.y, 0.0f), Vector3f(actual.x, actual.y, 0.0f), tolerance);
}
} // namespace recttest
