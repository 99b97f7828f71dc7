#include "tests/TestSupport/AssetBundleTestSupport.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/TestTempFolder.h"

using Orvex::GameObject;

namespace bundletest
{
namespace
{
// While a fixture is written, live objects map to the locations the test gives them.
class FixtureMapping : public PersistentManagerInterface
{
public:
    FixtureMapping() : m_Previous(GetPersistentManagerInterface()) { SetPersistentManagerInterface(this); }
    ~FixtureMapping() override { SetPersistentManagerInterface(m_Previous); }
    void Lock() override {}
    void Unlock() override {}
    void GetObjectsOfFile(const std::string&, dynamic_array<int64_t>&, dynamic_array<int>&) override {}
    InstanceID InstanceIDFromPathAndLocalID(const std::string&, int64_t) override { return 0; }
    Object* LoadObject(InstanceID) override { return nullptr; }
    Object* InstanceIDToObjectLocked(InstanceID instanceID) override
    {
        return Object::IDToPointer(instanceID);
    }
    bool IsObjectAvailable(InstanceID) override { return false; }
    LocalObjectReference InstanceIDToLocal(InstanceID instanceID) override
    {
        auto found = m_Locations.find(instanceID);
        return found != m_Locations.end() ? found->second : LocalObjectReference();
    }
    InstanceID LocalToInstanceID(const LocalObjectReference&) override { return 0; }
    void DetachObjectFromFile(InstanceID, bool) override {}
    void ReserveInstanceIDRange() override {}

    void Map(const Object& object, int32_t file, int64_t pathID)
    {
        LocalObjectReference local;
        local.localSerializedFileIndex = file;
        local.localIdentifierInFile = pathID;
        m_Locations[object.GetInstanceID()] = local;
    }

private:
    PersistentManagerInterface* m_Previous;
    std::map<InstanceID, LocalObjectReference> m_Locations;
};

template <class T> T& Produce(int classID = T::kClassID)
{
    return *static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default));
}

std::vector<int>& RecordingClassIDs()
{
    static std::vector<int> ids;
    return ids;
}

template <class T> void RegisterWithBases()
{
    std::vector<const RegisteredClassRow*> bases;
    const RegisteredClassRow* own = FindRegisteredClassRow(T::kClassID);
    for (const RegisteredClassRow* row = FindRegisteredClassRow(own->baseClassID); row != nullptr;
         row = FindRegisteredClassRow(row->baseClassID))
        bases.push_back(row);
    for (auto it = bases.rbegin(); it != bases.rend(); ++it)
    {
        if (Object::ClassIDToRTTI((*it)->classID) == nullptr)
            Object::RegisterClass((*it)->classID, (*it)->baseClassID, (*it)->className, sizeof(Object),
                                  nullptr, (*it)->isAbstract);
    }
    if (Object::ClassIDToRTTI(T::kClassID) != nullptr)
        return;
    Object::RegisterClass(T::kClassID, own->baseClassID, own->className, sizeof(T), &ConstructObject<T>, false);
    RecordingClassIDs().push_back(T::kClassID);
    // The recording class stores what a named object stores, not what a registered base
    // of the table's class (a text asset for the script class) would.
    for (int pass = 0; pass < kTransferPassCount; ++pass)
        if (GetOwnClassTransferFunction(T::kClassID, pass) == nullptr)
            SetClassTransferFunction(T::kClassID, pass, FindClassTransferFunction(ClassID(NamedObject), pass));
}
} // namespace

std::vector<std::string>& ReadLog()
{
    static std::vector<std::string> log;
    return log;
}

bool IsRecordingClass(int classID)
{
    const std::vector<int>& ids = RecordingClassIDs();
    return std::find(ids.begin(), ids.end(), classID) != ids.end();
}

void RegisterBundleTestClasses()
{
    Object::InitializeAllClasses();
    RegisterWithBases<TestMaterial>();
    RegisterWithBases<TestMesh>();
    RegisterWithBases<TestScript>();
    Object::InitializeAllClasses();
}

std::vector<uint8_t> WriteBundleFile(const BundleFile& description)
{
    RegisterBundleTestClasses();
    std::map<int64_t, Object*> own;
    std::vector<Object*> created;
    std::vector<GameObject*> gameObjects;
    std::map<std::pair<int32_t, int64_t>, Object*> placeholders;
    std::vector<uint8_t> bytes;
    {
        FixtureMapping mapping;
        SerializedFileWriter writer(15);
        for (const std::string& external : description.externals)
        {
            FileIdentifier identifier;
            identifier.pathName = external;
            writer.AddExternal(identifier);
        }
        for (const Asset& asset : description.assets)
        {
            if (asset.classID == ClassID(GameObject))
            {
                GameObject& gameObject =
                    CreateGameObjectWithComponents(asset.name.c_str(), "Transform", nullptr);
                gameObjects.push_back(&gameObject);
                own[asset.pathID] = &gameObject;
                own[asset.transformPathID] = gameObject.GetTransformPtr();
                mapping.Map(gameObject, 0, asset.pathID);
                mapping.Map(*gameObject.GetTransformPtr(), 0, asset.transformPathID);
                continue;
            }
            Object* object = Object::Produce(asset.classID, 0, kMemBaseObject, ObjectCreationMode::Default);
            EXPECT_NE(object, nullptr) << asset.classID;
            if (object == nullptr)
                continue;
            object->SetName(asset.name.c_str());
            created.push_back(object);
            own[asset.pathID] = object;
            mapping.Map(*object, 0, asset.pathID);
        }
        AssetBundle* bundle = nullptr;
        if (description.withBundle)
        {
            bundle = &Produce<AssetBundle>();
            created.push_back(bundle);
            mapping.Map(*bundle, 0, description.bundlePathID);
        }

        // A reference to an object the file does not hold: a placeholder mapped to its place.
        auto idOf = [&](const Ref& ref) -> InstanceID
        {
            if (ref.file == 0 && ref.pathID == 0)
                return 0;
            if (ref.file == 0)
            {
                auto found = own.find(ref.pathID);
                if (found != own.end())
                    return found->second->GetInstanceID();
            }
            Object*& placeholder = placeholders[{ref.file, ref.pathID}];
            if (placeholder == nullptr)
            {
                // Taken as an object only: the suite may have the engine's own mesh class registered.
                placeholder = &Produce<Object>(TestMesh::kClassID);
                mapping.Map(*placeholder, ref.file, ref.pathID);
            }
            return placeholder->GetInstanceID();
        };

        if (bundle != nullptr)
        {
            bundle->SetName(description.bundleName.c_str());
            bundle->SetAssetBundleName(description.bundleName.c_str());
            bundle->SetDependencies(description.dependencies);
            bundle->SetIsStreamedSceneAssetBundle(description.streamedScenes);
            for (const Ref& ref : description.preloadTable)
                bundle->GetPreloadTable().push_back(PPtr<Object>(idOf(ref)));
            for (const Entry& entry : description.container)
            {
                AssetInfo info;
                info.preloadIndex = entry.preloadIndex;
                info.preloadSize = entry.preloadSize;
                info.asset = PPtr<Object>(idOf(entry.asset));
                bundle->AddContainerEntry(entry.key, info);
            }
            bundle->GetMainAsset().asset = PPtr<Object>(idOf(description.mainAsset));
            EXPECT_TRUE(writer.AddObject(description.bundlePathID, *bundle, 0x1));
        }
        for (const auto& [pathID, object] : own)
            EXPECT_TRUE(writer.AddObject(pathID, *object, 0x1)) << pathID;
        bytes = writer.Write();
    }
    for (GameObject* gameObject : gameObjects)
        DestroyGameObjectHierarchy(*gameObject);
    for (Object* object : created)
        DestroySingleObject(object);
    for (auto& [where, placeholder] : placeholders)
        DestroySingleObject(placeholder);
    return bytes;
}

BundleFile SharedBundle()
{
    BundleFile file;
    file.bundleName = "shared";
    file.assets = {{2, ClassID(Material), "Skin"}, {3, ClassID(Mesh), "SkinMesh"}};
    file.preloadTable = {{0, 2}, {0, 3}};
    file.container = {{"assets/shared/skin.mat", 0, 2, {0, 2}}};
    file.mainAsset = {0, 2};
    return file;
}

BundleFile MainBundle()
{
    BundleFile file;
    file.bundleName = "main";
    file.dependencies = {"shared"};
    file.externals = {"CAB-shared"};
    file.assets = {{2, ClassID(GameObject), "Player", 3},
                   {4, ClassID(MonoScript), "PlayerScript"},
                   {5, ClassID(Mesh), "Ball"},
                   {6, ClassID(Mesh), "Boots"},
                   {7, ClassID(Material), "BallSkin"},
                   {8, ClassID(Mesh), "Stitches"}};
    file.preloadTable = {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {0, 6}, {0, 5}, {0, 4}, {0, 7}, {0, 8}};
    file.container = {{"assets/prefabs/player.prefab", 0, 5, {0, 2}},
                      {"assets/meshes/ball.fbx", 5, 1, {0, 5}},
                      {"assets/meshes/ball.mat", 6, 3, {0, 7}}};
    file.mainAsset = {0, 2};
    return file;
}

std::string TempPath(const std::string& name)
{
    return TestTempFolder("asset_bundles") + "/" + name;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

void DestroyObjectsOfFile(const std::string& fileName)
{
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    dynamic_array<int64_t> pathIDs;
    manager->GetAllFileIDs(fileName, pathIDs);
    std::vector<InstanceID> ids;
    for (int64_t pathID : pathIDs)
        ids.push_back(manager->InstanceIDFromPathAndLocalID(fileName, pathID));
    for (int pass = 0; pass < 2; ++pass)
    {
        for (InstanceID id : ids)
        {
            Object* object = Object::IDToPointer(id);
            if (object == nullptr || (pass == 0 && !object->IsDerivedFrom(ClassID(GameObject))))
                continue;
            if (object->IsDerivedFrom(ClassID(AssetBundle)))
                DestroySingleObject(object);
            else
                DestroyObjectImmediate(object, true);
        }
    }
}
} // namespace bundletest
