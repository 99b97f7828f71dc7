#pragma once
// Drawing primitives of the GI debug view: a texture overlay in the camera's window, the
// lightmap UV wireframe of a mesh renderer and a bounds box. The three materials come from
// built-in shaders found by name; a missing shader makes the drawing that needs it do nothing.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"

class Material;
class Object;
class Texture2D;
class MeshRenderer;


// Destroys the three materials; the next drawing makes them again.
void CleanupGIDebugMaterials();

// A new material (hide flags 61) of the shader of that name, or null when there is none.
Material* FindShaderMaterial(const char* shaderName);

// The overlay's pixel size for a texture: its own size when scale <= 0, otherwise scaled to the
// window less 10 pixels and kept at the texture's aspect.
void GetGIOverlaySize(int textureWidth, int textureHeight, const Rectf& window, float scale, int& width,
                      int& height);
// The eight corners of the box enlarged by 1 %, x fastest, then y, then z (minimum first).
void GetGIWireBoxCorners(const AABB& bounds, Vector3f corners[8]);

// Frame colour: white when scale > 0, orange otherwise.
ColorRGBAf GetGIOverlayFrameColor(float scale);

void DrawWireBox(const AABB& bounds);
void DrawBoundsBox(const AABB& bounds);
void DrawGITextureOverlay(Texture2D* texture, int type, Object* object, float scale);
void DrawRendererUVs(int type, MeshRenderer& renderer);
