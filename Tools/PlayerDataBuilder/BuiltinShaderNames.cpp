#include "Tools/PlayerDataBuilder/BuiltinShaderNames.h"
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

void BuiltinShaderNames::Add(ScriptMapper& mapper, ObjectFileWriter& writer)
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
}
