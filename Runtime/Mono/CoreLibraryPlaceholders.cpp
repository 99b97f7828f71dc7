#include "Runtime/Mono/CoreLibraryPlaceholders.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/UnusedEngineClasses.h"

namespace
{
constexpr uint32_t kInterface = kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract;

const OrvexEngine::PlaceholderClass kCorePlaceholders[] = {
    {"System", "IntPtr", {}, kTypeAttributePublic},
    {"System", "MulticastDelegate", {}, kTypeAttributePublic | kTypeAttributeAbstract},
    {"System.Collections", "Hashtable", {}, kTypeAttributePublic},
    {"System.Collections", "ArrayList", {}, kTypeAttributePublic},
    {"System", "DateTime", {}, kTypeAttributePublic},
    {"System.Collections", "IDictionary", {}, kInterface},
    {"System.Collections", "IList", {}, kInterface},
    {"System", "IDisposable", {"Dispose"}, kInterface},
};
} // namespace

void DefineCoreLibraryPlaceholders()
{
    OrvexEngine::DefinePlaceholderClasses(kCoreLibraryImageName, kCorePlaceholders,
                                          sizeof(kCorePlaceholders) / sizeof(kCorePlaceholders[0]));
}
