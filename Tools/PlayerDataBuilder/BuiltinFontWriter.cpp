#include "Tools/PlayerDataBuilder/BuiltinFontWriter.h"
#include <fstream>
#include <iterator>
#include "Platform/Host/FontLookup.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Tools/PlayerDataBuilder/BuiltinMaterialWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

using TextRenderingPrivate::Font;

namespace
{
constexpr int kFontTextureSide = 256;
constexpr int kBuiltinFontSize = 16;
} // namespace

bool AddBuiltinFont(SerializedFileWriter& writer, WriteReferenceMapping& mapping, std::vector<Object*>& made,
                    uint32_t flags, std::string& error)
{
    if (Object::ClassIDToRTTI(ClassID(Font)) == nullptr)
        return true;
    const std::string path = FindBuiltinFontFile("Arial.ttf");
    std::ifstream file(path, std::ios::binary);
    if (path.empty() || !file)
    {
        error = "the font behind Arial.ttf (DejaVu Sans) is not installed";
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Shader* shader = FindMappedShader(mapping, made, kBuiltinFontShaderIdentifier);
    if (shader == nullptr || bytes.empty())
    {
        error = shader == nullptr ? "the built-in shader Font.shader is missing" : "cannot read " + path;
        return false;
    }

    const std::vector<uint8_t> clear(size_t(kFontTextureSide) * kFontTextureSide, 0);
    Texture2D* texture = CreateTexture2DAsset("Font Texture", kFontTextureSide, kFontTextureSide, kTexFormatAlpha8,
                                              clear.data(), false);
    Object* producedMaterial = Object::Produce(ClassID(Material), 0, kMemBaseObject, ObjectCreationMode::Default);
    Object* producedFont = Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default);
    for (Object* object : {static_cast<Object*>(texture), producedMaterial, producedFont})
    {
        if (object != nullptr)
            made.push_back(object);
    }
    if (texture == nullptr || producedMaterial == nullptr || producedFont == nullptr)
    {
        error = "the built-in font Arial.ttf cannot be made";
        return false;
    }
    mapping.Map(*texture, 0, kBuiltinFontTextureIdentifier);
    mapping.Map(*producedMaterial, 0, kBuiltinFontMaterialIdentifier);
    mapping.Map(*producedFont, 0, kBuiltinFontIdentifier);

    Material& material = static_cast<Material&>(*producedMaterial);
    material.SetName("Font Material");
    material.SetShader(shader);
    OrvexPropertySheet& saved = material.GetWritableSavedProperties();
    saved.m_Colors[PropertyNameToIndex("_Color")] = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    OrvexTexEnv fontTexture;
    fontTexture.m_Texture = PPtr<Texture>(texture);
    saved.m_TexEnvs[PropertyNameToIndex("_MainTex")] = fontTexture;

    Font& font = static_cast<Font&>(*producedFont);
    font.Reset();
    font.SetName("Arial");
    font.SetConvertCase(kDynamicFontConvertCase);
    font.SetFontSize(kBuiltinFontSize);
    font.SetAscent(0.0f);
    font.GetFontData().resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), font.GetFontData().begin());
    font.GetFontNames().assign(1, "Arial");
    font.SetTexture(PPtr<Texture>(texture));
    font.SetMaterial(PPtr<Material>(&material));

    const bool written = writer.AddObject(kBuiltinFontTextureIdentifier, *texture, flags) &&
                         writer.AddObject(kBuiltinFontMaterialIdentifier, material, flags) &&
                         writer.AddObject(kBuiltinFontIdentifier, font, flags);
    if (!written)
        error = "could not write the built-in font Arial.ttf";
    return written;
}
