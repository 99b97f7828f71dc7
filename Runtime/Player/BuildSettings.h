#pragma once
// The global manager that describes the built player: scenes in build order and the data
// file of each, the build switches, the engine version the data was built with and the
// preferred graphics APIs. Loaded with the global managers; read-only afterwards.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Player/StoredHash128.h"
#include "Runtime/Player/StreamedPass.h"

class BuildSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(BuildSettings, GlobalGameManager)
public:
    enum
    {
        kFlagCount = 16,
    };
    // Positions of the named switches in the stored run of sixteen bytes (0-based).
    enum Flag
    {
        kIsEmbedded = 5,
        kHasShadows = 7,
        kHasSoftShadows = 8,
        kHasLocalLightShadows = 9,
        kEnableDynamicBatching = 11,
        kIsDebugBuild = 12,
        kUsesOnMouseEvents = 13,
        kHasClusterRendering = 15,
    };

    struct ClassHash
    {
        static const char* GetTypeString() { return "pair"; }
        int32_t classID = 0;
        StoredHash128 hash;
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(classID, "first");
            transfer.Transfer(hash, "second");
        }
    };
    struct ScriptHash
    {
        static const char* GetTypeString() { return "pair"; }
        StoredHash128 first;
        StoredHash128 second;
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
    };

    explicit BuildSettings(MemoryLabel label);
    ~BuildSettings() override;

    // Level file names from the scenes, then the numeric version.
    void AfterLoad(AfterLoadMode mode) override;

    // The first scene whose bare file name (no folders, no extension) equals the name,
    // A-Z compared without case; -1 when none does.
    int GetSceneIndex(const char* name) const;
    // The bare file name of a scene; "" for an index outside the list.
    std::string GetSceneName(int index) const;
    // The data file of a scene; "" for an index outside the list.
    std::string GetLevelPathName(int index) const;

    int GetSceneCount() const { return int(m_Scenes.size()); }
    const std::vector<std::string>& GetScenes() const { return m_Scenes; }
    const std::vector<std::string>& GetLevelFileNames() const { return m_LevelFileNames; }
    const std::vector<std::string>& GetPreloadedPlugins() const { return m_PreloadedPlugins; }
    const std::vector<ClassHash>& GetRuntimeClassHashes() const { return m_RuntimeClassHashes; }
    const std::vector<ScriptHash>& GetScriptHashes() const { return m_ScriptHashes; }
    bool GetFlag(int position) const { return m_Flags[position]; }
    bool HasShadows() const { return m_Flags[kHasShadows]; }
    bool HasSoftShadows() const { return m_Flags[kHasSoftShadows]; }
    bool HasLocalLightShadows() const { return m_Flags[kHasLocalLightShadows]; }
    bool EnableDynamicBatching() const { return m_Flags[kEnableDynamicBatching]; }
    bool IsDebugBuild() const { return m_Flags[kIsDebugBuild]; }
    bool UsesOnMouseEvents() const { return m_Flags[kUsesOnMouseEvents]; }
    const std::string& GetVersion() const { return m_Version; }
    uint32_t GetNumericVersion() const { return m_NumericVersion; }
    const dynamic_array<int32_t>& GetGraphicsAPIs() const { return m_GraphicsAPIs; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);


private:
    std::vector<std::string> m_Scenes;
    std::vector<std::string> m_LevelFileNames;
    std::vector<std::string> m_PreloadedPlugins;
    std::vector<ClassHash> m_RuntimeClassHashes;
    std::vector<ScriptHash> m_ScriptHashes;
    bool m_Flags[kFlagCount];
    // Stored after the version; the player does not use it.
    std::string m_UnnamedString;
    uint32_t m_NumericVersion;
    std::string m_Version;
    dynamic_array<int32_t> m_GraphicsAPIs;
};

// The manager at index 10.
BuildSettings& GetBuildSettings();
// Null while it is not loaded.
BuildSettings* GetBuildSettingsPtr();

template <class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    static const char* const kFlagNames[kFlagCount] = {
        nullptr, nullptr, nullptr, nullptr, nullptr, "isEmbedded", nullptr, "hasShadows",
        "hasSoftShadows", "hasLocalLightShadows", nullptr, "enableDynamicBatching", "isDebugBuild",
        "usesOnMouseEvents", nullptr, "hasClusterRendering",
    };
    constexpr bool kStreamed = kIsStreamedPass<TransferFunction>;

    transfer.SetVersion(2);
    transfer.Transfer(m_Scenes, "scenes");
    transfer.Transfer(m_PreloadedPlugins, "preloadedPlugins");
    for (int i = 0; i < kFlagCount; ++i)
    {
        if (kFlagNames[i] != nullptr)
            transfer.Transfer(m_Flags[i], kFlagNames[i]);
        else if constexpr (kStreamed)
            transfer.TransferBasicData(m_Flags[i]);
    }
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    if constexpr (kStreamed)
        transfer.Transfer(m_UnnamedString, "");
    transfer.TransferWithTypeString(m_RuntimeClassHashes, "runtimeClassHashes", "map");
    transfer.TransferWithTypeString(m_ScriptHashes, "scriptHashes", "map");
    transfer.Transfer(m_GraphicsAPIs, "m_GraphicsAPIs");
}
