#pragma once
// The one registry of internal calls: native functions under the managed method's full name
// ("OrvexEngine.Time::get_deltaTime"). Each scripting-API wrapper binds its native once by
// its binding name (the full name with its parameter list), through an InternalCallBinding;
// the start-up check names every binding that does not resolve, so a missing native is a
// start-up error, never a silent null.
#include <atomic>
#include <cstddef>

typedef void (*InternalCallFunction)();

// Adds or replaces the entry for the name. The registry lives for the whole run.
void RegisterInternalCallFunction(const char* name, InternalCallFunction function);
template <class F> void RegisterInternalCall(const char* name, F* function)
{
    RegisterInternalCallFunction(name, reinterpret_cast<InternalCallFunction>(function));
}
// The name as given, else the part before its first "("; null when neither is registered.
InternalCallFunction ResolveInternalCall(const char* bindingName);
size_t GetInternalCallCount();

// One wrapper's binding: declared at namespace scope beside the wrapper, so every binding
// is known before the first script runs.
class InternalCallBindingBase
{
public:
    explicit InternalCallBindingBase(const char* bindingName);
    InternalCallBindingBase(const InternalCallBindingBase&) = delete;
    InternalCallBindingBase& operator=(const InternalCallBindingBase&) = delete;
    const char* GetBindingName() const { return m_BindingName; }
    // The native, resolved on first use; a name that does not resolve raises
    // MissingMethodException naming it. Inline: every scripting-API call passes here.
    InternalCallFunction GetFunction()
    {
        InternalCallFunction function = m_Function.load(std::memory_order_relaxed);
        return function != nullptr ? function : Resolve();
    }

private:
    InternalCallFunction Resolve();

    const char* m_BindingName;
    // Two threads that bind at once both store the same answer.
    std::atomic<InternalCallFunction> m_Function;
    InternalCallBindingBase* m_Next;
    friend size_t CheckInternalCallBindings(void (*)(const char*, void*), void*);
};

template <class F> class InternalCallBinding : public InternalCallBindingBase
{
public:
    using InternalCallBindingBase::InternalCallBindingBase;
    F* Get() { return reinterpret_cast<F*>(GetFunction()); }
    template <class... Arguments> auto operator()(Arguments&&... arguments)
    {
        return Get()(static_cast<Arguments&&>(arguments)...);
    }
};

// Calls unresolved(name, userData) for every declared binding whose native is not registered;
// returns how many there were.
size_t CheckInternalCallBindings(void (*unresolved)(const char* bindingName, void* userData), void* userData);
