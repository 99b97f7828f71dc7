#include "Game/Effects/ImageEffects/RenderTextureChecker.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Modules/GUIText.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game
{
using OrvexEngine::RenderTextureFormat;
using OrvexEngine::SystemInfo;

namespace
{
struct FormatName
{
    RenderTextureFormat format;
    const char* name;
};

// The engine's render-texture formats in declaration order.
const FormatName kFormats[] = {
    {RenderTextureFormat::ARGB32, "ARGB32"},
    {RenderTextureFormat::Depth, "Depth"},
    {RenderTextureFormat::ARGBHalf, "ARGBHalf"},
    {RenderTextureFormat::Shadowmap, "Shadowmap"},
    {RenderTextureFormat::RGB565, "RGB565"},
    {RenderTextureFormat::ARGB4444, "ARGB4444"},
    {RenderTextureFormat::ARGB1555, "ARGB1555"},
    {RenderTextureFormat::Default, "Default"},
    {RenderTextureFormat::ARGB2101010, "ARGB2101010"},
    {RenderTextureFormat::DefaultHDR, "DefaultHDR"},
    {RenderTextureFormat::ARGBFloat, "ARGBFloat"},
    {RenderTextureFormat::RGFloat, "RGFloat"},
    {RenderTextureFormat::RGHalf, "RGHalf"},
    {RenderTextureFormat::RFloat, "RFloat"},
    {RenderTextureFormat::RHalf, "RHalf"},
    {RenderTextureFormat::R8, "R8"},
    {RenderTextureFormat::ARGBInt, "ARGBInt"},
    {RenderTextureFormat::RGInt, "RGInt"},
    {RenderTextureFormat::RInt, "RInt"},
};

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
} // namespace

void RenderTextureChecker::Start()
{
    const char* const separator = "-----------------------\n";
    std::string text =
        std::string("supports RT: ") + BoolText(SystemInfo::get_supportsRenderTextures()) + "\n";
    text += separator;
    text +=
        "supportedRenderTargetCount: " + std::to_string(SystemInfo::get_supportedRenderTargetCount()) + "\n";
    text += separator;
    for (const FormatName& entry : kFormats)
        text += std::string(entry.name) + ": " +
                BoolText(SystemInfo::SupportsRenderTextureFormat(int32_t(entry.format))) + "\n";
    Ref<OrvexEngine::GUIText> shown = GetComponent<OrvexEngine::GUIText>();
    if (!shown)
        throw NullReferenceException("The render texture checker needs a GUI text on its object.");
    shown->set_text(ScriptString(text.c_str()));
}
} // namespace Game

using Game::RenderTextureChecker;
ORVEX_SCRIPT_CLASS(RenderTextureChecker, kGameImageName, "", "RenderTextureChecker",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
