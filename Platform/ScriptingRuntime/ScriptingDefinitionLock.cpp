#include "Platform/ScriptingRuntime/ScriptingDefinitionLock.h"
#include <mutex>
#include <set>
#include <string>

namespace
{
std::recursive_mutex& DefinitionMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}
} // namespace

ScriptingDefinitionLock::ScriptingDefinitionLock()
{
    DefinitionMutex().lock();
}

ScriptingDefinitionLock::~ScriptingDefinitionLock()
{
    DefinitionMutex().unlock();
}

const char* InternScriptName(const char* text)
{
    static std::set<std::string> names;
    ScriptingDefinitionLock lock;
    return names.insert(text).first->c_str();
}
