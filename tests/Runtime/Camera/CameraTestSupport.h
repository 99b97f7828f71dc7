#pragma once
// Game objects with cameras, the message table with the camera's handler, and a camera manager
// with a known window for each test.
#include <gtest/gtest.h>
#include <set>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/ShaderKeywords.h"

// What a camera test sets up and takes down, for fixtures with other bases too.
class CameraTestObjects
{
public:
    // Once per suite: classes and the message table.
    static void SetUpSuite();
    static void TearDownSuite();
    // Per test: the manager (when none exists) with a 100 x 100 window.
    void Begin();
    // Destroys the cameras' game objects and the manager made by Begin.
    void End();

    // A game object with a transform and a camera (reset to its stored defaults).
    Camera& NewCamera(const char* name = "Camera");
    void SetWindow(float x, float y, float width, float height);

private:
    // By ID: a test may destroy a camera's game object itself.
    std::vector<InstanceID> m_GameObjects;
    bool m_CreatedManager = false;
    Rectf m_PreviousWindow;
    ShaderKeywordSet m_PreviousKeywords;
    RectInt m_PreviousViewport;
    InstanceID m_PreviousCamera = 0;
    std::set<InstanceID> m_MaterialsBefore;
    static bool s_CreatedMessageHandlers;
};

class CameraTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CameraTestObjects::SetUpSuite(); }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override { m_Objects.Begin(); }
    void TearDown() override { m_Objects.End(); }

    Camera& NewCamera(const char* name = "Camera") { return m_Objects.NewCamera(name); }
    void SetWindow(float x, float y, float width, float height) { m_Objects.SetWindow(x, y, width, height); }

private:
    CameraTestObjects m_Objects;
};
