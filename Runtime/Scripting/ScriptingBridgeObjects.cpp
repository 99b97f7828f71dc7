#include <cstring>
#include <memory>
#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingGCHandles.h"
#include "Platform/ScriptingRuntime/ScriptingHeapWalk.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Scripting/ManagedDirectCall.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

size_t ManagedArrayElementsOffset()
{
    return ScriptingArray::ElementsOffset();
}

ManagedClass ManagedObjectGetClass(ManagedObject object)
{
    return object != nullptr ? object->GetScriptingClass() : nullptr;
}

ManagedObjectRef ManagedObjectNew(ManagedClass klass)
{
    if (klass == nullptr || klass->IsAbstract())
        return nullptr;
    if (klass->IsValueType())
        return ScriptingBox::Create(klass, nullptr);
    if (klass->GetFactory() == nullptr)
        return nullptr;
    ManagedObjectRef object = klass->GetFactory()(klass);
    // The class is stored in the object: every later query reads it without a lookup.
    if (object.Get() != nullptr)
        object->SetScriptingClass(klass);
    return object;
}

void ManagedObjectRunConstructorChecked(ManagedObject object, ManagedObjectRef* exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    if (object == nullptr)
        return;
    const ScriptingMethod* constructor =
        object->GetScriptingClass()->FindMethod(".ctor", 0, kMethodSearchInstanceOnly | kMethodSearchThisClassOnly);
    if (constructor == nullptr)
        return;
    Ref<Exception> thrown;
    InvokeScriptMethodCatching(*constructor, object, nullptr, 0, &thrown);
    if (exception != nullptr)
        *exception = thrown;
}

void ManagedObjectRunConstructor(ManagedObject object)
{
    ManagedObjectRef exception;
    ManagedObjectRunConstructorChecked(object, &exception);
    if (exception.Get() != nullptr)
        LogManagedException(exception.Get(), 0, "");
}

ManagedMethod ManagedObjectGetVirtualMethod(ManagedObject object, ManagedMethod method)
{
    if (object == nullptr || method == nullptr)
        return method;
    const ScriptingMethod* found =
        object->GetScriptingClass()->FindMethod(method->GetName(), method->GetParameterCount(), kMethodSearchInstanceOnly);
    return found != nullptr ? found : method;
}

Object* ManagedObjectGetCachedPtr(ManagedObject wrapper) { return wrapper != nullptr ? wrapper->GetCachedPtr() : nullptr; }
void ManagedObjectSetCachedPtr(ManagedObject wrapper, Object* native) { wrapper->SetCachedPtr(native); }
int32_t ManagedObjectGetInstanceID(ManagedObject wrapper) { return wrapper != nullptr ? wrapper->GetInstanceID() : 0; }
void ManagedObjectSetInstanceID(ManagedObject wrapper, int32_t instanceID) { wrapper->SetInstanceID(instanceID); }

ManagedObjectRef CreateManagedWrapperForClassID(int classID)
{
    ScriptingManagerServices* services = GetScriptingManagerServices();
    if (services == nullptr)
        return nullptr;
    for (int id = classID; id > 0; id = Object::GetSuperClassID(id))
    {
        if (ManagedClass klass = services->WrapperClassForClassID(id))
            return ManagedObjectNew(klass);
    }
    if (ManagedClass klass = services->WrapperClassForClassID(0))
        return ManagedObjectNew(klass);
    return nullptr;
}

ManagedObjectRef CreateManagedArray(ManagedClass elementClass, size_t, int32_t length)
{
    return ScriptingArray::Create(elementClass, length);
}

int32_t GetScriptingArrayLength(ManagedObject array)
{
    return array != nullptr ? ManagedArrayGetLength(array) : 0;
}

int32_t ManagedArrayGetLength(ManagedObject array)
{
    return static_cast<ScriptingArray*>(array)->GetLength();
}

void* ManagedArrayElementAddress(ManagedObject array, int32_t index, size_t elementSize)
{
    return reinterpret_cast<unsigned char*>(array) + ScriptingArray::ElementsOffset() + static_cast<size_t>(index) * elementSize;
}

void SetManagedArrayObjectElement(ManagedObject array, int32_t index, ManagedObject value)
{
    static_cast<ScriptingArray*>(array)->SetReference(index, value);
}

void SetManagedArrayStringElement(ManagedObject array, int32_t index, ManagedObject value)
{
    SetManagedArrayObjectElement(array, index, value);
}

ManagedObject GetManagedArrayElement4(ManagedObject array, int32_t index)
{
    return static_cast<ScriptingArray*>(array)->GetReference(index);
}

ManagedObjectRef CreateManagedArrayFromObjects(ManagedObject const* objects, int32_t count, ManagedClass elementClass)
{
    Ref<ScriptingArray> array = ScriptingArray::Create(elementClass, count);
    for (int32_t i = 0; i < count; ++i)
        array->SetReference(i, objects[i]);
    return array;
}

ManagedObjectRef CreateManagedString(const char* utf8)
{
    return CreateManagedStringFromUTF8(utf8, utf8 != nullptr ? std::strlen(utf8) : 0);
}

ManagedObjectRef CreateManagedStringFromUTF8(const char* bytes, size_t byteCount)
{
    return ScriptingStringObject::Create(bytes, byteCount);
}

ManagedObjectRef CreateManagedStringFromUTF16(const char16_t* units, size_t unitCount)
{
    return ScriptingStringObject::CreateFromUtf16(units, unitCount);
}

std::string ManagedStringToUTF8(ManagedObject string)
{
    ScriptingStringObject* text = dynamic_cast<ScriptingStringObject*>(string);
    if (text == nullptr)
        return std::string();
    return std::string(text->GetBytes(), text->GetByteLength());
}

bool ManagedStringArgIsNull(const ManagedObject* argument)
{
    return argument == nullptr || *argument == nullptr;
}

void ManagedStringArgToStdString(std::string& out, const ManagedObject* argument)
{
    out = ManagedStringArgIsNull(argument) ? std::string() : ManagedStringToUTF8(*argument);
}

ManagedObject RequireManagedValue(ManagedObject value)
{
    if (value == nullptr)
        RaiseNullReferenceException("(null)");
    return value;
}

ManagedGCHandle ManagedGCHandleNewPinned(ManagedObject object) { return NewScriptingGCHandle(object); }
ManagedObject ManagedGCHandleGetTarget(ManagedGCHandle handle) { return GetScriptingGCHandleTarget(handle); }
void ManagedGCHandleFree(ManagedGCHandle handle) { FreeScriptingGCHandle(handle); }
void ManagedGarbageCollect() {}

namespace
{
std::unique_ptr<ScriptingHeapWalk> gHeapWalk;
}

bool ManagedHeapWalkBegin(ManagedClass rootClass, size_t maxCount, ManagedHeapWalkCallback callback, void* userData)
{
    gHeapWalk = std::make_unique<ScriptingHeapWalk>(rootClass, maxCount, callback, userData);
    return true;
}

void ManagedHeapWalkFromObject(ManagedObject root)
{
    if (gHeapWalk)
        gHeapWalk->WalkFrom(root);
}

void ManagedHeapWalkFromStaticFields()
{
    if (gHeapWalk)
        gHeapWalk->WalkStaticFields();
}

void ManagedHeapWalkEnd()
{
    gHeapWalk.reset();
}

namespace
{
// Value arguments are given by address, references as themselves.
ScriptValue ArgumentValue(const ScriptingType* type, void* argument)
{
    if (IsPrimitiveTypeCode(type->typeCode) || type->typeCode == kScriptTypeValueType)
        return ReadScriptValue(type->klass, argument);
    return UnboxScriptValue(static_cast<ScriptingObject*>(argument));
}

ManagedObjectRef Invoke(ManagedMethod method, ManagedObject target, const ScriptValue* values, int count,
                        ManagedObjectRef* exception)
{
    Ref<Exception> thrown;
    ScriptValue result = InvokeScriptMethodCatching(*method, target, values, count, &thrown);
    if (exception != nullptr)
        *exception = thrown;
    if (thrown.Get() != nullptr || result.GetKind() == ScriptValue::kNull)
        return nullptr;
    return BoxScriptValue(result);
}

ManagedObjectRef Invoke(ManagedMethod method, ManagedObject target, const std::vector<ScriptValue>& values,
                        ManagedObjectRef* exception)
{
    return Invoke(method, target, values.data(), static_cast<int>(values.size()), exception);
}
} // namespace

namespace
{
// Kept apart so that the direct call's path does not pay for this one's frame.
[[gnu::noinline]] ManagedObjectRef InvokeWithArgumentList(ManagedMethod method, ManagedObject target, void** arguments,
                                                          ManagedObjectRef* exception)
{
    if (method->GetParameterCount() == 0)
        return Invoke(method, target, nullptr, 0, exception);
    std::vector<ScriptValue> values;
    for (int i = 0; i < method->GetParameterCount(); ++i)
        values.push_back(ArgumentValue(method->GetParameterType(i), arguments[i]));
    return Invoke(method, target, values, exception);
}
} // namespace

ManagedObjectRef InvokeManagedMethod(ManagedMethod method, ManagedObject target, void** arguments, ManagedObjectRef* exception)
{
    // The frame loop's calls take no arguments and give nothing back: nothing is boxed for them.
    if (!ManagedMethodHasDirectCall(method))
        return InvokeWithArgumentList(method, target, arguments, exception);
    ManagedObjectRef thrown = InvokeManagedMethodDirect(method, target);
    if (exception != nullptr)
        *exception = static_cast<ManagedObjectRef&&>(thrown);
    return nullptr;
}

ManagedObjectRef InvokeManagedMethodBoxed(ManagedMethod method, ManagedObject target, ManagedObject const* arguments,
                                          ManagedObjectRef* exception)
{
    std::vector<ScriptValue> values;
    for (int i = 0; i < method->GetParameterCount(); ++i)
        values.push_back(UnboxScriptValue(arguments[i]));
    return Invoke(method, target, values, exception);
}
