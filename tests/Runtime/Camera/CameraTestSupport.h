#pragma once
// Game objects with cameras, the message table with the camera's handler, and a camera manager
// with a known window for each test.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Camera/Camera.h"

namespace Orvex
{
class GameObject;
}

class CameraTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A game object with a transform and a camera (reset to its stored defaults), destroyed with
    // the fixture.
    Camera& NewCamera(const char* name = "Camera");
    Orvex::GameObject& GameObjectOf(Camera& camera);
    void SetWindow(float x, float y, float width, float height);

private:
    std::vector<Orvex::GameObject*> m_GameObjects;
    bool m_CreatedManager = false;
    static bool s_CreatedMessageHandlers;
};
