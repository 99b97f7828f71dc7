#include "Runtime/Mono/CoreLibraryPlaceholders.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

namespace
{
#define ORVEX_CORE_PLACEHOLDER(T)                                                                            \
    class T final : public ScriptingObject                                                                   \
    {                                                                                                        \
        ORVEX_SCRIPT_CLASS_BODY(T)                                                                           \
    };

ORVEX_CORE_PLACEHOLDER(IntPtrPlaceholder)
ORVEX_CORE_PLACEHOLDER(MulticastDelegatePlaceholder)
ORVEX_CORE_PLACEHOLDER(HashtablePlaceholder)
ORVEX_CORE_PLACEHOLDER(ArrayListPlaceholder)
ORVEX_CORE_PLACEHOLDER(DateTimePlaceholder)
ORVEX_CORE_PLACEHOLDER(IDictionaryPlaceholder)
ORVEX_CORE_PLACEHOLDER(IListPlaceholder)
#undef ORVEX_CORE_PLACEHOLDER

class IDisposablePlaceholder final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IDisposablePlaceholder)
public:
    void Dispose() {}
};

constexpr uint32_t kInterface = kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract;
} // namespace

ORVEX_SCRIPT_CLASS(IntPtrPlaceholder, kCoreLibraryImageName, "System", "IntPtr", ScriptingObject, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(MulticastDelegatePlaceholder, kCoreLibraryImageName, "System", "MulticastDelegate", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
}
ORVEX_SCRIPT_CLASS(HashtablePlaceholder, kCoreLibraryImageName, "System.Collections", "Hashtable", ScriptingObject,
                   kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ArrayListPlaceholder, kCoreLibraryImageName, "System.Collections", "ArrayList", ScriptingObject,
                   kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(DateTimePlaceholder, kCoreLibraryImageName, "System", "DateTime", ScriptingObject, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(IDictionaryPlaceholder, kCoreLibraryImageName, "System.Collections", "IDictionary", ScriptingObject,
                   kInterface)
{
}
ORVEX_SCRIPT_CLASS(IListPlaceholder, kCoreLibraryImageName, "System.Collections", "IList", ScriptingObject, kInterface) {}
ORVEX_SCRIPT_CLASS(IDisposablePlaceholder, kCoreLibraryImageName, "System", "IDisposable", ScriptingObject, kInterface)
{
    ORVEX_METHOD(Dispose);
}

void DefineCoreLibraryPlaceholders()
{
    // A class the runtime itself defines by now stays the runtime's.
    ScriptingImage* core = GetCoreLibraryImage();
    auto define = [core](const char* namespaceName, const char* name, ScriptingClass* (*make)()) {
        if (core->FindClass(namespaceName, name) == nullptr)
            make();
    };
    define("System", "IntPtr", &IntPtrPlaceholder::StaticClass);
    define("System", "MulticastDelegate", &MulticastDelegatePlaceholder::StaticClass);
    define("System.Collections", "Hashtable", &HashtablePlaceholder::StaticClass);
    define("System.Collections", "ArrayList", &ArrayListPlaceholder::StaticClass);
    define("System", "DateTime", &DateTimePlaceholder::StaticClass);
    define("System.Collections", "IDictionary", &IDictionaryPlaceholder::StaticClass);
    define("System.Collections", "IList", &IListPlaceholder::StaticClass);
    define("System", "IDisposable", &IDisposablePlaceholder::StaticClass);
}
