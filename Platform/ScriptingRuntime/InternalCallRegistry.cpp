#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace
{
struct Registry
{
    std::mutex mutex;
    std::map<std::string, InternalCallFunction, std::less<>> calls;
};

// Made at the first registration and kept for the process: script objects held by static
// references are released after main returns, and their destructors still call natives.
Registry& GetRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// Bindings are declared by static objects; the list head is constant-initialised.
std::atomic<InternalCallBindingBase*> gFirstBinding{nullptr};
} // namespace

void RegisterInternalCallFunction(const char* name, InternalCallFunction function)
{
    if (name == nullptr)
        return;
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.calls[name] = function;
}

InternalCallFunction ResolveInternalCall(const char* bindingName)
{
    if (bindingName == nullptr)
        return nullptr;
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.calls.find(std::string_view(bindingName));
    if (found != registry.calls.end())
        return found->second;
    if (const char* parenthesis = std::strchr(bindingName, '('))
    {
        found = registry.calls.find(std::string_view(bindingName, static_cast<size_t>(parenthesis - bindingName)));
        if (found != registry.calls.end())
            return found->second;
    }
    return nullptr;
}

size_t GetInternalCallCount()
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.calls.size();
}

InternalCallBindingBase::InternalCallBindingBase(const char* bindingName)
    : m_BindingName(bindingName), m_Function(nullptr), m_Next(gFirstBinding.load(std::memory_order_relaxed))
{
    while (!gFirstBinding.compare_exchange_weak(m_Next, this, std::memory_order_release, std::memory_order_relaxed))
    {
    }
}

InternalCallFunction InternalCallBindingBase::Resolve()
{
    InternalCallFunction function = ResolveInternalCall(m_BindingName);
    if (function == nullptr)
        ThrowScriptException(MissingMethodException::StaticClass(), "The internal call '%s' is not registered.", m_BindingName);
    m_Function.store(function, std::memory_order_relaxed);
    return function;
}

size_t CheckInternalCallBindings(void (*unresolved)(const char* bindingName, void* userData), void* userData)
{
    size_t count = 0;
    for (InternalCallBindingBase* binding = gFirstBinding.load(std::memory_order_acquire); binding != nullptr;
         binding = binding->m_Next)
    {
        if (ResolveInternalCall(binding->m_BindingName) == nullptr)
        {
            ++count;
            if (unresolved != nullptr)
                unresolved(binding->m_BindingName, userData);
        }
    }
    return count;
}
