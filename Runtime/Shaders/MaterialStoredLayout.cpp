// The stored form of a material (class version 6): the shader, the keyword text, the
// lightmap flags, the custom queue, the tags as strings and the saved properties
// (version 2). Saved maps are written sorted by name text, so equal materials give equal
// bytes whatever the order their names were interned in.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

namespace
{
// Marks the nodes of small value records (vectors, colours).
constexpr uint32_t kVectorNodeFlag = 0x200000;

// A property name as stored: its text. A layout-tolerant read may find no "name".
struct StoredPropertyName
{
    std::string name;
    bool present = true;

    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        present = transfer.DidReadLastField();
    }
};

struct StoredTexEnv
{
    PPtr<Texture> m_Texture;
    Vector2f m_Scale = Vector2f(1.0f, 1.0f);
    Vector2f m_Offset = Vector2f(0.0f, 0.0f);
    // What a layout-tolerant read found; a missing field comes from the previous element.
    bool hasTexture = true;
    bool hasScale = true;
    bool hasOffset = true;

    static const char* GetTypeString() { return "OrvexTexEnv"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        hasTexture = transfer.DidReadLastField();
        transfer.Transfer(m_Scale, "m_Scale", kVectorNodeFlag);
        hasScale = transfer.DidReadLastField();
        transfer.Transfer(m_Offset, "m_Offset", kVectorNodeFlag);
        hasOffset = transfer.DidReadLastField();
    }
};

struct StoredColor
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

// A map element; the value's node may carry meta flags of its own.
template <class Value, uint32_t kValueFlags = 0> struct StoredPair
{
    StoredPropertyName first;
    Value second;

    StoredPair() = default;
    StoredPair(StoredPropertyName key, Value value) : first(std::move(key)), second(std::move(value)) {}
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second", kValueFlags);
    }
};

template <class Value, uint32_t kValueFlags = 0> using StoredMap = std::vector<StoredPair<Value, kValueFlags>>;

struct StoredPropertySheet
{
    StoredMap<StoredTexEnv> texEnvs;
    StoredMap<float> floats;
    StoredMap<StoredColor, kVectorNodeFlag> colors;

    static const char* GetTypeString() { return "OrvexPropertySheet"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.TransferWithTypeString(texEnvs, "m_TexEnvs", "map");
        transfer.TransferWithTypeString(floats, "m_Floats", "map");
        transfer.TransferWithTypeString(colors, "m_Colors", "map");
    }
};

// The elements of a saved map as stored, sorted by name text (strcmp order).
template <class Value, class Stored, uint32_t kFlags = 0, class Convert>
StoredMap<Stored, kFlags> ToStored(const std::map<int32_t, Value>& source, Convert convert)
{
    StoredMap<Stored, kFlags> stored;
    stored.reserve(source.size());
    for (const auto& item : source)
    {
        FastPropertyName name;
        name.index = item.first;
        StoredPropertyName key;
        key.name = name.GetName();
        stored.emplace_back(std::move(key), convert(item.second));
    }
    std::stable_sort(stored.begin(), stored.end(), [](const auto& x, const auto& y) {
        return std::strcmp(x.first.name.c_str(), y.first.name.c_str()) < 0;
    });
    return stored;
}

// Fills the map from stored elements: names are interned, the first of a name wins.
template <class Value, class Stored, uint32_t kFlags, class Convert>
void FromStored(const StoredMap<Stored, kFlags>& stored, std::map<int32_t, Value>& target, Convert convert)
{
    target.clear();
    for (const auto& item : stored)
    {
        if (!item.first.present)
            continue;
        const int32_t index = PropertyNameToIndex(item.first.name.c_str());
        if (index == -1)
            continue;
        target.emplace(index, convert(item.second));
    }
}

StoredColor ToStoredColor(const ColorRGBAf& c)
{
    StoredColor stored;
    stored.r = c.r;
    stored.g = c.g;
    stored.b = c.b;
    stored.a = c.a;
    return stored;
}

StoredTexEnv ToStoredTexEnv(const OrvexTexEnv& env)
{
    StoredTexEnv stored;
    stored.m_Texture = env.m_Texture;
    stored.m_Scale = env.m_Scale;
    stored.m_Offset = env.m_Offset;
    return stored;
}

OrvexTexEnv FromStoredTexEnv(const StoredTexEnv& stored)
{
    OrvexTexEnv env;
    env.m_Texture = stored.m_Texture;
    env.m_Scale = stored.m_Scale;
    env.m_Offset = stored.m_Offset;
    return env;
}

// A layout-tolerant read leaves a missing texture-environment field as the previous
// element had it; the first element starts from the defaults.
void InheritMissingTexEnvFields(StoredMap<StoredTexEnv>& texEnvs)
{
    StoredTexEnv previous;
    for (auto& item : texEnvs)
    {
        StoredTexEnv& env = item.second;
        if (!env.hasTexture)
            env.m_Texture = previous.m_Texture;
        if (!env.hasScale)
            env.m_Scale = previous.m_Scale;
        if (!env.hasOffset)
            env.m_Offset = previous.m_Offset;
        previous = env;
    }
}
} // namespace

// Reaches the material's fields for the passes.
struct MaterialStoredLayout
{
    template <class TransferFunction> static void Transfer(Material& material, TransferFunction& transfer);
    template <class TransferFunction> static void TransferTags(Material& material, TransferFunction& transfer);
    template <class TransferFunction> static void TransferSavedProperties(Material& material,
                                                                         TransferFunction& transfer);
};

template <class TransferFunction>
void MaterialStoredLayout::TransferTags(Material& material, TransferFunction& transfer)
{
    // Ordered byte-wise; the first stored pair of a tag name wins.
    std::map<std::string, std::string> tags;
    if (!transfer.IsReading())
        for (const auto& item : material.m_TagMap)
            tags.emplace(GetShaderTagName(item.first), GetShaderTagName(item.second));
    std::vector<std::pair<std::string, std::string>> stored(tags.begin(), tags.end());
    transfer.TransferWithTypeString(stored, "stringTagMap", "map");
    if (!transfer.IsReading())
        return;
    // Also when a layout-tolerant read finds no tags: the material then has none.
    tags.clear();
    if (transfer.DidReadLastField())
        for (auto& pair : stored)
            tags.emplace(std::move(pair.first), std::move(pair.second));
    material.m_TagMap.clear();
    for (const auto& item : tags)
    {
        const int name = GetShaderTagID(item.first.c_str());
        const int value = GetShaderTagID(item.second.c_str());
        if (name != -1 && value != -1)
            material.m_TagMap[name] = value;
    }
}

template <class TransferFunction>
void MaterialStoredLayout::TransferSavedProperties(Material& material, TransferFunction& transfer)
{
    OrvexPropertySheet& saved = material.m_SavedProperties;
    StoredPropertySheet stored;
    if (!transfer.IsReading())
    {
        stored.texEnvs = ToStored<OrvexTexEnv, StoredTexEnv>(saved.m_TexEnvs, ToStoredTexEnv);
        stored.floats = ToStored<float, float>(saved.m_Floats, [](float v) { return v; });
        stored.colors = ToStored<ColorRGBAf, StoredColor, kVectorNodeFlag>(saved.m_Colors, ToStoredColor);
    }
    transfer.Transfer(stored, "m_SavedProperties");
    if (!transfer.IsReading() || !transfer.DidReadLastField())
        return;
    if constexpr (std::is_same_v<TransferFunction, TolerantReadTransfer>)
        InheritMissingTexEnvFields(stored.texEnvs);
    FromStored(stored.texEnvs, saved.m_TexEnvs, FromStoredTexEnv);
    FromStored(stored.floats, saved.m_Floats, [](float v) { return v; });
    FromStored(stored.colors, saved.m_Colors,
               [](const StoredColor& c) { return ColorRGBAf(c.r, c.g, c.b, c.a); });
}

template <class TransferFunction>
void MaterialStoredLayout::Transfer(Material& material, TransferFunction& transfer)
{
    transfer.SetVersion(6);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        // Only references: the shader, then every saved texture.
        material.Super::Transfer(transfer);
        transfer.Transfer(material.m_Shader, "m_Shader");
        for (auto& item : material.m_SavedProperties.m_TexEnvs)
            transfer.Transfer(item.second.m_Texture, "m_Texture");
        return;
    }
    else
    {
        if constexpr (std::is_same_v<TransferFunction, StreamWriteTransfer>)
        {
            // A material written without a sheet still carries every property of its shader.
            Shader* shader = material.m_Shader.Get();
            if (material.m_PropertySheet == nullptr && shader != nullptr && shader->GetParsedForm() != nullptr)
                material.AddShaderDefaults();
        }
        material.Super::Transfer(transfer);
        transfer.Transfer(material.m_Shader, "m_Shader");
        transfer.Transfer(material.m_ShaderKeywords, "m_ShaderKeywords");
        transfer.Transfer(material.m_LightmapFlags, "m_LightmapFlags");
        transfer.Transfer(material.m_CustomRenderQueue, "m_CustomRenderQueue");
        TransferTags(material, transfer);
        TransferSavedProperties(material, transfer);
    }
}

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    // Reads and reference remaps replace saved entries and the shader.
    m_PropertySlots.Forget();
    MaterialStoredLayout::Transfer(*this, transfer);
}

template void Material::Transfer(StreamWriteTransfer&);
template void Material::Transfer(StreamReadTransfer&);
template void Material::Transfer(PPtrRemapTransfer&);
template void Material::Transfer(TypeTreeBuildTransfer&);
template void Material::Transfer(SwappedStreamReadTransfer&);
template void Material::Transfer(TolerantReadTransfer&);
