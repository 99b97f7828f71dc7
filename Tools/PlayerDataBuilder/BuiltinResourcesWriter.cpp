#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinFontWriter.h"
#include "Tools/PlayerDataBuilder/BuiltinMaterialWriter.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/BuiltinSkinWriter.h"
#include "Tools/PlayerDataBuilder/LightVolumeMeshes.h"
#include "Tools/PlayerDataBuilder/BuiltinSoftTexture.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"

const char* const kBuiltinResourcesFileName = "orvex default resources";
const char* const kBuiltinResourcesReference = "library/orvex default resources";

namespace
{
// References are written as file references.
constexpr uint32_t kFileReferenceFlags = 0x1;

struct BuiltinShaderSource
{
    // The built-in resource table's local identifier and file name of the shader.
    int64_t localIdentifier;
    const char* fileName;
    // The shader's name in its source.
    const char* shaderName;
};

const BuiltinShaderSource kBuiltinShaders[] = {
    {17, "Internal-ErrorShader.shader", "Hidden/InternalErrorShader"},
    {62, "Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture"},
    {64, "Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows"},
    {65, "Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals"},
    {68, "Internal-Clear.shader", "Hidden/Internal-Clear"},
    {66, "Internal-BlitCopy.shader", "Hidden/BlitCopy"},
    {10753, "Sprites-Default.shader", "Sprites/Default"},
    {9002, "Internal-GUITexture.shader", "Hidden/Internal-GUITexture"},
    {9000, "Internal-GUITextureClip.shader", "Hidden/Internal-GUITextureClip"},
    {9001, "Internal-GUITextureClipText.shader", "Hidden/Internal-GUITextureClipText"},
    {102, "Internal-Flare.shader", "Hidden/Internal-Flare"},
    {105, "Internal-Halo.shader", "Hidden/Internal-Halo"},
    {10101, "Font.shader", "GUI/Text Shader"},
    {63, "Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting"},
    {67, "Internal-DeferredShading.shader", "Hidden/Internal-DeferredShading"},
    // Ours, for materials of the sources that show a render texture (the menu's social cube);
    // no other built-in resource takes the identifier.
    {10770, "Unlit-Texture.shader", "Unlit/Texture"},
    // Ours, for the particles and trails whose tint scripts fade; the next free identifier.
    {10771, "Particles-AlphaBlended.shader", "Particles/Alpha Blended"},
    // Ours too, for the HUD's radial bars, whose fill scrolls the texture.
    {10772, "Unlit-ScrolledTexture.shader", "Unlit/ScrolledTexture"},
};

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return false;
    text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = "cannot create " + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        error = "cannot write " + path;
        std::remove(path.c_str());
        return false;
    }
    return true;
}
} // namespace

std::vector<BuiltinShaderName> GetBuiltinShaderNames()
{
    std::vector<BuiltinShaderName> names;
    for (const BuiltinShaderSource& source : kBuiltinShaders)
        names.push_back({source.localIdentifier, source.shaderName});
    return names;
}

std::string GetBuiltinShaderSourceFolder()
{
    return ORVEX_BUILTIN_SHADER_SOURCES;
}

bool WriteBuiltinResources(const std::string& folder, std::string& error)
{
    std::vector<Object*> shaders;
    auto destroy = [&shaders] {
        for (Object* shader : shaders)
            DestroySingleObject(shader);
    };
    SerializedFileWriter writer;
    {
        WriteReferenceMapping mapping;
        for (const BuiltinShaderSource& source : kBuiltinShaders)
        {
            const std::string path = GetBuiltinShaderSourceFolder() + "/" + source.fileName;
            std::string text;
            if (!ReadText(path, text))
            {
                error = "cannot read " + path;
                destroy();
                return false;
            }
            Object* produced = Object::Produce(ClassID(Shader), 0, kMemBaseObject, ObjectCreationMode::Default);
            if (produced == nullptr)
            {
                error = "the class Shader cannot be produced";
                destroy();
                return false;
            }
            shaders.push_back(produced);
            Shader& shader = static_cast<Shader&>(*produced);
            shader.Reset();
            shader.SetName(source.shaderName);
            // Stored as text only: the builder has no device to build it for.
            shader.TextAsset::SetScriptText(text);
            mapping.Map(shader, 0, source.localIdentifier);
        }
        for (size_t i = 0; i < shaders.size(); ++i)
        {
            if (!writer.AddObject(kBuiltinShaders[i].localIdentifier, *shaders[i], kFileReferenceFlags))
            {
                error = std::string("could not write the shader ") + kBuiltinShaders[i].fileName;
                destroy();
                return false;
            }
        }
        if (!AddBuiltinMaterials(writer, mapping, shaders, kFileReferenceFlags, error))
            return destroy(), false;
        if (!AddBuiltinFont(writer, mapping, shaders, kFileReferenceFlags, error))
            return destroy(), false;
        if (!AddBuiltinSkin(writer, mapping, kFileReferenceFlags, error))
            return destroy(), false;
    }
    if (!AddBuiltinMeshes(writer, shaders, error))
        return destroy(), false;
    if (!AddLightVolumeMeshes(writer, shaders, error))
        return destroy(), false;
    if (!AddBuiltinSoftTexture(writer, shaders, error))
        return destroy(), false;
    destroy();
    return WriteBytes(folder + "/" + kBuiltinResourcesFileName, writer.Write(), error);
}
