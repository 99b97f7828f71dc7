#pragma once
// Canvases and element renderers for one test: the message table with the canvas's and the
// rect transform's handlers (once per suite), the canvas module, a screen and a camera
// manager, and the frame-loop hooks as they were before the test.
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/UI/CanvasElement.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

class Transform;
namespace UI
{
class Canvas;
class CanvasElementRenderer;
} // namespace UI

class CanvasTestScene
{
public:
    static void SetUpSuite();
    static void TearDownSuite();
    void Begin();
    void End();

    // A game object with a rect transform and a canvas, below the parent when one is given.
    UI::Canvas& NewCanvas(int renderMode, Transform* parent = nullptr, const char* name = "Canvas");
    // A game object with a rect transform and an element renderer drawing one quad of the
    // rectangle (in its own space, under a plain transform) with the material and colour.
    UI::CanvasElementRenderer& NewRenderer(Transform* parent, const Rectf& quad, int material,
                                           const ColorRGBAf& color = ColorRGBAf(1, 1, 1, 1), const char* name = "Graphic");
    Transform& TransformOf(Object& component);
    // The size the screen renders at; restored by End.
    void SetScreenSize(int width, int height);
    CameraTestObjects& Objects() { return m_Objects; }

private:
    Orvex::GameObject& NewObject(const char* name, const char* component, Transform* parent, const char* transform);

    CameraTestObjects m_Objects;
    std::vector<Object*> m_GameObjects;
    PlayerLoopCallbacks m_PreviousHooks;
    bool m_CreatedScreen = false;
    int m_PreviousScreenWidth = 0;
    int m_PreviousScreenHeight = 0;
    static bool s_CreatedMessageHandlers;
};

// The four vertices of a quad covering the rectangle at depth 0.
void MakeQuadVertices(const Rectf& quad, const ColorRGBA32& color, UI::CanvasVertex* out);
