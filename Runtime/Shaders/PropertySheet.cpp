#include "Runtime/Shaders/PropertySheet.h"
#include <cstdio>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TexEnvTexture.h"

namespace Veltrace
{
namespace
{
constexpr uint32_t kRangeBits = 0xC0000000u;
constexpr uint32_t kVectorBits = 0x40000000u;
constexpr uint32_t kMatrixBits = 0x80000000u;

bool IsBuiltin(int32_t name)
{
    return name != -1 && (uint32_t(name) & kRangeBits) != 0;
}

int BuiltinIndex(int32_t name)
{
    return int(uint32_t(name) & ~kRangeBits);
}

const Vector4f kZeroVector(0, 0, 0, 0);

void WriteCompanion(Vector4f* own, int builtin, const Vector4f& value)
{
    if (own != nullptr)
        *own = value;
    else if (builtin >= 0)
        GetBuiltinShaderValues().SetVectorParam(builtin, value);
}
const float kZeroFloat = 0.0f;
const int32_t kZeroBuffer = 0;

const Vector4f& PlainDecodeValues()
{
    static const Vector4f values = GetTextureDecodeValues(0, false, 1.0f);
    return values;
}

template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, int32_t name)
{
    auto found = map.find(name);
    return found != map.end() ? &found->second : nullptr;
}

bool Fits(const TexEnv* env, int dimension)
{
    return env != nullptr && env->boundID != 0 && (dimension == kTexEnvDimAny || env->boundDimension == dimension);
}

// The device's built-in texture bindings are not environments; one environment per built-in
// texture mirrors the binding when asked.
const TexEnv* BuiltinTexEnv(int index)
{
    static TexEnv* mirrors[kShaderTexEnvCount] = {};
    if (index < 0 || index >= kShaderTexEnvCount)
        return nullptr;
    if (mirrors[index] == nullptr)
        mirrors[index] = new TexEnv(kTexEnvDimAny, -1);
    const GfxTextureBinding& binding = GetBuiltinShaderValues().GetTexEnvParam(index);
    TexEnv& env = *mirrors[index];
    env.boundID = env.effectiveID = binding.textureID;
    env.boundDimension = binding.textureID != 0 ? binding.dimension : 0;
    env.mipBias = binding.mipBias;
    return &env;
}

void ReportDimensionMismatch(int textureDimension, int propertyDimension, int32_t name)
{
    FastPropertyName property;
    property.index = name;
    char message[256];
    std::snprintf(message, sizeof(message),
                  "Error assigning %s texture to %s texture property '%s': Dimensions must match",
                  GetTexEnvDimensionName(textureDimension), GetTexEnvDimensionName(propertyDimension),
                  property.GetName());
    ErrorString(message);
}
} // namespace

PropertySheet::PropertySheet() = default;

PropertySheet::PropertySheet(const PropertySheet& source)
    : ThreadSharedObject(), m_Floats(source.m_Floats), m_Vectors(source.m_Vectors), m_Matrices(source.m_Matrices),
      m_ColorSpaceProperties(source.m_ColorSpaceProperties), m_Buffers(source.m_Buffers)
{
    for (const auto& item : source.m_TexEnvs)
    {
        const TexEnv& from = *item.second.texEnv;
        TexEnv* env = new TexEnv(from.propertyDimension, from.defaultTextureName);
        env->boundID = from.boundID;
        env->effectiveID = from.effectiveID;
        env->scale[0] = from.scale[0];
        env->scale[1] = from.scale[1];
        env->offset[0] = from.offset[0];
        env->offset[1] = from.offset[1];
        env->uvScale[0] = from.uvScale[0];
        env->uvScale[1] = from.uvScale[1];
        env->mipBias = from.mipBias;
        env->boundDimension = from.boundDimension;
        env->owner = this;
        if (from.GetTexture() != nullptr)
            from.GetTexture()->AddTexEnvUser(env);
        TexEnvEntry entry;
        entry.texEnv = env;
        // The companions are this sheet's own vectors, never the source's.
        CreateTexEnvCompanions(item.first, entry);
        if (item.second.st != nullptr && entry.st != nullptr)
            *entry.st = *item.second.st;
        if (item.second.texelSize != nullptr && entry.texelSize != nullptr)
            *entry.texelSize = *item.second.texelSize;
        if (item.second.hdr != nullptr && entry.hdr != nullptr)
            *entry.hdr = *item.second.hdr;
        m_TexEnvs.emplace(item.first, entry);
    }
}

PropertySheet::~PropertySheet()
{
    for (auto& item : m_TexEnvs)
        delete item.second.texEnv;
}

void PropertySheet::DetachTexEnvs()
{
    for (auto& item : m_TexEnvs)
        item.second.texEnv->Detach();
}

void PropertySheet::SetFloat(int32_t name, float value)
{
    m_Floats[name] = value;
}

void PropertySheet::SetVector(int32_t name, float x, float y, float z, float w)
{
    m_Vectors[name] = Vector4f(x, y, z, w);
}

void PropertySheet::SetMatrix(int32_t name, const float values[16])
{
    Matrix4x4f& matrix = m_Matrices[name];
    for (int i = 0; i < 16; ++i)
        matrix.m_Data[i] = values[i];
}

void PropertySheet::SetVectorComponent(int32_t name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    Vector4f& vector = m_Vectors[name];
    (&vector.x)[component] = value;
}

void PropertySheet::CreateTexEnvCompanions(int32_t name, TexEnvEntry& entry)
{
    FastPropertyName property;
    property.index = name;
    const std::string base = property.GetName();
    struct Companion
    {
        const char* suffix;
        Vector4f** pointer;
        // Null: always the sheet's own vector (the scale-and-offset link needs an address).
        int* builtin;
        Vector4f value;
    };
    const Companion companions[] = {
        {"_ST", &entry.st, nullptr, Vector4f(1, 1, 0, 0)},
        {"_TexelSize", &entry.texelSize, &entry.builtinTexelSize, Vector4f(1, 1, 1, 1)},
        {"_HDR", &entry.hdr, &entry.builtinHDR, PlainDecodeValues()},
    };
    for (const Companion& companion : companions)
    {
        if (*companion.pointer != nullptr || (companion.builtin != nullptr && *companion.builtin >= 0))
            continue;
        const int32_t index = PropertyNameToIndex((base + companion.suffix).c_str());
        if (companion.builtin != nullptr && index != -1 && (uint32_t(index) & kRangeBits) == kVectorBits)
        {
            *companion.builtin = BuiltinIndex(index);
            continue;
        }
        *companion.pointer = &m_Vectors.emplace(index, companion.value).first->second;
    }
}

TexEnvEntry& PropertySheet::GetOrCreateTexEnv(int32_t name)
{
    auto found = m_TexEnvs.find(name);
    if (found != m_TexEnvs.end())
        return found->second;
    return AddTexEnv(name, new TexEnv(kTexEnvDimAny, -1));
}

TexEnvEntry& PropertySheet::AddTexEnv(int32_t name, TexEnv* texEnv)
{
    TexEnvEntry& entry = m_TexEnvs[name];
    delete entry.texEnv;
    entry.texEnv = texEnv;
    texEnv->owner = this;
    CreateTexEnvCompanions(name, entry);
    return entry;
}

void PropertySheet::UpdateTextureCompanions(int32_t name, TexEnvEntry& entry, TexEnvTexture* texture)
{
    if (texture != nullptr)
    {
        WriteCompanion(entry.texelSize, entry.builtinTexelSize,
                       Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetGLWidth()),
                                float(texture->GetGLHeight())));
        WriteCompanion(entry.hdr, entry.builtinHDR, GetTextureDecodeValuesForTexture(*texture));
        const int property = entry.texEnv->propertyDimension;
        if (property != kTexEnvDimAny && property != texture->GetDimension())
            ReportDimensionMismatch(texture->GetDimension(), property, name);
    }
    else
    {
        WriteCompanion(entry.texelSize, entry.builtinTexelSize, Vector4f(1, 1, 1, 1));
        WriteCompanion(entry.hdr, entry.builtinHDR, PlainDecodeValues());
    }
}

void PropertySheet::SetTexture(int32_t name, TexEnvTexture* texture)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(name);
    if (texture != nullptr)
        entry.texEnv->SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, entry.st);
    else
        entry.texEnv->SetTexture(0, 0, nullptr, entry.st);
    UpdateTextureCompanions(name, entry, texture);
    entry.texEnv->ComputeST(*entry.st);
}

void PropertySheet::SetTextureWithScaleOffset(int32_t name, TexEnvTexture* texture, float scaleX, float scaleY,
                                              float offsetX, float offsetY)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(name);
    if (texture != nullptr)
        entry.texEnv->SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, entry.st);
    else
        entry.texEnv->SetTexture(0, 0, nullptr, entry.st);
    entry.texEnv->SetOffset(offsetX, offsetY);
    entry.texEnv->SetScale(scaleX, scaleY);
    entry.texEnv->ComputeST(*entry.st);
    UpdateTextureCompanions(name, entry, texture);
}

void PropertySheet::SetTextureByID(int32_t name, TextureID id, int width, int height, float texelX, float texelY,
                                   float uvScaleX, float uvScaleY)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(name);
    if (id != 0)
    {
        entry.texEnv->SetTexture(id, kTexEnvDim2D, nullptr, entry.st);
        entry.texEnv->SetUVScale(uvScaleX, uvScaleY);
        WriteCompanion(entry.texelSize, entry.builtinTexelSize, Vector4f(texelX, texelY, float(width), float(height)));
    }
    else
    {
        entry.texEnv->SetTexture(0, 0, nullptr, entry.st);
        WriteCompanion(entry.texelSize, entry.builtinTexelSize, Vector4f(1, 1, 1, 1));
    }
    entry.texEnv->ComputeST(*entry.st);
    WriteCompanion(entry.hdr, entry.builtinHDR, PlainDecodeValues());
}

void PropertySheet::SetTextureScale(int32_t name, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(name);
    entry.texEnv->SetScale(x, y);
    entry.st->x = x * entry.texEnv->uvScale[0];
    entry.st->y = y * entry.texEnv->uvScale[1];
}

void PropertySheet::SetTextureOffset(int32_t name, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(name);
    entry.texEnv->SetOffset(x, y);
    entry.st->z = x;
    entry.st->w = y;
}

void PropertySheet::SetTextureScaleOffsetComponent(int32_t name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    TexEnvEntry& entry = GetOrCreateTexEnv(name);
    entry.texEnv->SetScaleOffsetComponent(component, value);
    (&entry.st->x)[component] = component < 2 ? value * entry.texEnv->uvScale[component] : value;
}

bool PropertySheet::HasProperty(int32_t name) const
{
    return m_Floats.count(name) != 0 || m_Vectors.count(name) != 0 || m_Matrices.count(name) != 0 ||
           m_TexEnvs.count(name) != 0 || m_Buffers.count(name) != 0;
}

int PropertySheet::GetMemoryUsage() const
{
    return int(84 + 8 * (m_Floats.size() + m_ColorSpaceProperties.size() + m_Buffers.size()) +
               20 * (m_Vectors.size() + m_TexEnvs.size()) + 68 * m_Matrices.size());
}

const float* PropertySheet::FindFloatValue(const PropertySheet* sheet, const GlobalShaderState& global,
                                           int32_t name, PropertySource& source)
{
    if (name == -1)
    {
        source = kPropertySourceUnset;
        return &kZeroFloat;
    }
    if (IsBuiltin(name))
    {
        source = kPropertySourceBuiltin;
        if ((uint32_t(name) & kRangeBits) == kVectorBits && BuiltinIndex(name) < kShaderVecCount)
            return &GetBuiltinShaderValues().GetVectorParam(BuiltinIndex(name)).x;
        return &kZeroFloat;
    }
    if (const float* value = sheet != nullptr ? FindIn(sheet->m_Floats, name) : nullptr)
    {
        source = kPropertySourceSheet;
        return value;
    }
    if (const float* value = global.properties != nullptr ? FindIn(global.properties->m_Floats, name) : nullptr)
    {
        source = kPropertySourceGlobal;
        return value;
    }
    source = kPropertySourceNotFound;
    return &kZeroFloat;
}

const Vector4f* PropertySheet::FindVectorValue(const PropertySheet* sheet, const GlobalShaderState& global,
                                               int32_t name, PropertySource& source)
{
    if (name == -1)
    {
        source = kPropertySourceUnset;
        return &kZeroVector;
    }
    if (IsBuiltin(name))
    {
        source = kPropertySourceBuiltin;
        if ((uint32_t(name) & kRangeBits) == kVectorBits && BuiltinIndex(name) < kShaderVecCount)
            return &GetBuiltinShaderValues().GetVectorParam(BuiltinIndex(name));
        return &kZeroVector;
    }
    if (const Vector4f* value = sheet != nullptr ? FindIn(sheet->m_Vectors, name) : nullptr)
    {
        source = kPropertySourceSheet;
        return value;
    }
    if (const Vector4f* value = global.properties != nullptr ? FindIn(global.properties->m_Vectors, name) : nullptr)
    {
        source = kPropertySourceGlobal;
        return value;
    }
    source = kPropertySourceNotFound;
    return &kZeroVector;
}

const Matrix4x4f* PropertySheet::FindMatrixValue(const PropertySheet* sheet, const GlobalShaderState& global,
                                                 int32_t name, PropertySource& source)
{
    if (name == -1)
    {
        source = kPropertySourceUnset;
        return &Matrix4x4f::identity;
    }
    if (IsBuiltin(name))
    {
        source = kPropertySourceBuiltin;
        if ((uint32_t(name) & kRangeBits) == kMatrixBits && BuiltinIndex(name) < kShaderMatCount)
            return &GetBuiltinShaderValues().GetMatrixParam(BuiltinIndex(name));
        return &Matrix4x4f::identity;
    }
    if (const Matrix4x4f* value = sheet != nullptr ? FindIn(sheet->m_Matrices, name) : nullptr)
    {
        source = kPropertySourceSheet;
        return value;
    }
    if (const Matrix4x4f* value =
            global.properties != nullptr ? FindIn(global.properties->m_Matrices, name) : nullptr)
    {
        source = kPropertySourceGlobal;
        return value;
    }
    source = kPropertySourceNotFound;
    return &Matrix4x4f::identity;
}

const int32_t* PropertySheet::FindBufferValue(const PropertySheet* sheet, const GlobalShaderState& global,
                                              int32_t name, PropertySource& source)
{
    if (name == -1)
    {
        source = kPropertySourceUnset;
        return &kZeroBuffer;
    }
    const int32_t* value = sheet != nullptr ? FindIn(sheet->m_Buffers, name) : nullptr;
    if (value != nullptr && *value != 0)
    {
        source = kPropertySourceSheet;
        return value;
    }
    value = global.properties != nullptr ? FindIn(global.properties->m_Buffers, name) : nullptr;
    if (value != nullptr && *value != 0)
    {
        source = kPropertySourceGlobal;
        return value;
    }
    source = kPropertySourceNotFound;
    return &kZeroBuffer;
}

const TexEnv* PropertySheet::FindTextureValue(const PropertySheet* sheet, const GlobalShaderState& global,
                                              int32_t name, int dimension, PropertySource& source)
{
    const bool builtinTexture = name != -1 && (uint32_t(name) & kRangeBits) == kRangeBits;
    if (name != -1 && uint32_t(name) >= kVectorBits)
    {
        source = kPropertySourceBuiltin;
        const TexEnv* env = builtinTexture ? BuiltinTexEnv(BuiltinIndex(name)) : nullptr;
        if (Fits(env, dimension))
            return env;
    }
    else if (sheet != nullptr)
    {
        auto found = sheet->m_TexEnvs.find(name);
        if (found != sheet->m_TexEnvs.end() && found->second.texEnv != nullptr)
        {
            const TexEnv* env = found->second.texEnv;
            source = kPropertySourceSheet;
            if (Fits(env, dimension))
                return env;
            const int32_t fallback = env->defaultTextureName;
            if (fallback == -1 || uint32_t(fallback) < kVectorBits)
            {
                const TexEnv* global_env = nullptr;
                if (global.properties != nullptr)
                {
                    auto g = global.properties->m_TexEnvs.find(fallback);
                    if (g != global.properties->m_TexEnvs.end())
                        global_env = g->second.texEnv;
                }
                if (Fits(global_env, dimension))
                {
                    source = kPropertySourceGlobal;
                    return global_env;
                }
            }
            else if ((uint32_t(fallback) & kRangeBits) == kRangeBits)
            {
                const TexEnv* builtin = BuiltinTexEnv(BuiltinIndex(fallback));
                if (Fits(builtin, dimension))
                {
                    source = kPropertySourceBuiltin;
                    return builtin;
                }
            }
        }
    }
    if (global.properties != nullptr)
    {
        auto found = global.properties->m_TexEnvs.find(name);
        if (found != global.properties->m_TexEnvs.end() && Fits(found->second.texEnv, dimension))
        {
            source = kPropertySourceGlobal;
            return found->second.texEnv;
        }
    }
    source = kPropertySourceNotFound;
    return &GetNullTexEnv(dimension);
}

const TexEnv* PropertySheet::FindTextureValueAnyDimension(const PropertySheet* sheet, const GlobalShaderState& global,
                                                          int32_t name, PropertySource& source)
{
    return FindTextureValue(sheet, global, name, kTexEnvDimAny, source);
}

int PropertySheet::FindTextureDimension(const PropertySheet* sheet, const GlobalShaderState& global, int32_t name)
{
    if (name != -1 && (uint32_t(name) & kRangeBits) == kRangeBits)
    {
        const TexEnv* env = BuiltinTexEnv(BuiltinIndex(name));
        return env != nullptr ? env->boundDimension : -1;
    }
    const PropertySheet* sheets[] = {sheet, global.properties};
    for (const PropertySheet* s : sheets)
    {
        if (s == nullptr)
            continue;
        auto found = s->m_TexEnvs.find(name);
        if (found != s->m_TexEnvs.end() && found->second.texEnv != nullptr)
            return found->second.texEnv->boundDimension;
    }
    return -1;
}
} // namespace Veltrace
