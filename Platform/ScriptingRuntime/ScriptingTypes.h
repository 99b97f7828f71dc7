#pragma once
// Handles, type codes and flag values shared by every part of the scripting runtime.
#include <cstddef>
#include <cstdint>

class ScriptingObject;
class ScriptingClass;
class ScriptingMethod;
class ScriptingField;
class ScriptingImage;
struct ScriptingType;

// Element-type codes of the runtime's type system, numbered as the metadata standard numbers them.
enum ScriptingTypeCode : int32_t
{
    kScriptTypeEnd = 0,
    kScriptTypeVoid = 1,
    kScriptTypeBoolean = 2,
    kScriptTypeChar = 3,
    kScriptTypeI1 = 4,
    kScriptTypeU1 = 5,
    kScriptTypeI2 = 6,
    kScriptTypeU2 = 7,
    kScriptTypeI4 = 8,
    kScriptTypeU4 = 9,
    kScriptTypeI8 = 10,
    kScriptTypeU8 = 11,
    kScriptTypeR4 = 12,
    kScriptTypeR8 = 13,
    kScriptTypeString = 14,
    kScriptTypeValueType = 17,
    kScriptTypeClass = 18,
    kScriptTypeGenericInstance = 21,
    kScriptTypeObject = 28,
    kScriptTypeSZArray = 29,
};

inline bool IsPrimitiveTypeCode(int32_t code)
{
    return code >= kScriptTypeBoolean && code <= kScriptTypeR8;
}

// Type attribute flags of a class (the low bits follow the metadata standard).
enum ScriptingTypeAttributes : uint32_t
{
    kTypeAttributePublic = 0x1,
    kTypeAttributeInterface = 0x20,
    kTypeAttributeAbstract = 0x80,
    kTypeAttributeSealed = 0x100,
    kTypeAttributeSerializable = 0x2000,
};

// Field attribute flags; the low four bits are the access (6 public, 1 private, 4 family).
enum ScriptingFieldAttributes : uint32_t
{
    kFieldAttributeAccessMask = 0x7,
    kFieldAttributePrivate = 0x1,
    kFieldAttributeFamily = 0x4,
    kFieldAttributePublic = 0x6,
    kFieldAttributeStatic = 0x10,
    kFieldAttributeInitOnly = 0x20,
    kFieldAttributeNotSerialized = 0x80,
};

// Search flags of a method lookup by name.
enum ScriptingMethodSearchFlags : int
{
    kMethodSearchInstanceOnly = 1,
    kMethodSearchStaticOnly = 2,
    kMethodSearchParameterless = 4,
    kMethodSearchThisClassOnly = 8,
};

// The runtime's own kinds of class, beside the type attributes.
enum ScriptingClassKind : uint32_t
{
    kClassKindValueType = 1u << 0,
    kClassKindEnum = 1u << 1,
    kClassKindArray = 1u << 2,
    kClassKindPrimitive = 1u << 3,
    kClassKindGenericDefinition = 1u << 4,
    kClassKindGenericInstance = 1u << 5,
    // The class derives from the engine's object base: its instances are wrappers of
    // native objects and count as null once the native object is gone.
    kClassKindEngineObject = 1u << 6,
};

// Names of the images the runtime and the engine use.
extern const char* const kCoreLibraryImageName;   // "CoreLibrary.dll"
extern const char* const kEngineImageName;        // "OrvexEngine.dll"
extern const char* const kGameImageName;          // "Game.dll"
