#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

namespace
{
constexpr uint32_t kPublicSerializable = kTypeAttributePublic | kTypeAttributeSerializable;

ScriptingClass* MakeClass(const char* namespaceName, const char* name, ScriptingClass* parent, uint32_t attributes,
                          uint32_t kinds, int32_t typeCode)
{
    ScriptingImage* image = GetCoreLibraryImage();
    ScriptingClass* klass = new ScriptingClass(image, namespaceName, name, parent, attributes, kinds, typeCode);
    image->AddClass(klass);
    return klass;
}

template <class T> ScriptingClass* MakePrimitive(const char* name, ScriptingClass* valueType, int32_t typeCode)
{
    ScriptingClass* klass = MakeClass("System", name, valueType, kPublicSerializable | kTypeAttributeSealed,
                                      kClassKindValueType | kClassKindPrimitive, typeCode);
    klass->SetValueLayout(sizeof(T), &ScriptValueOpsOf<T>::kOps);
    return klass;
}

ScriptingCoreClasses BuildCoreClasses()
{
    ScriptingCoreClasses core{};
    core.object = MakeClass("System", "Object", nullptr, kPublicSerializable, 0, kScriptTypeObject);
    core.object->SetFactory(&MakeScriptObjectOf<ScriptingObject>);
    core.valueType = MakeClass("System", "ValueType", core.object, kPublicSerializable | kTypeAttributeAbstract, 0,
                               kScriptTypeClass);
    core.enumBase = MakeClass("System", "Enum", core.valueType, kPublicSerializable | kTypeAttributeAbstract, 0,
                              kScriptTypeClass);
    core.string = MakeClass("System", "String", core.object, kPublicSerializable | kTypeAttributeSealed, 0,
                            kScriptTypeString);
    core.array = MakeClass("System", "Array", core.object, kPublicSerializable | kTypeAttributeAbstract, 0,
                           kScriptTypeClass);
    core.boolean = MakePrimitive<bool>("Boolean", core.valueType, kScriptTypeBoolean);
    core.charClass = MakePrimitive<char16_t>("Char", core.valueType, kScriptTypeChar);
    core.sbyte = MakePrimitive<int8_t>("SByte", core.valueType, kScriptTypeI1);
    core.byte = MakePrimitive<uint8_t>("Byte", core.valueType, kScriptTypeU1);
    core.int16 = MakePrimitive<int16_t>("Int16", core.valueType, kScriptTypeI2);
    core.uint16 = MakePrimitive<uint16_t>("UInt16", core.valueType, kScriptTypeU2);
    core.int32 = MakePrimitive<int32_t>("Int32", core.valueType, kScriptTypeI4);
    core.uint32 = MakePrimitive<uint32_t>("UInt32", core.valueType, kScriptTypeU4);
    core.int64 = MakePrimitive<int64_t>("Int64", core.valueType, kScriptTypeI8);
    core.uint64 = MakePrimitive<uint64_t>("UInt64", core.valueType, kScriptTypeU8);
    core.single = MakePrimitive<float>("Single", core.valueType, kScriptTypeR4);
    core.doubleClass = MakePrimitive<double>("Double", core.valueType, kScriptTypeR8);
    core.attribute = MakeClass("System", "Attribute", core.object, kPublicSerializable | kTypeAttributeAbstract, 0,
                               kScriptTypeClass);
    core.enumerator = MakeClass("System.Collections", "IEnumerator", nullptr,
                                kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract, 0,
                                kScriptTypeClass);
    core.genericList = MakeClass("System.Collections.Generic", "List`1", core.object, kPublicSerializable,
                                 kClassKindGenericDefinition, kScriptTypeClass);
    return core;
}
} // namespace

const ScriptingCoreClasses& GetScriptingCoreClasses()
{
    static const ScriptingCoreClasses core = BuildCoreClasses();
    return core;
}

ScriptingClass* GetCoreClassForTypeCode(int32_t typeCode)
{
    const ScriptingCoreClasses& core = GetScriptingCoreClasses();
    switch (typeCode)
    {
    case kScriptTypeBoolean: return core.boolean;
    case kScriptTypeChar: return core.charClass;
    case kScriptTypeI1: return core.sbyte;
    case kScriptTypeU1: return core.byte;
    case kScriptTypeI2: return core.int16;
    case kScriptTypeU2: return core.uint16;
    case kScriptTypeI4: return core.int32;
    case kScriptTypeU4: return core.uint32;
    case kScriptTypeI8: return core.int64;
    case kScriptTypeU8: return core.uint64;
    case kScriptTypeR4: return core.single;
    case kScriptTypeR8: return core.doubleClass;
    case kScriptTypeString: return core.string;
    case kScriptTypeObject: return core.object;
    default: return nullptr;
    }
}

const ScriptingType* GetCoreTypeForTypeCode(int32_t typeCode)
{
    ScriptingClass* klass = GetCoreClassForTypeCode(typeCode);
    return klass != nullptr ? klass->GetType() : nullptr;
}

const ScriptingType* GetClassType(ScriptingClass* klass)
{
    return klass != nullptr ? klass->GetType() : nullptr;
}
