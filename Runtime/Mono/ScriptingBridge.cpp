#include "Runtime/Mono/ScriptingBridge.h"
#include <cstring>
#include <map>
#include <mutex>
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// System.Type: what script code passes for "a class" (typeof(T)); one per class.
class RuntimeTypeObject final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(RuntimeTypeObject)
public:
    ScriptingClass* described = nullptr;
};

std::mutex& TypeObjectsMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::map<ScriptingClass*, Ref<RuntimeTypeObject>>& TypeObjects()
{
    static std::map<ScriptingClass*, Ref<RuntimeTypeObject>> objects;
    return objects;
}

struct GCHandleTable
{
    std::mutex mutex;
    std::vector<Ref<ScriptingObject>> slots; // handle - 1
    std::vector<uint32_t> freeSlots;
};
GCHandleTable& Handles()
{
    static GCHandleTable table;
    return table;
}
} // namespace

ORVEX_SCRIPT_CLASS(RuntimeTypeObject, kCoreLibraryImageName, "System", "RuntimeType", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}

ORVEX_SCRIPT_CLASS(OrvexEngine::OrvexException, kEngineImageName, "OrvexEngine", "OrvexException", SystemException,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
}

void RaiseOrvexException(const char* message)
{
    ThrowScriptException(OrvexEngine::OrvexException::StaticClass(), "%s", message);
}

void RaiseArgumentException(const char* message)
{
    ThrowScriptException(ArgumentException::StaticClass(), "%s", message);
}

void RaiseNullReferenceException()
{
    ThrowScriptNullReference();
}

ManagedClass ManagedObjectGetClass(ManagedObject object)
{
    return object != nullptr ? object->GetScriptingClass() : nullptr;
}

Object* ManagedObjectGetCachedPtr(ManagedObject object)
{
    return object != nullptr ? object->GetCachedPtr() : nullptr;
}

void ManagedObjectSetCachedPtr(ManagedObject object, Object* cachedPtr)
{
    if (object != nullptr)
        object->SetCachedPtr(cachedPtr);
}

int32_t ManagedObjectGetInstanceID(ManagedObject object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

void ManagedObjectSetInstanceID(ManagedObject object, int32_t instanceID)
{
    if (object != nullptr)
        object->SetInstanceID(instanceID);
}

ManagedObject ManagedObjectNew(ManagedClass klass, ManagedObjectRef* exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    if (klass == nullptr || klass->IsAbstract() || klass->IsInterface() || klass->IsValueType())
        return nullptr;
    ScriptingObjectFactory factory = klass->GetFactory();
    if (factory == nullptr)
        return nullptr;
    ScriptingObject* object = nullptr;
    try
    {
        object = factory(klass);
    }
    catch (...)
    {
        Ref<Exception> caught = CaptureCurrentScriptException();
        if (exception != nullptr)
            *exception = ManagedObjectRef(caught);
        return nullptr;
    }
    if (object != nullptr && object->GetScriptingClass() != klass)
        object->SetScriptingClass(klass);
    return object;
}

ManagedMethod ManagedObjectGetVirtualMethod(ManagedObject object, ManagedMethod method)
{
    if (object == nullptr || method == nullptr)
        return method;
    ManagedMethod own = object->GetScriptingClass()->FindMethod(method->GetName(), method->GetParameterCount(),
                                                                method->IsStatic() ? kStaticOnly : kInstanceOnly);
    return own != nullptr ? own : method;
}

const void* ManagedObjectUnbox(ManagedObject object)
{
    if (object == nullptr || !object->GetScriptingClass()->IsValueType())
        return nullptr;
    return static_cast<ScriptingBox*>(object)->GetData();
}

ManagedObjectRef ManagedBoxValue(ManagedClass valueClass, const void* value)
{
    if (valueClass == nullptr || !valueClass->IsValueType())
        return nullptr;
    return ManagedObjectRef(ScriptingBox::Create(valueClass, value));
}

const char* ManagedClassGetName(ManagedClass klass)
{
    return klass != nullptr ? klass->GetName() : "";
}

const char* ManagedClassGetNamespace(ManagedClass klass)
{
    return klass != nullptr ? klass->GetNamespace() : "";
}

ManagedImage ManagedClassGetImage(ManagedClass klass)
{
    return klass != nullptr ? klass->GetImage() : nullptr;
}

ManagedClass ManagedClassGetParent(ManagedClass klass)
{
    return klass != nullptr ? klass->GetParent() : nullptr;
}

ManagedType ManagedClassGetType(ManagedClass klass)
{
    return klass != nullptr ? klass->GetType() : nullptr;
}

bool ManagedClassIsSubclassOf(ManagedClass klass, ManagedClass base)
{
    return klass != nullptr && base != nullptr && klass->IsSubclassOf(base);
}

bool ManagedClassIsAbstract(ManagedClass klass)
{
    return klass != nullptr && (klass->IsAbstract() || klass->IsInterface());
}

bool ManagedClassIsGeneric(ManagedClass klass)
{
    return klass != nullptr && klass->IsGenericDefinition();
}

bool ManagedClassHasAttribute(ManagedClass klass, ManagedClass attributeClass)
{
    return klass != nullptr && attributeClass != nullptr && klass->HasAttribute(attributeClass);
}

ManagedMethod ManagedClassFindMethod(ManagedClass klass, const char* name, int parameterCount)
{
    return klass != nullptr && name != nullptr ? klass->FindMethod(name, parameterCount, 0) : nullptr;
}

ManagedMethod ManagedClassFindMethodWithFlags(ManagedClass klass, const char* name, int parameterCount, int flags)
{
    return klass != nullptr && name != nullptr ? klass->FindMethod(name, parameterCount, flags) : nullptr;
}

void ManagedClassGetMethods(ManagedClass klass, std::vector<ManagedMethod>& out)
{
    if (klass == nullptr)
        return;
    for (ScriptingMethod* method : klass->GetMethods())
        out.push_back(method);
}

ManagedClass ManagedClassFromName(ManagedImage image, const char* namespaceName, const char* className)
{
    if (image == nullptr || className == nullptr)
        return nullptr;
    return image->FindClass(namespaceName != nullptr ? namespaceName : "", className);
}

ManagedObject ManagedClassGetSystemType(ManagedClass klass)
{
    if (klass == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(TypeObjectsMutex());
    Ref<RuntimeTypeObject>& slot = TypeObjects()[klass];
    if (slot.Get() == nullptr)
    {
        slot = NewScriptObject<RuntimeTypeObject>();
        slot.Get()->described = klass;
    }
    return slot.Get();
}

ManagedClass ManagedClassFromSystemType(ManagedObject systemType)
{
    if (systemType == nullptr || systemType->GetScriptingClass() != RuntimeTypeObject::StaticClass())
        return nullptr;
    return static_cast<RuntimeTypeObject*>(systemType)->described;
}

ManagedClass GetSystemTypeClass()
{
    return RuntimeTypeObject::StaticClass();
}

ManagedClass ManagedArrayClassOf(ManagedClass elementClass, int rank)
{
    return elementClass != nullptr ? elementClass->GetArrayClass(rank) : nullptr;
}

const char* ManagedMethodGetName(ManagedMethod method)
{
    return method != nullptr ? method->GetName() : "";
}

int ManagedMethodGetParamCount(ManagedMethod method)
{
    return method != nullptr ? method->GetParameterCount() : 0;
}

ManagedType ManagedMethodGetParamType(ManagedMethod method, int index)
{
    return method != nullptr ? method->GetParameterType(index) : nullptr;
}

ManagedType ManagedMethodGetReturnType(ManagedMethod method)
{
    return method != nullptr ? method->GetReturnType() : nullptr;
}

bool ManagedMethodIsInstance(ManagedMethod method)
{
    return method != nullptr && !method->IsStatic();
}

ManagedClass ManagedTypeGetClass(ManagedType type)
{
    return type != nullptr ? type->klass : nullptr;
}

int ManagedTypeGetTypeCode(ManagedType type)
{
    return type != nullptr ? type->typeCode : kScriptTypeVoid;
}

const char* ManagedImageGetName(ManagedImage image)
{
    return image != nullptr ? image->GetName() : "";
}

ScriptingDomain* GetManagedDomain()
{
    return nullptr;
}

ManagedImage OpenLoadedManagedImage(ScriptingDomain*, const char* assemblyName)
{
    return assemblyName != nullptr ? FindScriptingImage(assemblyName) : nullptr;
}

ManagedObjectRef CreateManagedString(const char* utf8)
{
    if (utf8 == nullptr)
        return nullptr;
    return ManagedObjectRef(ScriptingStringObject::Create(utf8, std::strlen(utf8)));
}

ManagedObjectRef CreateManagedStringFromUTF8(const char* bytes, int32_t length)
{
    if (bytes == nullptr || length < 0)
        return nullptr;
    return ManagedObjectRef(ScriptingStringObject::Create(bytes, static_cast<size_t>(length)));
}

std::string ManagedStringToUTF8(ManagedObject string)
{
    if (string == nullptr || string->GetScriptingClass() != ScriptingStringObject::StaticClass())
        return std::string();
    const ScriptingStringObject* text = static_cast<const ScriptingStringObject*>(string);
    return std::string(text->GetBytes(), text->GetByteLength());
}

ManagedObjectRef CreateManagedArray(ManagedClass elementClass, int32_t length)
{
    if (elementClass == nullptr || length < 0)
        return nullptr;
    return ManagedObjectRef(ScriptingArray::Create(elementClass, length));
}

ManagedObjectRef CreateManagedArrayFromObjects(const ManagedObject* objects, int32_t count, ManagedClass elementClass)
{
    ManagedObjectRef array = CreateManagedArray(elementClass, count);
    if (array.Get() == nullptr)
        return nullptr;
    ScriptingArray* elements = static_cast<ScriptingArray*>(array.Get());
    if (!elements->HoldsReferences())
        return array;
    for (int32_t i = 0; i < count; ++i)
        elements->SetReference(i, objects[i]);
    return array;
}

void SetManagedArrayObjectElement(ManagedObject array, int32_t index, ManagedObject value)
{
    ScriptingArray* elements = static_cast<ScriptingArray*>(array);
    if (elements == nullptr || !elements->GetScriptingClass()->IsArray() || !elements->HoldsReferences() || index < 0 ||
        index >= elements->GetLength())
        return;
    elements->SetReference(index, value);
}

int32_t ManagedArrayGetLength(ManagedObject array)
{
    if (array == nullptr || !array->GetScriptingClass()->IsArray())
        return 0;
    return static_cast<ScriptingArray*>(array)->GetLength();
}

ManagedObject GetManagedArrayObjectElement(ManagedObject array, int32_t index)
{
    ScriptingArray* elements = static_cast<ScriptingArray*>(array);
    if (elements == nullptr || !elements->GetScriptingClass()->IsArray() || !elements->HoldsReferences() || index < 0 ||
        index >= elements->GetLength())
        return nullptr;
    return elements->GetReference(index);
}

ManagedGCHandle ManagedGCHandleNewPinned(ManagedObject object)
{
    if (object == nullptr)
        return 0;
    GCHandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (!table.freeSlots.empty())
    {
        const uint32_t slot = table.freeSlots.back();
        table.freeSlots.pop_back();
        table.slots[slot] = object;
        return slot + 1;
    }
    table.slots.emplace_back(object);
    return static_cast<ManagedGCHandle>(table.slots.size());
}

ManagedObject ManagedGCHandleGetTarget(ManagedGCHandle handle)
{
    if (handle == 0)
        return nullptr;
    GCHandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    return handle <= table.slots.size() ? table.slots[handle - 1].Get() : nullptr;
}

void ManagedGCHandleFree(ManagedGCHandle handle)
{
    if (handle == 0)
        return;
    Ref<ScriptingObject> released;
    GCHandleTable& table = Handles();
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        if (handle > table.slots.size() || table.slots[handle - 1].Get() == nullptr)
            return;
        // The object may run script-side destructors: it is released outside the lock.
        released = static_cast<Ref<ScriptingObject>&&>(table.slots[handle - 1]);
        table.slots[handle - 1] = nullptr;
        table.freeSlots.push_back(handle - 1);
    }
}

namespace
{
ScriptValue CatchingInvoke(ManagedMethod method, ManagedObject target, const ScriptValue* arguments,
                           int argumentCount, bool checked, ManagedObjectRef* exception)
{
    try
    {
        if (checked)
        {
            if (argumentCount != method->GetParameterCount())
                ThrowScriptException(ArgumentException::StaticClass(),
                                     "Parameter count mismatch: %s takes %d, %d given.", method->GetName(),
                                     method->GetParameterCount(), argumentCount);
            if (!method->IsStatic())
            {
                if (target == nullptr)
                    ThrowScriptNullReference();
                if (!target->GetScriptingClass()->IsSubclassOf(method->GetDeclaringClass()))
                    ThrowScriptException(ArgumentException::StaticClass(), "Object does not match target type.");
            }
        }
        ScriptCallFrame frame(method);
        return method->Invoke(method->IsStatic() ? nullptr : target, arguments);
    }
    catch (...)
    {
        Ref<Exception> caught = CaptureCurrentScriptException();
        if (exception != nullptr)
            *exception = ManagedObjectRef(caught);
        return ScriptValue();
    }
}
} // namespace

ScriptValue InvokeManagedMethod(ManagedMethod method, ManagedObject target, const ScriptValue* arguments,
                                int argumentCount, ManagedObjectRef* exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    if (method == nullptr)
        return ScriptValue();
    return CatchingInvoke(method, target, arguments, argumentCount, true, exception);
}

ScriptValue InvokeManagedMethodOfOwnClass(ManagedMethod method, ManagedObject target, ManagedObjectRef* exception)
{
    if (method == nullptr || target == nullptr)
        return ScriptValue();
    return CatchingInvoke(method, target, nullptr, 0, false, exception);
}

void LogManagedException(ManagedObject exception, int32_t instanceID, const char* prefix)
{
    if (exception == nullptr)
        return;
    char className[256];
    FormatScriptClassFullName(exception->GetScriptingClass(), className, sizeof(className));
    std::string message = prefix != nullptr ? prefix : "";
    message += className;
    const Exception* thrown = dynamic_cast<const Exception*>(exception);
    std::string trace;
    if (thrown != nullptr)
    {
        if (!thrown->get_Message().IsNullOrEmpty())
        {
            message += ": ";
            message += thrown->get_Message().CStr();
        }
        trace = thrown->get_StackTrace().CStr();
    }
    const Object* context = instanceID != 0 ? Object::IDToPointer(instanceID) : nullptr;
    DispatchLogEntry(message.c_str(), trace.c_str(), trace.c_str(), 0, "", -1,
                     kLogModeScriptingException | kLogModeScriptingError | kLogModeLog, context, 0, 0);
}
