#pragma once
// The engine's one road to the scripting runtime: small operations over the runtime layer,
// each standing for one runtime entry point, plus a few composed ones. Every other part of
// the script host calls these and nothing deeper.
#include <cstddef>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class Object;

// Layout of objects the engine reads directly, as named offsets of the runtime's types.
size_t ManagedArrayElementsOffset();

// Element-type codes the engine tests.
enum ManagedTypeCode
{
    kManagedTypeBoolean = 2,
    kManagedTypeInt32 = 8,
    kManagedTypeSingle = 12,
    kManagedTypeDouble = 13,
    kManagedTypeString = 14,
    kManagedTypeValueType = 17,
    kManagedTypeClass = 18,
    kManagedTypeObject = 28,
};

// Start-up and domain.
ManagedDomain GetManagedDomain();
// GetCoreLibraryImage (ScriptingImage.h): the System namespaces and the generic list.

// Classes.
ManagedClass ManagedClassFromName(ManagedImage image, const char* namespaceName, const char* name);
// The core library image first, then the script manager's images in load order; the
// assembly name is not consulted.
ManagedClass FindManagedClass(const char* assemblyName, const char* namespaceName, const char* name);
// The script manager's images only, in load order.
ManagedClass FindManagedClassInScriptImages(const char* namespaceName, const char* name);
const char* ManagedClassGetName(ManagedClass klass);
const char* ManagedClassGetNamespace(ManagedClass klass);
ManagedClass ManagedClassGetParent(ManagedClass klass);
ManagedImage ManagedClassGetImage(ManagedClass klass);
const char* ManagedImageGetName(ManagedImage image);
bool ManagedClassIsSubclassOf(ManagedClass klass, ManagedClass base);
bool ManagedClassIsAbstract(ManagedClass klass);
bool ManagedClassIsGeneric(ManagedClass klass);
bool ManagedClassIsValueType(ManagedClass klass);
bool ManagedClassIsEnum(ManagedClass klass);
bool ManagedClassHasAttribute(ManagedClass klass, ManagedClass attributeClass);
uint32_t ManagedClassGetFlags(ManagedClass klass);
ManagedType ManagedClassGetType(ManagedClass klass);
// The System.Type object of the class, made once per class; null for null.
ManagedObject ManagedClassGetSystemType(ManagedClass klass);
ManagedClass ManagedClassFromSystemType(ManagedObject systemType);
// Arrays: the element type; enums: the underlying type; null for any other class.
ManagedType ManagedClassGetElementType(ManagedClass klass);
ManagedClass ManagedArrayClassOf(ManagedClass elementClass, int rank);
size_t ManagedClassGetValueSize(ManagedClass klass);
void ManagedClassGetMethods(ManagedClass klass, std::vector<ManagedMethod>& methods);
void ManagedClassGetFields(ManagedClass klass, std::vector<ManagedField>& fields);
ManagedField ManagedClassGetFieldByName(ManagedClass klass, const char* name);
ManagedMethod ManagedClassFindMethod(ManagedClass klass, const char* name, int parameterCount);
ManagedMethod ManagedClassFindMethodWithFlags(ManagedClass klass, const char* name, int parameterCount, int flags);
bool ManagedClassIsGenericList(ManagedClass klass);
ManagedField ManagedListItemsField(ManagedClass klass);

// Methods, fields and types.
const char* ManagedMethodGetName(ManagedMethod method);
int ManagedMethodGetParamCount(ManagedMethod method);
ManagedType ManagedMethodGetParamType(ManagedMethod method, int index);
ManagedType ManagedMethodGetReturnType(ManagedMethod method);
bool ManagedMethodIsInstance(ManagedMethod method);
bool ManagedMethodHasAttribute(ManagedMethod method, ManagedClass attributeClass);
const char* ManagedFieldGetName(ManagedField field);
ManagedClass ManagedFieldGetParent(ManagedField field);
ManagedType ManagedFieldGetType(ManagedField field);
uint32_t ManagedFieldGetFlags(ManagedField field);
size_t ManagedFieldGetOffset(ManagedField field);
bool ManagedFieldHasAttribute(ManagedField field, ManagedClass attributeClass);
bool ManagedFieldIsPublic(uint32_t fieldFlags);
int ManagedTypeGetTypeCode(ManagedType type);
ManagedClass ManagedTypeGetClass(ManagedType type);
ManagedClass ManagedTypeGetClassOrElementClass(ManagedType type);
// The full type name in a buffer the caller hands back to ManagedFree.
char* ManagedTypeGetName(ManagedType type);
void ManagedFree(void* memory);
// "Unsupported enum type '%s' used for field '%s' in class '%s'".
std::string FormatUnsupportedEnumFieldMessage(ManagedField field);

// Objects.
// Null for null.
ManagedClass ManagedObjectGetClass(ManagedObject object);
// Fields at their initial values; the parameterless constructor is not run. Null for a class
// that cannot have instances (abstract, or without a factory).
ManagedObjectRef ManagedObjectNew(ManagedClass klass);
// Runs the class's parameterless ".ctor" when it registers one; a thrown exception comes
// back through *exception.
void ManagedObjectRunConstructorChecked(ManagedObject object, ManagedObjectRef* exception);
// The same; an exception is logged. Null does nothing.
void ManagedObjectRunConstructor(ManagedObject object);
ManagedMethod ManagedObjectGetVirtualMethod(ManagedObject object, ManagedMethod method);
Object* ManagedObjectGetCachedPtr(ManagedObject wrapper);
void ManagedObjectSetCachedPtr(ManagedObject wrapper, Object* native);
int32_t ManagedObjectGetInstanceID(ManagedObject wrapper);
void ManagedObjectSetInstanceID(ManagedObject wrapper, int32_t instanceID);
// A new wrapper of the class registered for the class ID or its nearest registered base.
ManagedObjectRef CreateManagedWrapperForClassID(int classID);

// Arrays.
ManagedObjectRef CreateManagedArray(ManagedClass elementClass, size_t elementSize, int32_t length);
int32_t GetScriptingArrayLength(ManagedObject array);
int32_t ManagedArrayGetLength(ManagedObject array);
void* ManagedArrayElementAddress(ManagedObject array, int32_t index, size_t elementSize);
void SetManagedArrayObjectElement(ManagedObject array, int32_t index, ManagedObject value);
void SetManagedArrayStringElement(ManagedObject array, int32_t index, ManagedObject value);
// The reference element at the index (pointer-wide on this host).
ManagedObject GetManagedArrayElement4(ManagedObject array, int32_t index);
ManagedObjectRef CreateManagedArrayFromObjects(ManagedObject const* objects, int32_t count, ManagedClass elementClass);

// Strings.
ManagedObjectRef CreateManagedString(const char* utf8);
ManagedObjectRef CreateManagedStringFromUTF8(const char* bytes, size_t byteCount);
ManagedObjectRef CreateManagedStringFromUTF16(const char16_t* units, size_t unitCount);
std::string ManagedStringToUTF8(ManagedObject string);
bool ManagedStringArgIsNull(const ManagedObject* argument);
void ManagedStringArgToStdString(std::string& out, const ManagedObject* argument);
inline void ManagedStringArgToUTF8(std::string& out, const ManagedObject* argument)
{
    ManagedStringArgToStdString(out, argument);
}
// Raises NullReferenceException "(null)" for a null value.
ManagedObject RequireManagedValue(ManagedObject value);

// GC handles and the heap walk.
ManagedGCHandle ManagedGCHandleNewPinned(ManagedObject object);
ManagedObject ManagedGCHandleGetTarget(ManagedGCHandle handle);
void ManagedGCHandleFree(ManagedGCHandle handle);
// There is no collector: nothing to collect.
void ManagedGarbageCollect();
typedef void (*ManagedHeapWalkCallback)(ManagedObject object, void* userData);
bool ManagedHeapWalkBegin(ManagedClass rootClass, size_t maxCount, ManagedHeapWalkCallback callback, void* userData);
void ManagedHeapWalkFromObject(ManagedObject root);
void ManagedHeapWalkFromStaticFields();
void ManagedHeapWalkEnd();

// Invocation. Arguments point at the values (value types) or are the references themselves.
// A thrown exception comes back through *exception and the result is then null; a thread
// that is not attached is refused the same way.
ManagedObjectRef InvokeManagedMethod(ManagedMethod method, ManagedObject target, void** arguments,
                                     ManagedObjectRef* exception);
// Boxed arguments, one per parameter of the method.
ManagedObjectRef InvokeManagedMethodBoxed(ManagedMethod method, ManagedObject target, ManagedObject const* arguments,
                                          ManagedObjectRef* exception);

// Exceptions: each raises into the calling script frame and never returns.
[[noreturn]] void RaiseOrvexException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseManagedException(const char* namespaceName, const char* name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceExceptionForObject(ManagedObject object);

// Threads.
ManagedThread GetCurrentManagedThread();
ManagedThread AttachManagedThread();
void DetachManagedThread(ManagedThread thread);
// Counted attachment of the calling thread in one of four slots; its identifier, 0 when no
// slot was free (nothing is attached then). A thread that was attached already keeps that
// attachment when its last slot count goes.
unsigned long AttachScriptingThread();
// True when the calling thread had a slot.
bool DetachScriptingThread();
