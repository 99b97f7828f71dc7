#pragma once
// One registered plug-in: its name, version and the language key of its disclaimer (empty
// when it has none).
#include <string>

namespace kvutil
{
struct PluginDescriptor
{
    PluginDescriptor(std::string pluginName, std::string pluginVersion, std::string disclaimerMacro)
        : Name(std::move(pluginName))
        , Version(std::move(pluginVersion))
        , DisclaimerMacro(std::move(disclaimerMacro))
    {
    }
    std::string Name;
    std::string Version;
    std::string DisclaimerMacro;
};
} // namespace kvutil
