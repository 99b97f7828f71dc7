#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

ManagedDomain GetManagedDomain()
{
    return GetScriptingDomain();
}

ManagedClass ManagedClassFromName(ManagedImage image, const char* namespaceName, const char* name)
{
    return image != nullptr ? image->FindClass(namespaceName, name) : nullptr;
}

ManagedClass FindManagedClassInScriptImages(const char* namespaceName, const char* name)
{
    ScriptingManagerServices* services = GetScriptingManagerServices();
    if (services == nullptr)
        return nullptr;
    for (int i = 0; i < services->GetScriptImageCount(); ++i)
    {
        if (ManagedClass klass = ManagedClassFromName(services->GetScriptImage(i), namespaceName, name))
            return klass;
    }
    return nullptr;
}

ManagedClass FindManagedClass(const char*, const char* namespaceName, const char* name)
{
    if (ManagedClass klass = ManagedClassFromName(GetCoreLibraryImage(), namespaceName, name))
        return klass;
    return FindManagedClassInScriptImages(namespaceName, name);
}

const char* ManagedClassGetName(ManagedClass klass) { return klass->GetName(); }
const char* ManagedClassGetNamespace(ManagedClass klass) { return klass->GetNamespace(); }
ManagedClass ManagedClassGetParent(ManagedClass klass) { return klass->GetParent(); }
ManagedImage ManagedClassGetImage(ManagedClass klass) { return klass->GetImage(); }
const char* ManagedImageGetName(ManagedImage image) { return image->GetName(); }
bool ManagedClassIsSubclassOf(ManagedClass klass, ManagedClass base) { return klass != nullptr && klass->IsSubclassOf(base); }
bool ManagedClassIsAbstract(ManagedClass klass) { return klass->IsAbstract(); }
bool ManagedClassIsGeneric(ManagedClass klass) { return klass->IsGenericDefinition(); }
bool ManagedClassIsValueType(ManagedClass klass) { return klass->IsValueType(); }
bool ManagedClassIsEnum(ManagedClass klass) { return klass->IsEnum(); }
bool ManagedClassHasAttribute(ManagedClass klass, ManagedClass attributeClass) { return klass->HasAttribute(attributeClass); }
uint32_t ManagedClassGetFlags(ManagedClass klass) { return klass->GetTypeAttributes(); }
ManagedType ManagedClassGetType(ManagedClass klass) { return klass->GetType(); }

namespace
{
// The System.Type object of one class.
class SystemTypeObject final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SystemTypeObject)
public:
    ManagedClass klass = nullptr;
};
} // namespace

ORVEX_SCRIPT_CLASS(SystemTypeObject, kCoreLibraryImageName, "System", "Type", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable)
{
}

ManagedObject ManagedClassGetSystemType(ManagedClass klass)
{
    if (klass == nullptr)
        return nullptr;
    static std::mutex mutex;
    static std::map<ManagedClass, Ref<SystemTypeObject>> types;
    std::lock_guard<std::mutex> lock(mutex);
    Ref<SystemTypeObject>& type = types[klass];
    if (type.Get() == nullptr)
    {
        type = NewScriptObject<SystemTypeObject>();
        type->klass = klass;
    }
    return type.Get();
}

ManagedClass ManagedClassFromSystemType(ManagedObject systemType)
{
    SystemTypeObject* type = dynamic_cast<SystemTypeObject*>(systemType);
    return type != nullptr ? type->klass : nullptr;
}

ManagedType ManagedClassGetElementType(ManagedClass klass)
{
    ManagedClass element = klass->GetElementClass();
    return element != klass ? element->GetType() : nullptr;
}

ManagedClass ManagedArrayClassOf(ManagedClass elementClass, int rank)
{
    return elementClass->GetArrayClass(rank);
}

size_t ManagedClassGetValueSize(ManagedClass klass)
{
    return klass->GetValueSize();
}

void ManagedClassGetMethods(ManagedClass klass, std::vector<ManagedMethod>& methods)
{
    methods.insert(methods.end(), klass->GetMethods().begin(), klass->GetMethods().end());
}

void ManagedClassGetFields(ManagedClass klass, std::vector<ManagedField>& fields)
{
    fields.insert(fields.end(), klass->GetFields().begin(), klass->GetFields().end());
}

ManagedField ManagedClassGetFieldByName(ManagedClass klass, const char* name)
{
    return klass->FindField(name);
}

ManagedMethod ManagedClassFindMethod(ManagedClass klass, const char* name, int parameterCount)
{
    return ManagedClassFindMethodWithFlags(klass, name, parameterCount, 0);
}

ManagedMethod ManagedClassFindMethodWithFlags(ManagedClass klass, const char* name, int parameterCount, int flags)
{
    return klass != nullptr ? klass->FindMethod(name, parameterCount, flags) : nullptr;
}

bool ManagedClassIsGenericList(ManagedClass klass)
{
    return klass != nullptr && std::strcmp(klass->GetName(), "List`1") == 0 && klass->GetImage() == GetCoreLibraryImage();
}

ManagedField ManagedListItemsField(ManagedClass klass)
{
    if (!ManagedClassIsGenericList(klass) || klass->GetFields().size() < 2)
        return nullptr;
    return klass->GetFields()[1];
}

const char* ManagedMethodGetName(ManagedMethod method) { return method->GetName(); }
int ManagedMethodGetParamCount(ManagedMethod method) { return method->GetParameterCount(); }
ManagedType ManagedMethodGetParamType(ManagedMethod method, int index) { return method->GetParameterType(index); }
ManagedType ManagedMethodGetReturnType(ManagedMethod method) { return method->GetReturnType(); }
bool ManagedMethodIsInstance(ManagedMethod method) { return !method->IsStatic(); }
bool ManagedMethodHasAttribute(ManagedMethod method, ManagedClass attributeClass) { return method->HasAttribute(attributeClass); }
const char* ManagedFieldGetName(ManagedField field) { return field->GetName(); }
ManagedClass ManagedFieldGetParent(ManagedField field) { return field->GetParent(); }
ManagedType ManagedFieldGetType(ManagedField field) { return field->GetType(); }
uint32_t ManagedFieldGetFlags(ManagedField field) { return field->GetFlags(); }
size_t ManagedFieldGetOffset(ManagedField field) { return field->GetOffset(); }
bool ManagedFieldHasAttribute(ManagedField field, ManagedClass attributeClass) { return field->HasAttribute(attributeClass); }
bool ManagedFieldIsPublic(uint32_t fieldFlags) { return (fieldFlags & 0xF) == kFieldAttributePublic; }
int ManagedTypeGetTypeCode(ManagedType type) { return type->typeCode; }
ManagedClass ManagedTypeGetClass(ManagedType type) { return type->klass; }

ManagedClass ManagedTypeGetClassOrElementClass(ManagedType type)
{
    return type->klass->IsArray() ? type->klass->GetElementClass() : type->klass;
}

char* ManagedTypeGetName(ManagedType type)
{
    const size_t length = FormatScriptClassFullName(type->klass, nullptr, 0);
    char* name = static_cast<char*>(std::malloc(length + 1));
    FormatScriptClassFullName(type->klass, name, length + 1);
    return name;
}

void ManagedFree(void* memory)
{
    std::free(memory);
}

std::string FormatUnsupportedEnumFieldMessage(ManagedField field)
{
    char* typeName = ManagedTypeGetName(field->GetType());
    char message[1024];
    std::snprintf(message, sizeof(message), "Unsupported enum type '%s' used for field '%s' in class '%s'", typeName,
                  field->GetName(), field->GetParent()->GetName());
    ManagedFree(typeName);
    return message;
}
