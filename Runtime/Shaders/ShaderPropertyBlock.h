#pragma once
// A compact list of property values that extend or override a material's for one draw.
// A plain value list: descriptors in order of addition over one buffer of 32-bit values.
// Lookups scan in order and the first descriptor of a name decides; nothing is removed.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderPropertyDescriptor.h"

struct ColorRGBAf;

class ShaderPropertyBlock
{
public:
    ShaderPropertyBlock();
    // Views of recorded memory, not copied; the first addition copies them into owned storage.
    ShaderPropertyBlock(const ShaderPropertyDescriptor* descriptors, size_t descriptorCount, const float* values,
                        size_t valueCount);

    // Always append, even when the name is present.
    void AddFloat(int32_t name, float value);
    void AddVector(int32_t name, float x, float y, float z, float w);
    void AddTexture(int32_t name, int textureDimension, TextureID id);
    void AddProperty(int32_t name, const float* values, int rows, int columns, int arraySize);

    // Update the first property of the name when its shape fits, append when the name is
    // absent; another shape logs an error and changes nothing.
    void SetTexture(int32_t name, int textureDimension, TextureID id);
    void SetVector(int32_t name, float x, float y, float z, float w);
    void SetComponent(int32_t name, float value, int columns, int component);
    void SetFloat(int32_t name, float value) { SetComponent(name, value, 1, 0); }
    // The value converted from gamma when rendering in linear space; the caller knows which
    // components are colours.
    void SetColorComponent(int32_t name, float value, int columns, int component);

    // The first property of that name and shape, or null.
    const float* FindValue(int32_t name, int rows, int columns) const;
    const float* FindFloat(int32_t name) const { return FindValue(name, 1, 1); }
    const float* FindVector(int32_t name) const { return FindValue(name, 1, 4); }
    // False without a 1 x 4 property of the name; rgb converted to gamma in linear space.
    bool GetColor(int32_t name, ColorRGBAf& color) const;

    // Empties the block and resets its hash, keeping the storage for the next values.
    void Clear();
    bool IsEmpty() const { return m_Descriptors.empty() && m_Values.empty(); }

    // MurmurHash2 of the value buffer; the descriptors do not enter it.
    uint32_t ComputeHash();
    uint32_t GetHash() const { return m_Hash; }

    const dynamic_array<ShaderPropertyDescriptor>& GetDescriptors() const { return m_Descriptors; }
    const dynamic_array<float>& GetValues() const { return m_Values; }

private:
    // The first descriptor of the name, or null.
    ShaderPropertyDescriptor* FindDescriptor(int32_t name);
    float* AppendDescriptor(int32_t name, int rows, int columns, int arraySize, int textureDimension);

    dynamic_array<ShaderPropertyDescriptor> m_Descriptors;
    dynamic_array<float> m_Values;
    uint32_t m_Hash;
};

// The hash of an empty block, computed once at start-up.
uint32_t GetEmptyShaderPropertyBlockHash();
