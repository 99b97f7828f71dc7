#pragma once
// The operations of the scripting runtime that the script host calls, named as the host
// names them: one include for every source of the host. Handles are plain pointers into the
// runtime; a ManagedObject is borrowed, kept alive by whoever holds a Ref or a GC handle.
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"

class ScriptingClass;
class ScriptingMethod;
class ScriptingImage;
struct ScriptingType;

typedef ScriptingObject* ManagedObject;
typedef ScriptingClass* ManagedClass;
typedef const ScriptingMethod* ManagedMethod;
typedef ScriptingImage* ManagedImage;
typedef const ScriptingType* ManagedType;
typedef uint32_t ManagedGCHandle;
typedef Ref<ScriptingObject> ManagedObjectRef;
struct ScriptingDomain;

// Method search flags.
constexpr int kInstanceOnly = kMethodSearchInstanceOnly;
constexpr int kStaticOnly = kMethodSearchStaticOnly;
constexpr int kParameterless = kMethodSearchParameterless;
constexpr int kThisClassOnly = kMethodSearchThisClassOnly;

// Objects.
ManagedClass ManagedObjectGetClass(ManagedObject object);
Object* ManagedObjectGetCachedPtr(ManagedObject object);
void ManagedObjectSetCachedPtr(ManagedObject object, Object* cachedPtr);
int32_t ManagedObjectGetInstanceID(ManagedObject object);
void ManagedObjectSetInstanceID(ManagedObject object, int32_t instanceID);
// A new instance with its members' initial values (its C++ constructor has run); null for
// classes that cannot be made (abstract, interfaces, value types) and when the constructor
// threw (the exception is handed out when asked, else dropped).
ManagedObject ManagedObjectNew(ManagedClass klass, ManagedObjectRef* exception = nullptr);
// The method that runs for the object: the class's own declaration of that name and
// parameter count, else the given one.
ManagedMethod ManagedObjectGetVirtualMethod(ManagedObject object, ManagedMethod method);
// The value inside a box; null for objects that are no box.
const void* ManagedObjectUnbox(ManagedObject object);
ManagedObjectRef ManagedBoxValue(ManagedClass valueClass, const void* value);

// Classes.
const char* ManagedClassGetName(ManagedClass klass);
const char* ManagedClassGetNamespace(ManagedClass klass);
ManagedImage ManagedClassGetImage(ManagedClass klass);
ManagedClass ManagedClassGetParent(ManagedClass klass);
ManagedType ManagedClassGetType(ManagedClass klass);
bool ManagedClassIsSubclassOf(ManagedClass klass, ManagedClass base);
bool ManagedClassIsAbstract(ManagedClass klass);
bool ManagedClassIsGeneric(ManagedClass klass);
bool ManagedClassHasAttribute(ManagedClass klass, ManagedClass attributeClass);
ManagedMethod ManagedClassFindMethod(ManagedClass klass, const char* name, int parameterCount);
ManagedMethod ManagedClassFindMethodWithFlags(ManagedClass klass, const char* name, int parameterCount, int flags);
// Appends the methods the class itself declares, in declaration order.
void ManagedClassGetMethods(ManagedClass klass, std::vector<ManagedMethod>& out);
ManagedClass ManagedClassFromName(ManagedImage image, const char* namespaceName, const char* className);
// The System.Type object of a class (one per class), and back; null for null.
ManagedObject ManagedClassGetSystemType(ManagedClass klass);
ManagedClass ManagedClassFromSystemType(ManagedObject systemType);
ManagedClass GetSystemTypeClass();
ManagedClass ManagedArrayClassOf(ManagedClass elementClass, int rank);

// Methods and types.
const char* ManagedMethodGetName(ManagedMethod method);
int ManagedMethodGetParamCount(ManagedMethod method);
ManagedType ManagedMethodGetParamType(ManagedMethod method, int index);
ManagedType ManagedMethodGetReturnType(ManagedMethod method);
bool ManagedMethodIsInstance(ManagedMethod method);
ManagedClass ManagedTypeGetClass(ManagedType type);
int ManagedTypeGetTypeCode(ManagedType type);

// Images.
const char* ManagedImageGetName(ManagedImage image);
ScriptingDomain* GetManagedDomain();
// The image of that assembly name; null when no class registered into it.
ManagedImage OpenLoadedManagedImage(ScriptingDomain* domain, const char* assemblyName);

// Strings and arrays.
ManagedObjectRef CreateManagedString(const char* utf8);
ManagedObjectRef CreateManagedStringFromUTF8(const char* bytes, int32_t length);
// Empty for null and for objects that are no string.
std::string ManagedStringToUTF8(ManagedObject string);
ManagedObjectRef CreateManagedArray(ManagedClass elementClass, int32_t length);
ManagedObjectRef CreateManagedArrayFromObjects(const ManagedObject* objects, int32_t count, ManagedClass elementClass);
void SetManagedArrayObjectElement(ManagedObject array, int32_t index, ManagedObject value);
int32_t ManagedArrayGetLength(ManagedObject array);
ManagedObject GetManagedArrayObjectElement(ManagedObject array, int32_t index);

// Strong handles that keep an object alive; 0 is none.
ManagedGCHandle ManagedGCHandleNewPinned(ManagedObject object);
ManagedObject ManagedGCHandleGetTarget(ManagedGCHandle handle);
void ManagedGCHandleFree(ManagedGCHandle handle);

// Calls the method; never throws. On an exception the result is null and *exception holds
// it. The thread, target and argument count are checked as any call into script code is.
ScriptValue InvokeManagedMethod(ManagedMethod method, ManagedObject target, const ScriptValue* arguments,
                                int argumentCount, ManagedObjectRef* exception);
// The engine's own exception class, and the raising helpers of internal calls.
namespace OrvexEngine
{
ORVEX_DECLARE_SCRIPT_EXCEPTION(OrvexException, SystemException)
}
[[noreturn]] void RaiseOrvexException(const char* message);
[[noreturn]] void RaiseArgumentException(const char* message);
[[noreturn]] void RaiseNullReferenceException();

// The frame loop's form, for a parameterless method the target's own method cache found:
// the target and the count are known to fit.
ScriptValue InvokeManagedMethodOfOwnClass(ManagedMethod method, ManagedObject target, ManagedObjectRef* exception);
// Logs the exception with its stack trace as a scripting exception entry.
void LogManagedException(ManagedObject exception, int32_t instanceID, const char* prefix);
