#pragma once
// What the camera's depth textures need besides the camera's own members: the depth-normals
// shader and the sheet binding of a texture by name.
#include <cstdint>

class Camera;
class RenderTexture;
class Shader;
class Texture;
struct GlobalShaderState;
struct RenderObjectEntry;
template <class T> class dynamic_array;
namespace Veltrace
{
class PropertySheet;
}

// "Hidden/Camera-DepthNormalTexture" when the script mapper has it and the device runs it.
Shader* GetDepthNormalsShader();
// Binds texture (null: none) to name with unit scale and no offset.
void SetSheetTexture(Veltrace::PropertySheet& sheet, int32_t name, Texture* texture);

// The deferred paths add the objects their own passes did not draw to the depth textures they
// produced: the queue's opaque entries with their shadow-caster passes into the depth texture
// (unless skipDepth, or the camera asks for no depth), all its entries with the depth-normals
// shader into the depth-normals texture. bindWithDepth binds the depth texture alone, else its
// colour over the current target's depth. The camera is set up again after each part
// (restoreMode: render flags 2, else 0x12). replacementTag: a tag identifier (-1 none).
void RenderDepthTexturesFromQueue(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                  const dynamic_array<RenderObjectEntry>& queue, Shader* replacementShader,
                                  int replacementTag, bool bindWithDepth, bool skipDepth, bool restoreMode,
                                  GlobalShaderState& passContext);

enum
{
    kDepthTextureModeDepth = 1,
    kDepthTextureModeDepthNormals = 2,
};
