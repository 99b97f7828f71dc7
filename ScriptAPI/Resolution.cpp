#include "ScriptAPI/Resolution.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
ScriptString Resolution::ToString() const
{
    const std::string text =
        std::to_string(m_Width) + " x " + std::to_string(m_Height) + " @ " + std::to_string(m_RefreshRate) + "Hz";
    return ScriptString(std::string_view(text));
}

void DefineResolutionClasses()
{
    ScriptStructClassOf<Resolution>();
    ScriptStructClassOf<WebCamDevice>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Resolution, "OrvexEngine.dll", "OrvexEngine", "Resolution")
{
    ORVEX_PRIVATE_FIELD(m_Width);
    ORVEX_PRIVATE_FIELD(m_Height);
    ORVEX_PRIVATE_FIELD(m_RefreshRate);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::WebCamDevice, "OrvexEngine.dll", "OrvexEngine", "WebCamDevice")
{
    ORVEX_PRIVATE_FIELD(m_Name);
    ORVEX_PRIVATE_FIELD(m_Flags);
}
