#pragma once
// The plug-in classes of the game, in the order the registry visits them.
#include <cstddef>

namespace kvinternal
{
typedef void (*RegisterPluginFunction)();

struct PluginClass
{
    const char* name;
    RegisterPluginFunction RegisterPlugin;
};

// The list the start-up uses; tests may put another in its place (null restores it).
const PluginClass* GetPluginList(size_t& count);
void SetPluginListOverride(const PluginClass* list, size_t count);
} // namespace kvinternal
