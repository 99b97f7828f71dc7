#include "Runtime/GI/QualitySettings.h"
#include <algorithm>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

IMPLEMENT_SERIALIZED_CLASS(QualitySettings)

namespace
{
constexpr const char* kQualityPreference = "OrvexGraphicsQuality";
constexpr const char* kLevelNames[kDefaultQualityLevelCount] = {"Fastest", "Fast", "Simple",
                                                                 "Good", "Beautiful", "Fantastic"};
constexpr int kResetCurrentLevel = kQualityLevelFantastic;

QualityScreenReapplyFunction gScreenReapply = nullptr;

int Clamp(int value, int lowest, int highest)
{
    return std::min(std::max(value, lowest), highest);
}

// The multisample counts a back buffer can take.
int RoundAntiAliasing(int samples)
{
    if (samples < 2)
        return 0;
    if (samples < 4)
        return 2;
    if (samples < 8)
        return 4;
    return 8;
}

void MakeLevelConsistent(QualitySetting& level)
{
    level.pixelLightCount = std::max(level.pixelLightCount, 0);
    level.shadows = Clamp(level.shadows, 0, 2);
    level.shadowResolution = Clamp(level.shadowResolution, 0, 3);
    level.shadowProjection = Clamp(level.shadowProjection, 0, 1);
    level.shadowCascades = Clamp(level.shadowCascades, 1, 4);
    if (level.shadowCascades == 3)
        level.shadowCascades = 2;
    level.antiAliasing = RoundAntiAliasing(level.antiAliasing);
    if (!(level.shadowDistance >= 0.0f))
        level.shadowDistance = 0.0f;
    level.blendWeights = Clamp(level.blendWeights, 1, 4);
    if (level.blendWeights == 3)
        level.blendWeights = 2;
    level.textureQuality = Clamp(level.textureQuality, 0, 10);
    // Only off, per texture and forced exist; a 3 would reach the texture code as an
    // unknown mode.
    level.anisotropicTextures = Clamp(level.anisotropicTextures, kAnisoDisabled, kAnisoForceEnabled);
    level.vSyncCount = Clamp(level.vSyncCount, 0, 2);
    // Also catches NaN.
    if (!(level.lodBias > 0.0f))
        level.lodBias = 0.0f;
    level.maximumLODLevel = Clamp(level.maximumLODLevel, 0, 7);
}

const QualitySetting& DefaultLevel(int index)
{
    static const std::vector<QualitySetting> levels = [] {
        std::vector<QualitySetting> built;
        QualitySettings::BuildDefaultLevels(built);
        return built;
    }();
    return levels[size_t(index)];
}
} // namespace

template <class TransferFunction> void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    const uint32_t flags = QualitySettings::kFieldMetaFlags;
    transfer.Transfer(name, "name", flags);
    transfer.Transfer(pixelLightCount, "pixelLightCount", flags);
    transfer.Transfer(shadows, "shadows", flags);
    transfer.Transfer(shadowResolution, "shadowResolution", flags);
    transfer.Transfer(shadowProjection, "shadowProjection", flags);
    transfer.Transfer(shadowCascades, "shadowCascades", flags);
    transfer.Transfer(shadowDistance, "shadowDistance", flags);
    transfer.Transfer(shadowCascade2Split, "shadowCascade2Split", flags);
    transfer.Transfer(shadowCascade4Split, "shadowCascade4Split", flags);
    transfer.Transfer(blendWeights, "blendWeights", flags);
    transfer.Transfer(textureQuality, "textureQuality", flags);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", flags);
    transfer.Transfer(antiAliasing, "antiAliasing", flags);
    transfer.Transfer(softParticles, "softParticles", flags);
    transfer.Transfer(softVegetation, "softVegetation", flags | 1);
    transfer.Transfer(realtimeReflectionProbes, "realtimeReflectionProbes", flags);
    transfer.Transfer(billboardsFaceCameraPosition, "billboardsFaceCameraPosition", flags);
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", flags);
    if (transfer.IsOldVersionAtMost(1))
    {
        bool syncToVBL = false;
        transfer.Transfer(syncToVBL, "syncToVBL");
        if (transfer.DidReadLastField())
            vSyncCount = syncToVBL ? 1 : 0;
    }
    transfer.Transfer(lodBias, "lodBias", flags);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", flags);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", flags);
}

QualitySettings::QualitySettings(MemoryLabel label)
    : GlobalGameManager(label), m_CurrentQuality(0), m_StrippedMaximumLODLevel(0)
{
}

void QualitySettings::BuildDefaultLevels(std::vector<QualitySetting>& levels)
{
    // What each level changes of "Fastest", whose values are the record's own defaults.
    struct Row
    {
        int pixelLights, shadows, shadowResolution, cascades;
        float shadowDistance;
        int blendWeights, textureQuality, aniso, antiAliasing;
        bool softParticles, softVegetation, realtimeProbes, billboardsFacePosition;
        int vSyncCount;
        float lodBias;
        int raycastBudget;
    };
    static const Row kRows[kDefaultQualityLevelCount] = {
        {0, 0, 0, 1, 15.0f, 1, 1, 0, 0, false, false, false, false, 0, 0.3f, 4},
        {0, 0, 0, 1, 20.0f, 2, 0, 0, 0, false, false, false, false, 0, 0.4f, 16},
        {1, 1, 0, 1, 20.0f, 2, 0, 1, 0, false, false, false, false, 0, 0.7f, 64},
        {2, 2, 1, 2, 40.0f, 2, 0, 1, 0, false, true, true, true, 1, 1.0f, 256},
        {3, 2, 2, 2, 70.0f, 4, 0, 2, 2, true, true, true, true, 1, 1.5f, 1024},
        {4, 2, 2, 4, 150.0f, 4, 0, 2, 2, true, true, true, true, 1, 2.0f, 4096},
    };
    levels.assign(kDefaultQualityLevelCount, QualitySetting());
    for (int i = 0; i < kDefaultQualityLevelCount; ++i)
    {
        const Row& row = kRows[i];
        QualitySetting& level = levels[size_t(i)];
        level.name = kLevelNames[i];
        level.pixelLightCount = row.pixelLights;
        level.shadows = row.shadows;
        level.shadowResolution = row.shadowResolution;
        level.shadowCascades = row.cascades;
        level.shadowDistance = row.shadowDistance;
        level.blendWeights = row.blendWeights;
        level.textureQuality = row.textureQuality;
        level.anisotropicTextures = row.aniso;
        level.antiAliasing = row.antiAliasing;
        level.softParticles = row.softParticles;
        level.softVegetation = row.softVegetation;
        level.realtimeReflectionProbes = row.realtimeProbes;
        level.billboardsFaceCameraPosition = row.billboardsFacePosition;
        level.vSyncCount = row.vSyncCount;
        level.lodBias = row.lodBias;
        level.particleRaycastBudget = row.raycastBudget;
    }
}

void QualitySettings::Reset()
{
    Super::Reset();
    BuildDefaultLevels(m_QualitySettings);
    m_CurrentQuality = kResetCurrentLevel;
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(DefaultLevel(kQualityLevelGood));
    for (QualitySetting& level : m_QualitySettings)
        MakeLevelConsistent(level);
    m_CurrentQuality = Clamp(m_CurrentQuality, 0, GetLevelCount() - 1);
}

void QualitySettings::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    int32_t level = m_CurrentQuality;
    GetStandardUserDefaults().GetInteger(kQualityPreference, &level);
    m_CurrentQuality = level < 0 ? 0 : std::min(level, std::max(GetLevelCount() - 1, 0));
    ApplySettings(-1, false);
}

const QualitySetting& QualitySettings::GetCurrent() const
{
    if (m_QualitySettings.empty())
        return DefaultLevel(kQualityLevelFastest);
    return m_QualitySettings[size_t(Clamp(m_CurrentQuality, 0, GetLevelCount() - 1))];
}

void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    const QualitySetting& level = GetCurrent();
    SetAnisotropicFilteringMode(level.anisotropicTextures);
    SetGlobalMipLevelLimit(level.textureQuality, true);
    LODGroupManager& lod = GetGlobalLODGroupManager();
    lod.SetLODBias(level.lodBias);
    // A build keeps no level of detail below the stripped one.
    lod.SetMaximumLODLevel(IsPlaying() ? std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel)
                                       : level.maximumLODLevel);
    if (!applyExpensiveChanges || gScreenReapply == nullptr)
        return;
    const bool previousKnown = previousIndex >= 0 && previousIndex < GetLevelCount();
    const QualitySetting* previous = previousKnown ? &m_QualitySettings[size_t(previousIndex)] : nullptr;
    if (previous == nullptr || previous->antiAliasing != level.antiAliasing || previous->vSyncCount != level.vSyncCount)
        gScreenReapply();
}

void QualitySettings::SetShadowDistance(float distance)
{
    if (m_QualitySettings.empty())
        return;
    m_QualitySettings[size_t(Clamp(m_CurrentQuality, 0, GetLevelCount() - 1))].shadowDistance =
        distance > 0.0f ? distance : 0.0f;
}

bool QualitySettings::IsPassAllowed(int passIndex, const Material& material) const
{
    const Shader* shader = material.GetShader();
    Veltrace::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->activeSubShader < 0 || size_t(parsed->activeSubShader) >= parsed->subShaders.size())
        return false;
    const Veltrace::SubShader& subShader = parsed->GetActiveSubShader();
    if (passIndex < 0 || size_t(passIndex) >= subShader.passes.size())
        return false;
    const int required = subShader.passes[size_t(passIndex)]->requiresSoftVegetation ? 1 : 0;
    return (required & ~GetCurrentSoftVegetation()) == 0;
}

template <class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    const bool beforeVersion5 = transfer.IsOldVersionAtMost(4);
    int32_t mobileDefault = 2;
    if (beforeVersion5)
    {
        int32_t standaloneDefault = 3;
        int32_t webPlayerDefault = 3;
        transfer.Transfer(standaloneDefault, "m_DefaultStandaloneQuality");
        transfer.Transfer(webPlayerDefault, "m_DefaultWebPlayerQuality");
        transfer.Transfer(mobileDefault, "m_DefaultMobileQuality");
        transfer.Transfer(m_CurrentQuality, "m_EditorQuality");
    }
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kFieldMetaFlags);
    if (transfer.IsOldVersionAtMost(3))
    {
        std::vector<QualitySetting> levels;
        BuildDefaultLevels(levels);
        for (int i = 0; i < kDefaultQualityLevelCount; ++i)
        {
            transfer.Transfer(levels[size_t(i)], kLevelNames[i]);
            if (transfer.IsOldVersionAtMost(2))
                levels[size_t(i)].shadowProjection = 0;
        }
        m_QualitySettings.swap(levels);
    }
    else
        transfer.Transfer(m_QualitySettings, "m_QualitySettings", kFieldMetaFlags);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
    if (beforeVersion5)
    {
        m_CurrentQuality = mobileDefault;
        if (m_QualitySettings.size() == size_t(kDefaultQualityLevelCount))
            for (int i = 0; i < kDefaultQualityLevelCount; ++i)
                m_QualitySettings[size_t(i)].name = kLevelNames[i];
    }
}

void SetQualityScreenReapplyFunction(QualityScreenReapplyFunction reapply)
{
    gScreenReapply = reapply;
}

void ApplyCurrentQualityLevelIfLoaded()
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->ApplyCurrentLevel(-1, false);
}

QualitySettings& GetQualitySettings()
{
    return *static_cast<QualitySettings*>(ManagerByIndex(kQualitySettings));
}

QualitySettings* GetQualitySettingsPtr()
{
    Object* manager = OptionalManagerByIndex(kQualitySettings);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(QualitySettings)))
        return nullptr;
    return static_cast<QualitySettings*>(manager);
}
