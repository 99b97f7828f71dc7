#pragma once
// What render textures and the temporary pool read of the camera system: the current camera's
// pixel rectangle and the viewport it keeps for the back buffer. The camera system installs
// its functions when it starts; until then there is no current camera and the back buffer's
// viewport covers the whole back buffer.
struct RectInt;

typedef bool (*CurrentCameraPixelRectFunction)(RectInt& rect);
typedef bool (*BackBufferViewportFunction)(RectInt& rect);

// Null restores the stand-in of each.
void SetRenderTextureCameraAccess(CurrentCameraPixelRectFunction currentCameraRect,
                                  BackBufferViewportFunction backBufferViewport);
// False when there is no current camera.
bool GetCurrentCameraPixelRect(RectInt& rect);
RectInt GetBackBufferViewportRect();
