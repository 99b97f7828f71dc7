#include "Tools/PlayerDataBuilder/BuiltinMaterialWriter.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"

namespace
{
constexpr int64_t kSpritesDefaultShaderIdentifier = 10753;
constexpr int64_t kSpritesDefaultMaterialIdentifier = 10754;
} // namespace

Shader* FindMappedShader(WriteReferenceMapping& mapping, const std::vector<Object*>& shaders, int64_t identifier)
{
    for (Object* object : shaders)
    {
        if (object == nullptr || object->GetClassID() != ClassID(Shader))
            continue;
        const LocalObjectReference location = mapping.InstanceIDToLocal(object->GetInstanceID());
        if (location.localSerializedFileIndex == 0 && location.localIdentifierInFile == identifier)
            return static_cast<Shader*>(object);
    }
    return nullptr;
}

bool AddBuiltinMaterials(SerializedFileWriter& writer, WriteReferenceMapping& mapping,
                         const std::vector<Object*>& shaders, uint32_t flags, std::string& error)
{
    Shader* shader = FindMappedShader(mapping, shaders, kSpritesDefaultShaderIdentifier);
    if (shader == nullptr)
    {
        error = "the built-in shader Sprites-Default.shader is missing";
        return false;
    }
    Object* produced = Object::Produce(ClassID(Material), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (produced == nullptr)
    {
        error = "the class Material cannot be produced";
        return false;
    }
    Material& material = static_cast<Material&>(*produced);
    material.SetName("Sprites-Default");
    // The builder keeps shaders as text, so the material cannot take the defaults from a parsed
    // form: it stores the values of the shader's properties block itself.
    material.SetShader(shader);
    OrvexPropertySheet& saved = material.GetWritableSavedProperties();
    saved.m_Colors[PropertyNameToIndex("_Color")] = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    saved.m_TexEnvs[PropertyNameToIndex("_MainTex")] = OrvexTexEnv();
    mapping.Map(material, 0, kSpritesDefaultMaterialIdentifier);
    const bool written = writer.AddObject(kSpritesDefaultMaterialIdentifier, material, flags);
    DestroySingleObject(&material);
    if (!written)
        error = "could not write the material Sprites-Default.mat";
    return written;
}
