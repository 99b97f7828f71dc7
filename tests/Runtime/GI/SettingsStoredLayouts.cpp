#include "tests/Runtime/GI/SettingsStoredLayouts.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
struct LevelLayout
{
    OlderQualityLevel values;
    int32_t version = 2;
    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(values.name, "name");
        transfer.Transfer(values.pixelLightCount, "pixelLightCount");
        transfer.Transfer(values.shadowProjection, "shadowProjection");
        transfer.Transfer(values.antiAliasing, "antiAliasing");
        if (version <= 1)
        {
            transfer.Transfer(values.syncToVBL, "syncToVBL");
            transfer.Align();
        }
        else
            transfer.Transfer(values.vSyncCount, "vSyncCount");
    }
};

const char* const kOldLevelFields[6] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

struct QualityLayout
{
    OlderQualitySettings values;
    std::vector<LevelLayout> levels;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(values.version);
        transfer.Transfer(values.standaloneDefault, "m_DefaultStandaloneQuality");
        transfer.Transfer(values.webPlayerDefault, "m_DefaultWebPlayerQuality");
        transfer.Transfer(values.mobileDefault, "m_DefaultMobileQuality");
        transfer.Transfer(values.editorQuality, "m_EditorQuality");
        if (values.version >= 4)
            transfer.Transfer(levels, "m_QualitySettings");
        else
            for (size_t i = 0; i < levels.size() && i < 6; ++i)
                transfer.Transfer(levels[i], kOldLevelFields[i]);
    }
};

struct RenderLayout
{
    OlderRenderSettings values;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(values.version);
        bool fog = true;
        transfer.Transfer(fog, "m_Fog");
        transfer.Align();
        transfer.Transfer(values.fogDensity, "m_FogDensity");
        transfer.Transfer(values.linearFogStart, "m_LinearFogStart");
        transfer.Transfer(values.linearFogEnd, "m_LinearFogEnd");
        if (values.version <= 1)
            transfer.Transfer(values.ambient, values.ambientName.c_str());
        else
        {
            transfer.Transfer(values.skyColor, "m_AmbientSkyColor");
            transfer.Transfer(values.equatorColor, "m_AmbientEquatorColor");
        }
        transfer.Transfer(values.ambientIntensity,
                          values.oldIntensityName ? "m_AmbientSkyboxAmount" : "m_AmbientIntensity");
        transfer.Transfer(values.ambientMode, "m_AmbientMode");
        transfer.Transfer(values.haloStrength, "m_HaloStrength");
        transfer.Transfer(values.defaultReflectionResolution, "m_DefaultReflectionResolution");
        transfer.Transfer(values.reflectionBounces, "m_ReflectionBounces");
        transfer.Transfer(values.reflectionIntensity, "m_ReflectionIntensity");
        SphericalHarmonicsL2 probe;
        probe.sh[0] = values.probeCoefficient0;
        transfer.Transfer(probe, "m_AmbientProbe");
    }
};

template <class Layout> StoredSettings WriteLayout(Layout& layout, const char* className)
{
    StoredSettings stored;
    TypeTreeBuildTransfer builder(stored.tree, 0);
    builder.BeginTransfer("Base", className, nullptr, 0);
    layout.Transfer(builder);
    builder.EndTransfer();
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    layout.Transfer(writer);
    stored.bytes.assign(out.begin(), out.end());
    return stored;
}
} // namespace

StoredSettings WriteOlderQualitySettings(const OlderQualitySettings& settings)
{
    QualityLayout layout{settings, {}};
    for (const OlderQualityLevel& level : settings.levels)
        layout.levels.push_back(LevelLayout{level, settings.levelVersion});
    return WriteLayout(layout, "QualitySettings");
}

StoredSettings WriteOlderRenderSettings(const OlderRenderSettings& settings)
{
    RenderLayout layout{settings};
    return WriteLayout(layout, "RenderSettings");
}

StoredSettings WriteCurrentLayout(Object& object)
{
    StoredSettings stored;
    TypeTreeBuildTransfer builder(stored.tree, 0);
    object.VirtualRedirectTransfer(builder);
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    object.VirtualRedirectTransfer(writer);
    stored.bytes.assign(out.begin(), out.end());
    return stored;
}

bool ReadTolerant(Object& object, const StoredSettings& stored)
{
    TolerantReadTransfer reader(stored.bytes.data(), stored.bytes.size(), stored.tree.Root(), 0,
                                object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
}
