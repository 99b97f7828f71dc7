#pragma once
// The canvas module's link to the frame: its start and end, the frame-loop hooks, the
// per-camera hook and the draws of each render mode.
#include <cstdint>

class Camera;
struct ModuleCallbackTable;

namespace UI
{
class Canvas;

// The global shader property the canvas shaders take their depth test from.
constexpr const char* kGUIZTestModeProperty = "orvex_GUIZTestMode";
constexpr float kZTestLessEqual = 4.0f;
constexpr float kZTestAlways = 8.0f;

void InitializeCanvasModule();
void CleanupCanvasModule();
// The module's two registrations with the module callback table, once per run; each puts a
// callback that does nothing into each of the table's three lists (the canvas class's own
// callbacks start and end the module).
void AddCanvasModuleRegistrations();
void CanvasModuleNoInitialize(void* argument);
void CanvasModuleNoOperation();

// The frame hooks, in the order the frame runs them.
void CanvasUpdateAll();
void CanvasPrepareMode1();
void CanvasWillRenderCanvases();
void CanvasRenderMode2();
void CanvasRenderMode1();
void CanvasRenderOverlay();
// A camera rendered on its own: the world canvases and the camera canvases of that camera.
void CanvasRenderForCamera(Camera& camera);

// Turns the canvas's batches into one-frame renderers of the camera (none: the scene's);
// the counter numbers them for the cameras' distance sorting.
void SubmitCanvasToCamera(Canvas& canvas, Camera* camera, uint16_t& counter);
// Draws an overlay canvas straight on the device in screen pixels.
void DrawCanvasOverlay(Canvas& canvas);
// The sorting key of a canvas's batch renderers: sorting layer position, then order.
uint32_t CanvasSortingKey(Canvas& canvas);
} // namespace UI
