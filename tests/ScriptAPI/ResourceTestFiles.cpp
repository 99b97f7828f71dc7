#include "ResourceTestFiles.h"
#include <filesystem>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"

namespace resourceapitest
{
std::vector<uint8_t> WriteTextAssetFile(const std::vector<TextAssetSource>& assets)
{
    SerializedFileWriter writer;
    int64_t pathID = 1;
    for (const TextAssetSource& source : assets)
    {
        Object* produced = Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default);
        TextAsset& asset = *static_cast<TextAsset*>(produced);
        asset.SetName(source.name.c_str());
        asset.SetScriptText(source.data);
        writer.AddObject(pathID++, asset);
        DestroySingleObject(&asset);
    }
    return writer.Write();
}

InstalledResources::InstalledResources()
{
    bundletest::RegisterBundleTestClasses();
    CreatePersistentManager();
    m_PreviousTable = OptionalManagerByIndex(kResourceManager);
    m_Table = static_cast<ResourceManager*>(
        Object::Produce(ClassID(ResourceManager), 0, kMemBaseObject, ObjectCreationMode::Default));
    SetManagerByIndex(kResourceManager, m_Table);
}

InstalledResources::~InstalledResources()
{
    SetManagerByIndex(kResourceManager, m_PreviousTable);
    DestroySingleObject(m_Table);
    for (const std::string& file : m_Files)
        bundletest::DestroyObjectsOfFile(file);
    DestroyPersistentManager();
}

std::string InstalledResources::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string folder = bundletest::TempPath("resources");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    bundletest::WriteFileBytes(path, bytes);
    m_Files.push_back(path);
    return path;
}

InstanceID InstalledResources::IDOf(const std::string& path, int64_t pathID)
{
    return GetPersistentManager()->InstanceIDFromPathAndLocalID(path, pathID);
}

void InstalledResources::Add(const std::string& key, InstanceID object)
{
    m_Table->AddResource(key, PPtr<Object>(object));
}

void InstalledResources::SetDependencies(InstanceID object, const std::vector<InstanceID>& dependencies)
{
    std::vector<PPtr<Object>> references;
    for (InstanceID id : dependencies)
        references.push_back(PPtr<Object>(id));
    m_Table->SetDependencies(PPtr<Object>(object), references.data(), references.size());
}
} // namespace resourceapitest
