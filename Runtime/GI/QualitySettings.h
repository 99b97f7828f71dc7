#pragma once
// The quality levels and the index of the current one (global manager slot 11). The level
// is chosen at load from the player preference "OrvexGraphicsQuality"; applying it sets the
// texture filtering, the texture limit and the level-of-detail state, and the render loops,
// shadows, skinning, particles and the platform layer read its fields when they need them.
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/Math/Vector3.h"

class Material;

// One quality step. The four bools precede "vSyncCount" in the stored order only.
struct QualitySetting
{
    std::string name;
    int pixelLightCount = 0;
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 15.0f;
    float shadowCascade2Split = 1.0f / 3.0f;
    Vector3f shadowCascade4Split = Vector3f(1.0f / 15.0f, 1.0f / 5.0f, 7.0f / 15.0f);
    int blendWeights = 1;
    int textureQuality = 1;
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    int vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    float lodBias = 0.3f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

enum
{
    kQualityLevelFastest = 0,
    kQualityLevelFast,
    kQualityLevelSimple,
    kQualityLevelGood,
    kQualityLevelBeautiful,
    kQualityLevelFantastic,
    kDefaultQualityLevelCount,
};

class QualitySettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(QualitySettings, GlobalGameManager)
public:
    explicit QualitySettings(MemoryLabel label);

    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;

    // The six standard levels, "Fastest" to "Fantastic".
    static void BuildDefaultLevels(std::vector<QualitySetting>& levels);

    // Pushes the current level's texture, filtering and level-of-detail state; with
    // expensive changes, a different anti-aliasing or vertical sync than the level at
    // previousIndex recreates the back buffer through the screen.
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);
    void ApplyCurrentLevel(int previousIndex, bool applyExpensiveChanges) { ApplySettings(previousIndex, applyExpensiveChanges); }

    // The current level; the default "Fastest" level while the list is empty.
    const QualitySetting& GetCurrent() const;
    int GetCurrentIndex() const { return m_CurrentQuality; }
    int GetLevelCount() const { return int(m_QualitySettings.size()); }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    // For code that fills levels as a loaded file would; CheckConsistency and AfterLoad follow.
    std::vector<QualitySetting>& GetLevelsForWriting() { return m_QualitySettings; }
    void SetCurrentIndexForWriting(int index) { m_CurrentQuality = index; }
    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int level) { m_StrippedMaximumLODLevel = level; }

    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    // Stores max(0, distance).
    void SetShadowDistance(float distance);
    int GetCurrentSoftVegetation() const { return GetCurrent().softVegetation ? 1 : 0; }

    // Whether the material's active subshader pass may run at the current level: a pass whose
    // "REQUIREOPTIONS" tag asks for soft vegetation needs it on.
    bool IsPassAllowed(int passIndex, const Material& material) const;

    static constexpr uint32_t kFieldMetaFlags = 2048;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    int m_CurrentQuality;
    std::vector<QualitySetting> m_QualitySettings;
    int m_StrippedMaximumLODLevel;
};

// Applies the screen's resolution again (pending values, else the current ones), which
// recreates the back buffer; installed by the player, which owns the screen.
typedef void (*QualityScreenReapplyFunction)();
void SetQualityScreenReapplyFunction(QualityScreenReapplyFunction reapply);

// ApplyCurrentLevel (-1, false) on the loaded settings; nothing without them. Scene loading
// runs it once a scene's objects are in place.
void ApplyCurrentQualityLevelIfLoaded();

QualitySettings& GetQualitySettings();
// Null while the global managers are not loaded.
QualitySettings* GetQualitySettingsPtr();
