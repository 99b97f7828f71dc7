#include "Tools/PlayerDataBuilder/MaterialAssetWriter.h"
#include <set>
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"

namespace
{
void AddMaterialWithDependencies(ObjectFileWriter& writer, Material& material)
{
    writer.Add(material);
    if (Shader* shader = material.GetShaderPPtr().Get())
        writer.Add(*shader);
    // A texture named by several properties is stored once.
    std::set<InstanceID> added;
    for (const auto& item : material.GetSavedProperties().m_TexEnvs)
    {
        Texture* texture = item.second.m_Texture.Get();
        if (texture != nullptr && added.insert(texture->GetInstanceID()).second)
            writer.Add(*texture);
    }
}
} // namespace

bool WriteMaterialAssetFile(const std::string& path, Material& material, std::string& error)
{
    ObjectFileWriter writer;
    AddMaterialWithDependencies(writer, material);
    return writer.WriteToFile(path, error);
}

bool WriteMaterialAssetBytes(Material& material, std::vector<uint8_t>& bytes, std::string& error)
{
    ObjectFileWriter writer;
    AddMaterialWithDependencies(writer, material);
    return writer.WriteToMemory(bytes, error);
}
