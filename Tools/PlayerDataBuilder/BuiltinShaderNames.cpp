#include "Tools/PlayerDataBuilder/BuiltinShaderNames.h"
#include <fstream>
#include <iterator>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"

BuiltinShaderNames::~BuiltinShaderNames()
{
    for (Object* standIn : m_StandIns)
        DestroySingleObject(standIn);
}

namespace
{
// Shaders the engine finds by name that have no place in the built-in resources: they are
// stored in the main data itself.
struct IncludedShader
{
    const char* fileName;
    const char* shaderName;
};

const IncludedShader kIncludedShaders[] = {
    {"GIDebug-TextureUV.shader", "Hidden/GIDebug/TextureUV"},
    {"GIDebug-UV1sAsPositions.shader", "Hidden/GIDebug/UV1sAsPositions"},
    {"Unlit-Color.shader", "Unlit/Color"},
    {"CubeCopy.shader", "Hidden/CubeCopy"},
    {"CubeBlur.shader", "Hidden/CubeBlur"},
    {"CubeBlend.shader", "Hidden/CubeBlend"},
    // The game's image effects.
    {"FourTapBlur.shader", "Hidden/FourTapBlur"},
    {"SeparableBlur.shader", "Hidden/SeparableBlur"},
    {"VintageRamp.shader", "Hidden/VintageRamp"},
};
} // namespace

bool BuiltinShaderNames::Add(ScriptMapper& mapper, ObjectFileWriter& writer, std::string& error)
{
    FileIdentifier resources;
    resources.pathName = kBuiltinResourcesReference;
    // Every built-in shader: the blits' copy material and Shader.Find find them by name.
    for (const BuiltinShaderName& named : GetBuiltinShaderNames())
    {
        // A live shader that only gives the reference an identity: the player loads the real one.
        Object* standIn = Object::Produce(ClassID(Shader), 0, kMemBaseObject, ObjectCreationMode::Default);
        if (standIn == nullptr)
            continue;
        m_StandIns.push_back(standIn);
        standIn->Reset();
        writer.AddExternalObject(*standIn, resources, named.localIdentifier);
        mapper.AddShader(static_cast<Shader*>(standIn), named.shaderName);
    }
    for (const IncludedShader& included : kIncludedShaders)
    {
        const std::string path = GetBuiltinShaderSourceFolder() + "/" + included.fileName;
        std::ifstream stream(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        if (!stream || text.empty())
        {
            error = "cannot read " + path;
            return false;
        }
        Object* produced = Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default);
        if (produced == nullptr)
        {
            error = "the class Shader cannot be produced";
            return false;
        }
        m_StandIns.push_back(produced);
        Shader& shader = static_cast<Shader&>(*produced);
        shader.Reset();
        shader.SetScriptText(text);
        shader.SetName(included.shaderName);
        writer.Add(shader);
        mapper.AddShader(&shader, included.shaderName);
    }
    return true;
}
