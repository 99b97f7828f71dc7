#include "Runtime/Serialize/AssetBundleLoading.h"
#include <cstdint>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleManager.h"
#include "Runtime/Serialize/AssetBundleMessages.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"

namespace
{
// A serialized bundle file is opened as the files of web streams are.
constexpr uint32_t kBundleFileOptions = 0x100;
constexpr size_t kBundleFileEnd = ~size_t(0);

void ReportError(const char* format, const std::string& first, const std::string& second = std::string())
{
    std::string message;
    FormatString(message, format, first.c_str(), second.c_str());
    ErrorString(message.c_str());
}

PersistentManager* RequirePersistentManager(const std::string& source)
{
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        ReportError(kAssetBundleDownloadFailedFormat, source, "no persistent manager is running");
    return manager;
}

// The AssetBundle object of the first file that stores one.
AssetBundle* FindBundleObject(PersistentManager& manager, const std::vector<std::string>& files)
{
    for (const std::string& file : files)
    {
        dynamic_array<int64_t> pathIDs(kMemTempAlloc);
        dynamic_array<int> classIDs(kMemTempAlloc);
        manager.GetObjectsOfFile(file, pathIDs, classIDs);
        for (size_t i = 0; i < pathIDs.size(); ++i)
        {
            if (classIDs[i] != ClassID(AssetBundle))
                continue;
            Object* object = PPtrToObject(manager.InstanceIDFromPathAndLocalID(file, pathIDs[i]));
            if (object != nullptr && object->IsDerivedFrom(ClassID(AssetBundle)))
                return static_cast<AssetBundle*>(object);
        }
    }
    return nullptr;
}

void RegisterLoadedBundle(AssetBundle& bundle, const std::string& source)
{
    AssetBundleManager& manager = GetAssetBundleManager();
    const char* name = bundle.GetAssetBundleName();
    if (name != nullptr && name[0] != '\0' && !manager.RegisterBundle(bundle))
    {
        std::string message;
        FormatString(message, kAssetBundleNameInUseFormat, source.c_str(), name);
        WarningString(message.c_str());
    }
    if (!bundle.IsStreamedSceneAssetBundle())
        return;
    for (const AssetBundle::ContainerEntry& entry : bundle.GetContainer())
        manager.RegisterScene(PathStripExtension(PathLastComponent(entry.first)), bundle);
}

void DestroyLiveObjectsOfFiles(PersistentManager& manager, const std::vector<std::string>& files,
                               const AssetBundle& bundle)
{
    std::vector<InstanceID> live;
    for (const std::string& file : files)
    {
        dynamic_array<int64_t> pathIDs(kMemTempAlloc);
        manager.GetAllFileIDs(file, pathIDs);
        for (int64_t pathID : pathIDs)
        {
            const InstanceID instanceID = manager.InstanceIDFromPathAndLocalID(file, pathID);
            if (instanceID != bundle.GetInstanceID() && Object::IDToPointer(instanceID) != nullptr)
                live.push_back(instanceID);
        }
    }
    // Game objects first: they take their components and children with them.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (InstanceID instanceID : live)
        {
            Object* object = Object::IDToPointer(instanceID);
            if (object == nullptr || object->IsDerivedFrom(ClassID(AssetBundle)))
                continue;
            if (pass == 0 && !object->IsDerivedFrom(ClassID(GameObject)))
                continue;
            DestroyObjectImmediate(object, true);
        }
    }
}
} // namespace

std::vector<std::string> GetAssetBundleFileNames(const AssetBundle& bundle)
{
    if (WebStream* stream = bundle.GetWebStream())
        return stream->GetRegisteredFileNames();
    if (!bundle.GetSourceFilePath().empty())
        return {PathLastComponent(bundle.GetSourceFilePath())};
    return {};
}

AssetBundle* LoadAssetBundleFromWebStream(WebStream& stream, const std::string& sourceName)
{
    PersistentManager* manager = RequirePersistentManager(sourceName);
    if (manager == nullptr)
        return nullptr;
    if (stream.HasCacheName())
    {
        ReportError(kAssetBundleFromCacheFormat, sourceName);
        return nullptr;
    }
    AssetBundle* bundle = FindBundleObject(*manager, stream.GetRegisteredFileNames());
    if (bundle == nullptr)
    {
        const std::vector<std::string> elsewhere = stream.GetFilesLoadedElsewhere();
        if (!elsewhere.empty())
            ReportError(kAssetBundleFilesInUseFormat, sourceName, elsewhere.front());
        else
            ReportError(kAssetBundleNoBundleObjectFormat, sourceName);
        return nullptr;
    }
    if (bundle->GetWebStream() == &stream)
        return bundle;
    bundle->SetWebStream(&stream);
    RegisterLoadedBundle(*bundle, sourceName);
    return bundle;
}

AssetBundle* LoadAssetBundleFromFile(const std::string& path)
{
    PersistentManager* manager = RequirePersistentManager(path);
    if (manager == nullptr)
        return nullptr;
    if (!IsFileCreated(path.c_str()))
    {
        ReportError(kAssetBundleFileMissingFormat, path);
        return nullptr;
    }
    const uint64_t length = GetFileLength(path.c_str());
    if (length > UINT32_MAX)
    {
        ReportError(kAssetBundleFileUnreadableFormat, path, "it is larger than 4 GiB");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (length != 0 && !ReadFromFile(path.c_str(), bytes.data(), 0, uint32_t(length)))
    {
        ReportError(kAssetBundleFileMissingFormat, path);
        return nullptr;
    }

    WebStreamHeader header;
    if (ParseWebStreamHeader(header, bytes.data(), bytes.data() + bytes.size()) == kWebStreamParseComplete)
    {
        // A container: decoded into memory right now, its files registered as a download's.
        WebStream* stream = CreateWebStream(nullptr, nullptr, 0, nullptr);
        stream->SetRegisterFiles(true);
        stream->Retain();
        FeedWebStream(*stream, bytes.data(), uint32_t(bytes.size()), true);
        WaitForWebStream(*stream);
        AssetBundle* bundle = nullptr;
        if (stream->IsFailed())
            ReportError(kAssetBundleFileUnreadableFormat, path, stream->GetErrorText());
        else
            bundle = LoadAssetBundleFromWebStream(*stream, path);
        // The bundle holds its own reference; without one the stream and its files go.
        stream->Release();
        return bundle;
    }

    // A serialized file, under its file name as the files of containers are.
    const std::string name = PathLastComponent(path);
    if (manager->IsStreamLoaded(name))
    {
        ReportError(kAssetBundleFilesInUseFormat, path, name);
        return nullptr;
    }
    if (!manager->LoadStreamFromContainer(name, path, kBundleFileOptions, 0, kBundleFileEnd))
    {
        ReportError(kAssetBundleFileUnreadableFormat, path,
                    "it is neither an Orvex web stream nor a serialized file this player reads");
        return nullptr;
    }
    AssetBundle* bundle = FindBundleObject(*manager, {name});
    if (bundle == nullptr)
    {
        ReportError(kAssetBundleNoBundleObjectFormat, path);
        manager->UnloadStream(name, true);
        return nullptr;
    }
    bundle->SetSourceFilePath(path);
    RegisterLoadedBundle(*bundle, path);
    return bundle;
}

void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    PersistentManager* manager = GetPersistentManager();
    const std::vector<std::string> files = GetAssetBundleFileNames(bundle);
    WebStream* stream = bundle.GetWebStream();
    const bool openedFromFile = stream == nullptr && !bundle.GetSourceFilePath().empty();
    // The stream is taken from the bundle first: its files are closed after the bundle is
    // gone, and a last release (which joins the decoding thread and takes the persistent
    // manager's lock) must not happen in the bundle's destructor, under the object lock.
    if (stream != nullptr)
    {
        stream->Retain();
        bundle.SetWebStream(nullptr);
    }

    if (unloadAllLoadedObjects && manager != nullptr)
        DestroyLiveObjectsOfFiles(*manager, files, bundle);
    GetAssetBundleManager().UnregisterBundle(bundle);
    DestroySingleObject(&bundle);

    if (stream != nullptr)
    {
        stream->UnloadRegisteredFiles();
        stream->Release();
    }
    else if (openedFromFile && manager != nullptr)
    {
        for (const std::string& file : files)
            manager->UnloadStream(file, true);
    }
}
