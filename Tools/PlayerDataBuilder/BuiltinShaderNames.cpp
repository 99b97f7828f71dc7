#include "Tools/PlayerDataBuilder/BuiltinShaderNames.h"
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"

namespace
{
struct NamedBuiltinShader
{
    // The built-in resource table's local identifier.
    int64_t localIdentifier;
    const char* shaderName;
};

// The blits' copy material is made from this name.
const NamedBuiltinShader kNamedBuiltinShaders[] = {
    {66, "Hidden/BlitCopy"},
};
} // namespace

BuiltinShaderNames::~BuiltinShaderNames()
{
    for (Object* standIn : m_StandIns)
        DestroySingleObject(standIn);
}

void BuiltinShaderNames::Add(ScriptMapper& mapper, ObjectFileWriter& writer)
{
    FileIdentifier resources;
    resources.pathName = kBuiltinResourcesReference;
    for (const NamedBuiltinShader& named : kNamedBuiltinShaders)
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
}
