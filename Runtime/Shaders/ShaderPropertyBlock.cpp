#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include <cstring>
#include <utility>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Utilities/MurmurHash.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

namespace
{
constexpr uint32_t kHashSeed = 0x9747B28Cu;
const char kShapeMismatch[] = "The material property is different from already stored property.";

const uint32_t gEmptyHash = ComputeMurmurHash2(nullptr, 0, kHashSeed);

// A view of recorded memory is never written through: it becomes owned storage first.
template <class T> void MakeOwned(dynamic_array<T>& array)
{
    if (array.owns_data())
        return;
    dynamic_array<T> copy(array);
    array = std::move(copy);
}

} // namespace

uint32_t GetEmptyShaderPropertyBlockHash()
{
    return gEmptyHash;
}

ShaderPropertyBlock::ShaderPropertyBlock() : m_Descriptors(kMemDynamicArray), m_Values(kMemDynamicArray), m_Hash(0)
{
}

void ShaderPropertyBlock::Clear()
{
    m_Descriptors.resize_uninitialized(0);
    m_Values.resize_uninitialized(0);
    m_Hash = 0;
}

ShaderPropertyBlock::ShaderPropertyBlock(const ShaderPropertyDescriptor* descriptors, size_t descriptorCount,
                                         const float* values, size_t valueCount)
    : m_Descriptors(kMemDynamicArray), m_Values(kMemDynamicArray), m_Hash(0)
{
    // The view never writes through: every change copies into owned storage first.
    m_Descriptors.assign_external(const_cast<ShaderPropertyDescriptor*>(descriptors),
                                  const_cast<ShaderPropertyDescriptor*>(descriptors) + descriptorCount);
    m_Values.assign_external(const_cast<float*>(values), const_cast<float*>(values) + valueCount);
}

ShaderPropertyDescriptor* ShaderPropertyBlock::FindDescriptor(int32_t name)
{
    for (ShaderPropertyDescriptor& descriptor : m_Descriptors)
        if (descriptor.name == name)
            return &descriptor;
    return nullptr;
}

float* ShaderPropertyBlock::AppendDescriptor(int32_t name, int rows, int columns, int arraySize,
                                             int textureDimension)
{
    ShaderPropertyDescriptor descriptor;
    descriptor.name = name;
    descriptor.rows = uint8_t(rows);
    descriptor.columns = uint8_t(columns);
    descriptor.textureDimension = uint8_t(textureDimension);
    descriptor.padding = 0;
    descriptor.arraySize = arraySize;
    descriptor.offset = int32_t(m_Values.size());
    const size_t count = size_t(rows) * size_t(columns) * size_t(arraySize);
    if (!m_Values.resize(m_Values.size() + count, 0.0f))
        return nullptr;
    m_Descriptors.push_back(descriptor);
    return m_Values.data() + descriptor.offset;
}

void ShaderPropertyBlock::AddProperty(int32_t name, const float* values, int rows, int columns, int arraySize)
{
    if (rows <= 0 || columns <= 0 || arraySize <= 0 || rows > 255 || columns > 255)
        return;
    if (float* out = AppendDescriptor(name, rows, columns, arraySize, 0))
        std::memcpy(out, values, sizeof(float) * size_t(rows) * size_t(columns) * size_t(arraySize));
}

void ShaderPropertyBlock::AddFloat(int32_t name, float value)
{
    AddProperty(name, &value, 1, 1, 1);
}

void ShaderPropertyBlock::AddVector(int32_t name, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    AddProperty(name, values, 1, 4, 1);
}

void ShaderPropertyBlock::AddTexture(int32_t name, int textureDimension, TextureID id)
{
    if (float* out = AppendDescriptor(name, 1, 1, 1, textureDimension))
        *out = TextureIDAsPropertyValue(id);
}

void ShaderPropertyBlock::SetTexture(int32_t name, int textureDimension, TextureID id)
{
    ShaderPropertyDescriptor* descriptor = FindDescriptor(name);
    if (descriptor == nullptr)
    {
        AddTexture(name, textureDimension, id);
        return;
    }
    if (descriptor->rows != 1 || descriptor->columns != 1 || descriptor->arraySize != 1)
    {
        ErrorString(kShapeMismatch);
        return;
    }
    const size_t offset = size_t(descriptor->offset);
    const size_t index = size_t(descriptor - m_Descriptors.data());
    MakeOwned(m_Descriptors);
    MakeOwned(m_Values);
    m_Descriptors[index].textureDimension = uint8_t(textureDimension);
    m_Values[offset] = TextureIDAsPropertyValue(id);
}

void ShaderPropertyBlock::SetVector(int32_t name, float x, float y, float z, float w)
{
    ShaderPropertyDescriptor* descriptor = FindDescriptor(name);
    if (descriptor == nullptr)
    {
        AddVector(name, x, y, z, w);
        return;
    }
    if (descriptor->rows != 1 || descriptor->columns != 4 || descriptor->arraySize != 1)
    {
        ErrorString(kShapeMismatch);
        return;
    }
    const size_t offset = size_t(descriptor->offset);
    MakeOwned(m_Values);
    m_Values[offset] = x;
    m_Values[offset + 1] = y;
    m_Values[offset + 2] = z;
    m_Values[offset + 3] = w;
}

void ShaderPropertyBlock::SetComponent(int32_t name, float value, int columns, int component)
{
    // A component outside the property would write into its neighbour's values.
    if (columns < 1 || columns > 4 || component < 0 || component >= columns)
        return;
    ShaderPropertyDescriptor* descriptor = FindDescriptor(name);
    if (descriptor == nullptr)
    {
        if (float* out = AppendDescriptor(name, 1, columns, 1, 0))
            out[component] = value;
        return;
    }
    if (descriptor->rows != 1 || descriptor->columns != columns || descriptor->arraySize != 1)
    {
        ErrorString(kShapeMismatch);
        return;
    }
    const size_t offset = size_t(descriptor->offset);
    MakeOwned(m_Values);
    m_Values[offset + size_t(component)] = value;
}

void ShaderPropertyBlock::SetColorComponent(int32_t name, float value, int columns, int component)
{
    SetComponent(name, IsLinearColorSpaceActive() ? GammaToLinearSpace(value) : value, columns, component);
}

const float* ShaderPropertyBlock::FindValue(int32_t name, int rows, int columns) const
{
    for (const ShaderPropertyDescriptor& descriptor : m_Descriptors)
        if (descriptor.name == name && descriptor.rows == rows && descriptor.columns == columns)
            return m_Values.data() + descriptor.offset;
    return nullptr;
}

bool ShaderPropertyBlock::GetColor(int32_t name, ColorRGBAf& color) const
{
    const float* v = FindVector(name);
    if (v == nullptr)
        return false;
    if (IsLinearColorSpaceActive())
        color = ColorRGBAf(LinearToGammaSpace(v[0]), LinearToGammaSpace(v[1]), LinearToGammaSpace(v[2]), v[3]);
    else
        color = ColorRGBAf(v[0], v[1], v[2], v[3]);
    return true;
}

uint32_t ShaderPropertyBlock::ComputeHash()
{
    m_Hash = ComputeMurmurHash2(m_Values.data(), m_Values.size() * sizeof(float), kHashSeed);
    return m_Hash;
}
