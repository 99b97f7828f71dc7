#pragma once
// Run-time values of shader properties keyed by interned name: floats, vectors, matrices,
// textures and buffers. Lookups fall back from this sheet to the global sheet and to the
// device's built-in values, and say which answered.
#include <cstdint>
#include <map>
#include <set>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class TexEnvTexture;
struct GlobalShaderState;

namespace Veltrace
{
class TexEnv;

// Told when a texture's UV scale or mip bias changes what the owner's cached passes hold.
class PropertySheetOwner
{
public:
    virtual ~PropertySheetOwner() {}
    virtual void SetPassCacheDirty() = 0;
};

enum PropertySource
{
    kPropertySourceSheet = 0,
    kPropertySourceGlobal = 1,
    kPropertySourceBuiltin = 2,
    kPropertySourceUnset = 3,
    kPropertySourceNotFound = 4,
};

struct TexEnvEntry
{
    TexEnv* texEnv = nullptr;
    // The sheet's own companion vectors; texelSize and hdr are null where the companion is a
    // built-in value instead.
    Vector4f* st = nullptr;
    Vector4f* texelSize = nullptr;
    Vector4f* hdr = nullptr;
    // Built-in companions by index (-1: none). Their values belong to the active device, which
    // may be replaced while the sheet lives, so they are found again at every write.
    int builtinTexelSize = -1;
    int builtinHDR = -1;
};

class PropertySheet : public ThreadSharedObject
{
public:
    PropertySheet();
    // Values copied; every texture environment anew, in this sheet, without an "_ST" link.
    explicit PropertySheet(const PropertySheet& source);
    ~PropertySheet() override;
    PropertySheet& operator=(const PropertySheet&) = delete;

    void SetFloat(int32_t name, float value);
    void SetVector(int32_t name, float x, float y, float z, float w);
    void SetVector(int32_t name, const Vector4f& value) { SetVector(name, value.x, value.y, value.z, value.w); }
    void SetMatrix(int32_t name, const float values[16]);
    void SetVectorComponent(int32_t name, int component, float value);
    void SetTexture(int32_t name, TexEnvTexture* texture);
    void SetTextureWithScaleOffset(int32_t name, TexEnvTexture* texture, float scaleX, float scaleY, float offsetX,
                                   float offsetY);
    void SetTextureByID(int32_t name, TextureID id, int width, int height, float texelX, float texelY,
                        float uvScaleX, float uvScaleY);
    void SetTextureScale(int32_t name, float x, float y);
    void SetTextureOffset(int32_t name, float x, float y);
    void SetTextureScaleOffsetComponent(int32_t name, int component, float value);
    void AddColorSpaceProperty(int32_t name) { m_ColorSpaceProperties.insert(name); }
    bool IsColorSpaceProperty(int32_t name) const { return m_ColorSpaceProperties.count(name) != 0; }

    // The entry of the texture property, made (with its companions) when missing.
    TexEnvEntry& GetOrCreateTexEnv(int32_t name);
    // Enters an environment the caller made (a shader's default); the sheet owns it.
    TexEnvEntry& AddTexEnv(int32_t name, TexEnv* texEnv);
    void DetachTexEnvs();

    // The sheet's own vector of the name, or null. Entries are never removed, so the address
    // holds while the sheet lives.
    Vector4f* FindVectorSlot(int32_t name)
    {
        auto found = m_Vectors.find(name);
        return found != m_Vectors.end() ? &found->second : nullptr;
    }

    bool HasProperty(int32_t name) const;
    int GetMemoryUsage() const;

    static const float* FindFloatValue(const PropertySheet* sheet, const GlobalShaderState& global, int32_t name,
                                       PropertySource& source);
    static const Vector4f* FindVectorValue(const PropertySheet* sheet, const GlobalShaderState& global,
                                           int32_t name, PropertySource& source);
    static const Matrix4x4f* FindMatrixValue(const PropertySheet* sheet, const GlobalShaderState& global,
                                             int32_t name, PropertySource& source);
    static const int32_t* FindBufferValue(const PropertySheet* sheet, const GlobalShaderState& global, int32_t name,
                                          PropertySource& source);
    static const TexEnv* FindTextureValue(const PropertySheet* sheet, const GlobalShaderState& global, int32_t name,
                                          int dimension, PropertySource& source);
    static const TexEnv* FindTextureValueAnyDimension(const PropertySheet* sheet, const GlobalShaderState& global,
                                                      int32_t name, PropertySource& source);
    static int FindTextureDimension(const PropertySheet* sheet, const GlobalShaderState& global, int32_t name);

    const std::map<int32_t, float>& GetFloats() const { return m_Floats; }
    const std::map<int32_t, Vector4f>& GetVectors() const { return m_Vectors; }
    const std::map<int32_t, Matrix4x4f>& GetMatrices() const { return m_Matrices; }
    const std::map<int32_t, TexEnvEntry>& GetTexEnvs() const { return m_TexEnvs; }
    std::map<int32_t, int32_t>& GetBuffers() { return m_Buffers; }
    const std::map<int32_t, int32_t>& GetBuffers() const { return m_Buffers; }

    PropertySheetOwner* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }

private:
    void CreateTexEnvCompanions(int32_t name, TexEnvEntry& entry);
    // "_TexelSize", "_HDR" and the dimension check of the texture setters.
    void UpdateTextureCompanions(int32_t name, TexEnvEntry& entry, TexEnvTexture* texture);

    std::map<int32_t, float> m_Floats;
    std::map<int32_t, Vector4f> m_Vectors;
    std::map<int32_t, Matrix4x4f> m_Matrices;
    std::map<int32_t, TexEnvEntry> m_TexEnvs;
    std::set<int32_t> m_ColorSpaceProperties;
    std::map<int32_t, int32_t> m_Buffers;
    PropertySheetOwner* m_Owner = nullptr;
};
} // namespace Veltrace
