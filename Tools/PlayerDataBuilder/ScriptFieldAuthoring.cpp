#include "Tools/PlayerDataBuilder/ScriptFieldAuthoring.h"
#include <cstring>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
template <class V> void Store(void* address, V value)
{
    std::memcpy(address, &value, sizeof(V));
}

// Raises the runtime's conversion exceptions for a value that does not fit.
void StoreValue(ManagedField field, void* address, const ScriptValue& value)
{
    const int32_t typeCode = ManagedTypeGetTypeCode(ManagedFieldGetType(field));
    switch (typeCode)
    {
    case kScriptTypeBoolean: Store<bool>(address, ScriptValueToBool(value)); return;
    case kScriptTypeChar: Store<char16_t>(address, ScriptValueToChar(value)); return;
    case kScriptTypeI1: Store(address, int8_t(ScriptValueToInteger(value, typeCode))); return;
    case kScriptTypeU1: Store(address, uint8_t(ScriptValueToUnsigned(value, typeCode))); return;
    case kScriptTypeI2: Store(address, int16_t(ScriptValueToInteger(value, typeCode))); return;
    case kScriptTypeU2: Store(address, uint16_t(ScriptValueToUnsigned(value, typeCode))); return;
    case kScriptTypeI4: Store(address, int32_t(ScriptValueToInteger(value, typeCode))); return;
    case kScriptTypeU4: Store(address, uint32_t(ScriptValueToUnsigned(value, typeCode))); return;
    case kScriptTypeI8: Store(address, int64_t(ScriptValueToInteger(value, typeCode))); return;
    case kScriptTypeU8: Store(address, uint64_t(ScriptValueToUnsigned(value, typeCode))); return;
    case kScriptTypeR4: Store(address, float(ScriptValueToFloating(value, typeCode))); return;
    case kScriptTypeR8: Store(address, ScriptValueToFloating(value, typeCode)); return;
    case kScriptTypeString: *static_cast<ScriptString*>(address) = ScriptValueToString(value); return;
    case kScriptTypeClass:
    {
        ManagedObject object = ScriptValueToObject(value, ManagedTypeGetClass(ManagedFieldGetType(field)));
        *static_cast<ManagedObjectRef*>(address) = ManagedObjectRef(object);
        return;
    }
    default: throw ArgumentException("the field's type cannot be set by value");
    }
}
} // namespace

bool SetScriptFieldValue(MonoBehaviour& component, const char* fieldName, const ScriptValue& value, std::string& error)
{
    ManagedObject instance = component.GetInstance();
    if (instance == nullptr)
    {
        error = "the script component has no script instance";
        return false;
    }
    ManagedField field = ManagedClassGetFieldByName(component.GetManagedClass(), fieldName);
    if (field == nullptr || (ManagedFieldGetFlags(field) & kFieldAttributeStatic) != 0)
    {
        error = std::string("the script class ") + ManagedClassGetName(component.GetManagedClass()) +
                " has no instance field " + fieldName;
        return false;
    }
    try
    {
        StoreValue(field, reinterpret_cast<uint8_t*>(instance) + ManagedFieldGetOffset(field), value);
    }
    catch (const Exception& exception)
    {
        error = std::string("field ") + fieldName + ": " + exception.get_Message().CStr();
        return false;
    }
    return true;
}

bool SetScriptFieldObject(MonoBehaviour& component, const char* fieldName, Object* object, std::string& error)
{
    ManagedObject wrapper = object != nullptr ? GetManagedWrapperOfObject(object) : nullptr;
    if (object != nullptr && wrapper == nullptr)
    {
        error = std::string("field ") + fieldName + ": the object has no script-side class";
        return false;
    }
    return SetScriptFieldValue(component, fieldName, ScriptValue(wrapper), error);
}
