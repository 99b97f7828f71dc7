#pragma once
// A texture property's binding: the bound texture, its tiling and offset, and the default
// texture drawn while nothing is bound.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct Vector4f;
struct GfxTextureBinding;
class TexEnvTexture;

namespace Veltrace
{
class PropertySheet;

// Dimensions of texture properties, as messages name them.
enum TexEnvDimension
{
    kTexEnvDimNone = 0,
    kTexEnvDim1D = 1,
    kTexEnvDim2D = 2,
    kTexEnvDim3D = 3,
    kTexEnvDimCube = 4,
    kTexEnvDimAny = 5,
};
// "NONE", "1D", "2D", "3D", "cubemap", "any"; "" outside 0-5.
const char* GetTexEnvDimensionName(int dimension);

class TexEnv
{
public:
    explicit TexEnv(int propertyDimension = kTexEnvDimAny, int32_t defaultTextureName = -1);
    ~TexEnv();
    TexEnv(const TexEnv&) = delete;
    TexEnv& operator=(const TexEnv&) = delete;

    // Binds the texture (null for none): effective ID from the default name when the ID is 0,
    // UV scale and mip bias from the texture, the texture's user list joined. A texture of
    // another dimension than the property's is bound all the same, with an error.
    void SetTexture(TextureID id, int dimension, TexEnvTexture* texture, Vector4f* stLink);
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetScaleOffsetComponent(int component, float value);
    void SetUVScale(float x, float y);
    void SetMipBias(float bias);
    void SetRawTexture(TextureID id, float uvScaleX, float uvScaleY);
    void SetTextureAndCompanions(TexEnvTexture* texture, Vector4f* texelSizeOut, int builtinTexelSizeIndex,
                                 Vector4f* hdrOut, int builtinHDRIndex);
    void PrepareTextureBinding(GfxTextureBinding& binding) const;
    // Leaves the texture's user list.
    void Detach();
    // The texture's back-reference (texture null: none).
    void SetTextureUser(TexEnvTexture* texture, int index)
    {
        m_Texture = texture;
        m_UserIndex = index;
    }
    // (UV scale x scale x, UV scale y x scale y, offset x, offset y).
    void ComputeST(Vector4f& st) const;

    int boundDimension = kTexEnvDimNone;
    int propertyDimension = kTexEnvDimAny;
    TextureID boundID = 0;
    TextureID effectiveID = 0;
    PropertySheet* owner = nullptr;
    Vector4f* stLink = nullptr;
    float uvScale[2] = {1.0f, 1.0f};
    float mipBias = 0.0f;
    float scale[2] = {1.0f, 1.0f};
    float offset[2] = {0.0f, 0.0f};
    int32_t defaultTextureName = -1;

    TexEnvTexture* GetTexture() const { return m_Texture; }
    int GetUserIndex() const { return m_UserIndex; }

private:
    void NotifyOwner();
    TexEnvTexture* m_Texture = nullptr;
    int m_UserIndex = 0;
};

// The read-only environments answered when a lookup finds nothing, one per dimension 0-5.
const TexEnv& GetNullTexEnv(int dimension);
void InitVeltraceRuntime();
void CleanupVeltraceRuntime();
} // namespace Veltrace
