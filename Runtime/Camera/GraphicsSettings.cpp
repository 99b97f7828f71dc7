#include "Runtime/Camera/GraphicsSettings.h"
#include <string>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"

// The camera manager lives from this class's start-up to its shutdown, whether or not an
// instance is loaded.
IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(GraphicsSettings, CreateCameraManager, nullptr, DestroyCameraManager)

namespace
{
constexpr int kHiddenFlags = 61;
} // namespace

GraphicsSettings::GraphicsSettings(MemoryLabel label) : GlobalGameManager(label) {}

GraphicsSettings::~GraphicsSettings() = default;

void GraphicsSettings::Reset()
{
    Super::Reset();
    m_Deferred.m_Mode = 1;
    m_LegacyDeferred.m_Mode = 1;
}

void GraphicsSettings::PreloadShaders()
{
    // Variant collections are no stored class of this player yet, so no reference can resolve
    // to one and there is nothing to warm up; the references are kept as stored.
}

GraphicsSettings& GetGraphicsSettings()
{
    return *static_cast<GraphicsSettings*>(ManagerByIndex(kGraphicsSettings));
}

GraphicsSettings* GetGraphicsSettingsPtr()
{
    return static_cast<GraphicsSettings*>(OptionalManagerByIndex(kGraphicsSettings));
}

void LoadCustomRenderPathShader(const BuiltinShaderSettings& settings, Material*& material, int minimumPassCount)
{
    Shader* shader = settings.m_Shader.Get();
    if (shader == nullptr)
        return;
    Veltrace::ParsedShader* parsed = shader->GetParsedForm();
    if (parsed != nullptr && !parsed->subShaders.empty() &&
        int(parsed->GetActiveSubShader().passes.size()) >= minimumPassCount)
    {
        if (material == nullptr)
            material = Material::CreateMaterial(*shader, kHiddenFlags);
        else if (material->GetShaderPPtr() != PPtr<Shader>(shader))
            material->SetShader(shader);
        return;
    }
    std::string message;
    FormatString(message, "This custom render path shader needs to have at least %i passes.", minimumPassCount);
    DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeError, shader);
}
