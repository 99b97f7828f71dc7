#include "Runtime/iOS/ScriptBindings/ApplicationURLNatives.h"
#include <string>
#include <vector>
#include "Platform/Host/InfoDictionary.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Runtime/iOS/ScriptBindings/OpenableURL.h"

namespace
{
// Scripts open web pages and the application's own links; any other scheme could start
// another application with what the URL carries, so it is refused.
void OpenURLNative(const ScriptString& url)
{
    const std::string text(url.View());
    std::vector<std::string> ownSchemes;
    GetMainBundleInfo().GetStringList(kOwnURLSchemesKey, ownSchemes);
    if (!IsOpenableURL(text, ownSchemes))
    {
        ErrorString("Application.OpenURL: only http, https and the application's own URL schemes are opened");
        return;
    }
    OpenURL(text.c_str());
}
} // namespace

void RegisterApplicationURLNatives()
{
    RegisterInternalCall("OrvexEngine.Application::OpenURL", &OpenURLNative);
}
