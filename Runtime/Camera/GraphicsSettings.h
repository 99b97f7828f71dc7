#pragma once
// The project-wide manager naming the shaders of the deferred render paths and the shaders and
// variant collections the player keeps and warms up. Its class registration also owns the
// lifetime of the global camera manager.
#include <cstdint>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Shader.h"

class Material;

struct BuiltinShaderSettings
{
    static const char* GetTypeString() { return "BuiltinShaderSettings"; }
    // Shader choice mode; the render loops use m_Shader whatever the mode.
    int32_t m_Mode = 1;
    PPtr<Shader> m_Shader;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Shader, "m_Shader");
    }
};

// A stored reference to a shader variant collection ("PPtr<ShaderVariantCollection>").
struct ShaderVariantCollectionRef
{
    static const char* GetTypeString() { return "PPtr<ShaderVariantCollection>"; }
    InstanceID instanceID = 0;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};

class GraphicsSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(GraphicsSettings, GlobalGameManager)
public:
    explicit GraphicsSettings(MemoryLabel label);
    ~GraphicsSettings() override;

    void Reset() override;

    const BuiltinShaderSettings& GetDeferred() const { return m_Deferred; }
    BuiltinShaderSettings& GetDeferred() { return m_Deferred; }
    const BuiltinShaderSettings& GetLegacyDeferred() const { return m_LegacyDeferred; }
    BuiltinShaderSettings& GetLegacyDeferred() { return m_LegacyDeferred; }
    std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() { return m_AlwaysIncludedShaders; }
    const std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    std::vector<ShaderVariantCollectionRef>& GetPreloadedShaders() { return m_PreloadedShaders; }
    const std::vector<ShaderVariantCollectionRef>& GetPreloadedShaders() const { return m_PreloadedShaders; }

    // Warms up every preloaded collection that resolves, in order.
    void PreloadShaders();

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    BuiltinShaderSettings m_Deferred;
    BuiltinShaderSettings m_LegacyDeferred;
    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
    std::vector<ShaderVariantCollectionRef> m_PreloadedShaders;
};

template <class TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Deferred, "m_Deferred");
    transfer.Transfer(m_LegacyDeferred, "m_LegacyDeferred");
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
    transfer.Transfer(m_PreloadedShaders, "m_PreloadedShaders");
}

GraphicsSettings& GetGraphicsSettings();
GraphicsSettings* GetGraphicsSettingsPtr();

// Gives the material the path's shader when that shader's active subshader has at least
// minimumPassCount passes (creating the material when null); otherwise reports and leaves it.
void LoadCustomRenderPathShader(const BuiltinShaderSettings& settings, Material*& material, int minimumPassCount);
