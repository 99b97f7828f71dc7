#pragma once
// What the camera's depth textures need besides the camera's own members: the depth-normals
// shader and the sheet binding of a texture by name.
#include <cstdint>

class Shader;
class Texture;
namespace Veltrace
{
class PropertySheet;
}

// "Hidden/Camera-DepthNormalTexture" when the script mapper has it and the device runs it.
Shader* GetDepthNormalsShader();
// Binds texture (null: none) to name with unit scale and no offset.
void SetSheetTexture(Veltrace::PropertySheet& sheet, int32_t name, Texture* texture);

enum
{
    kDepthTextureModeDepth = 1,
    kDepthTextureModeDepthNormals = 2,
};
