// The command callbacks of the six transfer kinds, written once over the kind: each
// callback moves one field (or one array's elements) between the managed instance and the
// pass, in the stored form the kind's pass expects.
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Mono/Serialization/GUIStyleStoredLayout.h"
#include "Runtime/Mono/Serialization/ScriptFieldBuilder.h"
#include "Runtime/Mono/Serialization/ScriptFieldClasses.h"
#include "Runtime/Mono/Serialization/ScriptFieldSpecialValues.h"
#include "Runtime/Mono/Serialization/ScriptFieldValues.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
// A curve of a script field, stored by the curve's own transfer.
struct StoredScriptCurve
{
    AnimationCurveTpl<float> curve;
};
} // namespace

template <> struct SerializeTraits<StoredScriptCurve>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kIsBasicType = false;
    // The keys' count and the two wrap modes.
    static constexpr uint32_t kMinimumStoredSize = 12;
    template <class TransferFunction> static void Transfer(StoredScriptCurve& data, TransferFunction& transfer)
    {
        data.curve.Transfer(transfer);
    }
};

namespace
{
template <class T> constexpr bool kIsWrite = std::is_same_v<T, StreamWriteTransfer>;
template <class T>
constexpr bool kIsStreamRead = std::is_same_v<T, StreamReadTransfer> || std::is_same_v<T, SwappedStreamReadTransfer>;
template <class T> constexpr bool kIsTolerant = std::is_same_v<T, TolerantReadTransfer>;
template <class T> constexpr bool kIsTypeTree = std::is_same_v<T, TypeTreeBuildTransfer>;
template <class T> constexpr bool kIsRemap = std::is_same_v<T, PPtrRemapTransfer>;
template <class T> constexpr bool kIsReader = kIsStreamRead<T> || kIsTolerant<T>;

template <class T> constexpr uint8_t KindCode()
{
    if constexpr (std::is_same_v<T, StreamReadTransfer>)
        return kScriptStreamReadKind;
    else if constexpr (std::is_same_v<T, SwappedStreamReadTransfer>)
        return kScriptSwappedStreamReadKind;
    else if constexpr (kIsWrite<T>)
        return kScriptStreamWriteKind;
    else if constexpr (kIsTolerant<T>)
        return kScriptTolerantReadKind;
    else if constexpr (kIsTypeTree<T>)
        return kScriptTypeTreeKind;
    else
        return kScriptRemapKind;
}

// The stored element (and in-place field) type of each kind.
template <ScriptValueKind K> struct StoredTypeOf
{
    using Type = void;
};
#define ORVEX_STORED_TYPE(KIND, TYPE, NAME)                                                                  \
    template <> struct StoredTypeOf<KIND>                                                                    \
    {                                                                                                        \
        using Type = TYPE;                                                                                   \
        static constexpr const char* kTypeName = NAME;                                                       \
    };
ORVEX_STORED_TYPE(kScriptValueBool, uint8_t, "UInt8")
ORVEX_STORED_TYPE(kScriptValueU1, uint8_t, "UInt8")
ORVEX_STORED_TYPE(kScriptValueChar, uint16_t, "UInt16")
ORVEX_STORED_TYPE(kScriptValueU2, uint16_t, "UInt16")
ORVEX_STORED_TYPE(kScriptValueI1, int8_t, "SInt8")
ORVEX_STORED_TYPE(kScriptValueI2, int16_t, "SInt16")
ORVEX_STORED_TYPE(kScriptValueI4, int32_t, "int")
ORVEX_STORED_TYPE(kScriptValueU4, uint32_t, "unsigned int")
ORVEX_STORED_TYPE(kScriptValueI8, int64_t, "SInt64")
ORVEX_STORED_TYPE(kScriptValueU8, uint64_t, "UInt64")
ORVEX_STORED_TYPE(kScriptValueR4, float, "float")
ORVEX_STORED_TYPE(kScriptValueR8, double, "double")
ORVEX_STORED_TYPE(kScriptValueString, std::string, "string")
ORVEX_STORED_TYPE(kScriptValueVector3, StoredScriptVector3, "Vector3f")
ORVEX_STORED_TYPE(kScriptValueVector2, StoredScriptVector2, "Vector2f")
ORVEX_STORED_TYPE(kScriptValueVector4, StoredScriptVector4, "Vector4f")
ORVEX_STORED_TYPE(kScriptValueRect, StoredScriptRect, "Rectf")
ORVEX_STORED_TYPE(kScriptValueQuaternion, StoredScriptQuaternion, "Quaternionf")
ORVEX_STORED_TYPE(kScriptValueMatrix4x4, StoredScriptMatrix4x4, "Matrix4x4f")
ORVEX_STORED_TYPE(kScriptValueBounds, StoredScriptBounds, "AABB")
ORVEX_STORED_TYPE(kScriptValueColor, StoredScriptColor, "ColorRGBA")
ORVEX_STORED_TYPE(kScriptValueColor32, StoredScriptColor32, "ColorRGBA")
ORVEX_STORED_TYPE(kScriptValueLayerMask, StoredScriptLayerMask, "BitField")
ORVEX_STORED_TYPE(kScriptValueReference, StoredScriptReference, "PPtr<$>")
ORVEX_STORED_TYPE(kScriptValueAnimationCurve, StoredScriptCurve, "AnimationCurve")
ORVEX_STORED_TYPE(kScriptValueGradient, Gradient, "GradientNEW")
ORVEX_STORED_TYPE(kScriptValueRectOffset, StoredRectOffset, "RectOffset")
ORVEX_STORED_TYPE(kScriptValueGUIStyle, StoredGUIStyle, "GUIStyle")
#undef ORVEX_STORED_TYPE

// Objects of the API that fields store as values, through a native temporary.
template <ScriptValueKind K>
constexpr bool kIsSpecial = K == kScriptValueAnimationCurve || K == kScriptValueGradient ||
                            K == kScriptValueRectOffset || K == kScriptValueGUIStyle;

void FromManaged(ManagedClass klass, ManagedObjectRef& object, StoredScriptCurve& value)
{
    GetNativeCurveFromManaged(klass, object, value.curve);
}
void FromManaged(ManagedClass klass, ManagedObjectRef& object, Gradient& value)
{
    GetNativeGradientFromManaged(klass, object, value);
}
void FromManaged(ManagedClass klass, ManagedObjectRef& object, StoredRectOffset& value)
{
    GetNativeRectOffsetFromManaged(klass, object, value);
}
void FromManaged(ManagedClass klass, ManagedObjectRef& object, StoredGUIStyle& value)
{
    GetNativeGUIStyleFromManaged(klass, object, value);
}
void ToManaged(ManagedClass klass, const StoredScriptCurve& value, ManagedObjectRef& object)
{
    SetManagedCurveFromNative(klass, value.curve, object);
}
void ToManaged(ManagedClass klass, const Gradient& value, ManagedObjectRef& object)
{
    SetManagedGradientFromNative(klass, value, object);
}
void ToManaged(ManagedClass klass, const StoredRectOffset& value, ManagedObjectRef& object)
{
    SetManagedRectOffsetFromNative(klass, value, object);
}
void ToManaged(ManagedClass klass, const StoredGUIStyle& value, ManagedObjectRef& object)
{
    SetManagedGUIStyleFromNative(klass, value, object);
}

// The value a null array element stands for: the native type's default.
template <ScriptValueKind K> void SetNativeDefault(typename StoredTypeOf<K>::Type& value)
{
    if constexpr (K == kScriptValueGUIStyle)
        GetNativeGUIStyleDefaults(value);
    else
        value = typename StoredTypeOf<K>::Type();
}

template <ScriptValueKind K> constexpr bool kIsPlain = std::is_arithmetic_v<typename StoredTypeOf<K>::Type>;
template <ScriptValueKind K> constexpr bool kIsHandled = !std::is_void_v<typename StoredTypeOf<K>::Type>;
// 1- and 2-byte values are followed by alignment; arrays of bytes also right after the elements.
template <ScriptValueKind K> constexpr size_t StoredSizeOf()
{
    if constexpr (kIsPlain<K>)
        return sizeof(typename StoredTypeOf<K>::Type);
    else
        return 0;
}
template <ScriptValueKind K> constexpr bool kAlignsAfter = kIsPlain<K> && StoredSizeOf<K>() < 4;
template <ScriptValueKind K> constexpr bool kIsByte = K == kScriptValueBool || K == kScriptValueU1;

// Holds the managed objects a callback makes until they are stored.
void AssignReference(void* slot, ManagedObject value)
{
    *static_cast<ManagedObjectRef*>(slot) = ManagedObjectRef(value);
}

ManagedObject ReadReference(const void* slot)
{
    return *static_cast<ManagedObject const*>(slot);
}

void* FieldAddress(const ScriptTransferContext& context, const ScriptFieldCommand& command)
{
    return context.instance != nullptr ? static_cast<uint8_t*>(context.instance) + command.offset : nullptr;
}

size_t ElementSize(ManagedClass klass)
{
    return ManagedClassIsValueType(klass) ? ManagedClassGetValueSize(klass) : sizeof(ManagedObject);
}

// A script component still waiting in the loading queue (outside the object table) whose
// instance is not bound yet: its own data has not been read.
bool IsUnboundLoadingScriptComponent(const Object& object)
{
    if (object.GetClassID() != ClassID(MonoBehaviour))
        return false;
    LockObjectCreation();
    const bool registered = Object::IDToPointer(object.GetInstanceID()) == &object;
    UnlockObjectCreation();
    return !registered;
}

// A stored reference becomes the managed wrapper of its object, or null: also when the
// object is not of the field's class (a reference of another class never enters a field).
// A reader that names where the reference goes has a reference to a script component of the
// same load, not bound yet, filled in there once that component binds its instance.
ManagedObject ResolveReference(InstanceID instanceID, uint32_t flags, ManagedClass fieldClass,
                               const DeferredScriptReferenceSlot* where = nullptr)
{
    if (instanceID == 0)
        return nullptr;
    // From a file, the object may still wait in the loading queue, outside the object
    // table: its wrapper is bound to the queued object itself.
    ManagedObject wrapper = nullptr;
    if (flags == 0)
        wrapper = InstanceIDToManagedWrapper(instanceID, false);
    else if (Object* object = ResolveInstanceID(instanceID, 1))
    {
        wrapper = GetManagedWrapperOfObject(object);
        if (wrapper == nullptr && where != nullptr && IsUnboundLoadingScriptComponent(*object))
            DeferScriptReference(instanceID, *where, fieldClass);
    }
    if (wrapper != nullptr && fieldClass != nullptr && !ManagedClassIsSubclassOf(ManagedObjectGetClass(wrapper), fieldClass))
        return nullptr;
    return wrapper;
}

InstanceID ReferenceInstanceID(ManagedObject object)
{
    return object != nullptr ? ManagedObjectGetInstanceID(object) : 0;
}

ManagedObjectRef NewConstructedObject(ManagedClass klass)
{
    ManagedObjectRef object = ManagedObjectNew(klass);
    ManagedObjectRunConstructor(object.Get());
    return object;
}

void RunCommands(ScriptCommandCursor& cursor, ScriptTransferContext& context)
{
    context.cursor = &cursor;
    while (cursor.current != cursor.end)
    {
        const ScriptFieldCommand& command = *cursor.current;
        ++cursor.current;
        command.callback(command, context);
    }
}

// Takes the commands that belong to a nested command off the caller's cursor.
ScriptCommandCursor TakeNestedCommands(const ScriptFieldCommand& command, ScriptTransferContext& context)
{
    ScriptCommandCursor nested{context.cursor->current, context.cursor->current + command.nestedCount};
    context.cursor->current = nested.end;
    return nested;
}

void RunNestedScriptCommands(const ScriptCommandCursor& range, ScriptTransferContext context)
{
    DeferredScriptReferenceScope scope;
    ScriptCommandCursor cursor = range;
    context.array = nullptr;
    RunCommands(cursor, context);
}

// Basic values: in place, in the pass's own way.
template <class T, class V> void TransferPlain(T& transfer, V& value, const char* name, const char* typeName, uint32_t metaFlags)
{
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(name, typeName, &value, metaFlags);
        transfer.SetCurrentByteSize(int32_t(sizeof(V)));
        transfer.EndTransfer();
    }
    else if constexpr (kIsTolerant<T>)
    {
        ConversionFunction* converter = nullptr;
        const int found = transfer.BeginTransfer(name, typeName, &converter, false);
        if (found == 0)
            return;
        if (found == -1)
        {
            if (converter != nullptr)
                converter(&value, transfer);
        }
        else
            transfer.TransferBasicData(value);
        transfer.EndTransfer();
    }
    else if constexpr (!kIsRemap<T>)
        transfer.TransferBasicData(value);
}

template <class T, class S> void TransferValue(T& transfer, S& value, const char* name, uint32_t metaFlags)
{
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(name, S::GetTypeString(), &value, metaFlags | S::kNodeFlags);
        value.Transfer(transfer);
        transfer.EndTransfer();
    }
    else if constexpr (kIsTolerant<T>)
    {
        if (transfer.BeginTransfer(name, S::GetTypeString(), nullptr, true) == 0)
            return;
        value.Transfer(transfer);
        transfer.EndTransfer();
    }
    else if constexpr (!kIsRemap<T>)
        value.Transfer(transfer);
}

// True when a reader took a value.
template <class T> bool TransferString(T& transfer, std::string& text, const char* name, uint32_t metaFlags)
{
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(name, "string", &text, metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", nullptr, 1);
        char character = 0;
        transfer.BeginTransfer("data", "char", &character, 0);
        transfer.SetCurrentByteSize(1);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.Align();
        transfer.EndTransfer();
        return false;
    }
    else if constexpr (kIsTolerant<T>)
    {
        ConversionFunction* converter = nullptr;
        const int found = transfer.BeginTransfer(name, "string", &converter, false);
        if (found == 0)
            return false;
        bool read = true;
        if (found == -1)
            read = converter != nullptr && converter(&text, transfer);
        else
            transfer.TransferSTLStyleArray(text);
        transfer.EndTransfer();
        return read && !transfer.HasFailed();
    }
    else if constexpr (kIsRemap<T>)
        return false;
    else
    {
        transfer.TransferSTLStyleArray(text);
        transfer.Align();
        return true;
    }
}

template <class T>
bool TransferReference(T& transfer, InstanceID& instanceID, const char* name, const char* typeName, uint32_t metaFlags)
{
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(name, typeName, &instanceID, metaFlags);
        TransferPPtr(instanceID, transfer);
        transfer.EndTransfer();
        return false;
    }
    else if constexpr (kIsTolerant<T>)
    {
        if (transfer.BeginTransfer(name, "PPtr<$>", nullptr, true) == 0)
            return false;
        TransferPPtr(instanceID, transfer);
        transfer.EndTransfer();
        return !transfer.HasFailed();
    }
    else if constexpr (kIsRemap<T>)
    {
        if (metaFlags != 0)
            transfer.PushMetaFlag(metaFlags);
        transfer.RemapPPtr(instanceID);
        if (metaFlags != 0)
            transfer.PopMetaFlag();
        return true;
    }
    else
    {
        TransferPPtr(instanceID, transfer);
        return true;
    }
}

// A special value under the name by its type's own transfer. True when a reader took a value
// (a tolerant read of another stored type only through a converter).
template <class T, class S> bool TransferSpecial(T& transfer, S& value, const char* name, uint32_t metaFlags)
{
    typedef SerializeTraits<S> Traits;
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(name, Traits::GetTypeString(), &value, metaFlags);
        Traits::Transfer(value, transfer);
        transfer.EndTransfer();
        return false;
    }
    else if constexpr (kIsTolerant<T>)
    {
        ConversionFunction* converter = nullptr;
        const int found = transfer.BeginTransfer(name, Traits::GetTypeString(), &converter, false);
        if (found == 0)
            return false;
        bool read = true;
        if (found == -1)
            read = converter != nullptr && converter(&value, transfer);
        else
            Traits::Transfer(value, transfer);
        transfer.EndTransfer();
        return read && !transfer.HasFailed();
    }
    else if constexpr (kIsRemap<T>)
    {
        if (metaFlags != 0)
            transfer.PushMetaFlag(metaFlags);
        Traits::Transfer(value, transfer);
        if (metaFlags != 0)
            transfer.PopMetaFlag();
        return true;
    }
    else
    {
        Traits::Transfer(value, transfer);
        return !transfer.HasFailed();
    }
}

// One value of the kind under a name; the element node of arrays goes through here too.
template <class T, ScriptValueKind K>
void TransferStored(T& transfer, typename StoredTypeOf<K>::Type& value, const char* name, const char* typeName,
                    uint32_t metaFlags)
{
    if constexpr (kIsPlain<K>)
        TransferPlain(transfer, value, name, StoredTypeOf<K>::kTypeName, metaFlags);
    else if constexpr (K == kScriptValueString)
        TransferString(transfer, value, name, metaFlags);
    else if constexpr (K == kScriptValueReference)
        TransferReference(transfer, value.instanceID, name, typeName, metaFlags);
    else if constexpr (kIsSpecial<K>)
        TransferSpecial(transfer, value, name, metaFlags);
    else
        TransferValue(transfer, value, name, metaFlags);
}

template <class T, ScriptValueKind K> void FieldCommand(const ScriptFieldCommand& command, ScriptTransferContext& context)
{
    using Stored = typename StoredTypeOf<K>::Type;
    T& transfer = *static_cast<T*>(context.transfer);
    void* address = FieldAddress(context, command);
    if constexpr (K == kScriptValueString)
    {
        std::string text;
        if (address != nullptr && kIsWrite<T>)
            text = ManagedStringToUTF8(ReadReference(address));
        const bool read = TransferString(transfer, text, command.name, command.metaFlags);
        if (kIsReader<T> && read && address != nullptr)
        {
            ManagedObjectRef string = CreateManagedStringFromUTF8(text.data(), text.size());
            AssignReference(address, string.Get());
        }
    }
    else if constexpr (K == kScriptValueReference)
    {
        StoredScriptReference reference{0};
        if (address != nullptr && (kIsWrite<T> || kIsRemap<T>))
            reference.instanceID = ReferenceInstanceID(ReadReference(address));
        const bool read = TransferReference(transfer, reference.instanceID, command.name, command.typeName, command.metaFlags);
        if ((kIsReader<T> || kIsRemap<T>) && read && address != nullptr)
        {
            const DeferredScriptReferenceSlot where{context.owner, address, -1};
            AssignReference(address, ResolveReference(reference.instanceID, transfer.GetFlags(), command.klass,
                                                      kIsReader<T> ? &where : nullptr));
        }
    }
    else if constexpr (kIsSpecial<K>)
    {
        // A writer takes a null field's defaults from a new object it does not keep; readers
        // and the remap pass store the object they filled (made when the field held none).
        Stored value{};
        ManagedObjectRef object(address != nullptr ? ReadReference(address) : nullptr);
        if ((kIsWrite<T> || kIsRemap<T>) && address != nullptr)
            FromManaged(command.klass, object, value);
        const bool read = TransferSpecial(transfer, value, command.name, command.metaFlags);
        if ((kIsReader<T> || kIsRemap<T>) && read && address != nullptr)
        {
            ToManaged(command.klass, value, object);
            AssignReference(address, object.Get());
            if constexpr (K == kScriptValueGUIStyle)
                CallGUIStyleAfterDeserialize(object.Get());
        }
    }
    else
    {
        // Without an instance (a type tree of no object) the value is a zeroed temporary.
        Stored scratch{};
        Stored& value = address != nullptr ? *static_cast<Stored*>(address) : scratch;
        TransferStored<T, K>(transfer, value, command.name, command.typeName, command.metaFlags);
        if constexpr (K == kScriptValueBool && kIsReader<T>)
            value = value != 0 ? 1 : 0;
        if constexpr (kAlignsAfter<K>)
            transfer.Align();
    }
}

// The managed array of an array or list field.
void OpenArrayAccess(const ScriptFieldCommand& command, const ScriptTransferContext& context, ScriptArrayAccess& access)
{
    access.arraySlot = nullptr;
    access.list = nullptr;
    access.elementClass = command.klass;
    access.isList = ManagedClassIsGenericList(command.typeClass);
    access.listSlot = nullptr;
    access.listClass = access.isList ? command.typeClass : nullptr;
    access.array = nullptr;
    access.count = -1;
    void* slot = FieldAddress(context, command);
    if (slot == nullptr)
        return;
    if (!access.isList)
    {
        access.arraySlot = slot;
        access.array = ReadReference(slot);
        access.count = access.array != nullptr ? ManagedArrayGetLength(access.array) : -1;
        return;
    }
    access.listSlot = slot;
    access.list = ReadReference(slot);
    if (access.list == nullptr)
    {
        access.listHold = NewConstructedObject(command.typeClass);
        access.list = access.listHold.Get();
        if (access.list == nullptr)
            return;
    }
    ManagedField items = ManagedListItemsField(command.typeClass);
    std::vector<ManagedField> fields;
    ManagedClassGetFields(command.typeClass, fields);
    if (items == nullptr || fields.empty())
        return;
    access.arraySlot = reinterpret_cast<uint8_t*>(access.list) + ManagedFieldGetOffset(items);
    access.array = ReadReference(access.arraySlot);
    const int32_t* size = reinterpret_cast<const int32_t*>(reinterpret_cast<uint8_t*>(access.list) + ManagedFieldGetOffset(fields[0]));
    access.count = access.array != nullptr ? *size : -1;
}

void StoreArrayAccess(ScriptArrayAccess& access)
{
    if (access.arraySlot == nullptr)
        return;
    AssignReference(access.arraySlot, access.array);
    if (!access.isList)
        return;
    std::vector<ManagedField> fields;
    ManagedClassGetFields(access.listClass, fields);
    *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(access.list) + ManagedFieldGetOffset(fields[0])) = access.count;
    AssignReference(access.listSlot, access.list);
}

// A new array of the element class when the count changes; old elements are not kept.
void ResizeManagedArrayHolder(ScriptArrayAccess& access, int32_t count)
{
    if (count == access.count && access.array != nullptr)
        return;
    access.arrayHold = CreateManagedArray(access.elementClass, ElementSize(access.elementClass), count);
    access.array = access.arrayHold.Get();
    access.count = count;
}

template <ScriptValueKind K> void ManagedArrayToVector(const ScriptArrayAccess& access, std::vector<typename StoredTypeOf<K>::Type>& vector)
{
    using Stored = typename StoredTypeOf<K>::Type;
    const int32_t count = access.array != nullptr && access.count > 0 ? access.count : 0;
    vector.resize(size_t(count));
    [[maybe_unused]] const size_t elementSize = count > 0 ? ElementSize(access.elementClass) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if constexpr (K == kScriptValueString)
            vector[size_t(i)] = ManagedStringToUTF8(GetManagedArrayElement4(access.array, i));
        else if constexpr (K == kScriptValueReference)
            vector[size_t(i)].instanceID = ReferenceInstanceID(GetManagedArrayElement4(access.array, i));
        else if constexpr (kIsSpecial<K>)
        {
            ManagedObjectRef element(GetManagedArrayElement4(access.array, i));
            if (element.Get() != nullptr)
                FromManaged(access.elementClass, element, vector[size_t(i)]);
            else
                SetNativeDefault<K>(vector[size_t(i)]);
        }
        else
            std::memcpy(&vector[size_t(i)], ManagedArrayElementAddress(access.array, i, elementSize), sizeof(Stored));
    }
}

template <ScriptValueKind K>
void VectorToManagedArray(ScriptArrayAccess& access, const std::vector<typename StoredTypeOf<K>::Type>& vector, uint32_t flags)
{
    using Stored = typename StoredTypeOf<K>::Type;
    const int32_t count = int32_t(vector.size());
    ResizeManagedArrayHolder(access, count);
    if (access.array == nullptr)
        return;
    [[maybe_unused]] const size_t elementSize = count > 0 ? ElementSize(access.elementClass) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const Stored& value = vector[size_t(i)];
        if constexpr (K == kScriptValueString)
        {
            ManagedObjectRef string = CreateManagedStringFromUTF8(value.data(), value.size());
            SetManagedArrayObjectElement(access.array, i, string.Get());
        }
        else if constexpr (K == kScriptValueReference)
        {
            const DeferredScriptReferenceSlot where{access.array, nullptr, i};
            SetManagedArrayObjectElement(access.array, i,
                                         ResolveReference(value.instanceID, flags, access.elementClass, &where));
        }
        else if constexpr (kIsSpecial<K>)
        {
            // Elements already there are filled in place.
            ManagedObjectRef element(GetManagedArrayElement4(access.array, i));
            const bool made = element.Get() == nullptr;
            ToManaged(access.elementClass, value, element);
            if (made)
                SetManagedArrayObjectElement(access.array, i, element.Get());
            if constexpr (K == kScriptValueGUIStyle)
                CallGUIStyleAfterDeserialize(element.Get());
        }
        else if constexpr (K == kScriptValueBool)
            *static_cast<uint8_t*>(ManagedArrayElementAddress(access.array, i, elementSize)) = value != 0 ? 1 : 0;
        else
            std::memcpy(ManagedArrayElementAddress(access.array, i, elementSize), &value, sizeof(Stored));
    }
}

template <class T, ScriptValueKind K> void ElementCommand(const ScriptFieldCommand& command, ScriptTransferContext& context)
{
    using Stored = typename StoredTypeOf<K>::Type;
    T& transfer = *static_cast<T*>(context.transfer);
    ScriptArrayAccess& access = *context.array;
    std::vector<Stored> vector;
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(command.name, "vector", &vector, command.metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
        Stored element{};
        TransferStored<T, K>(transfer, element, "data", command.typeName, 0);
        transfer.EndArrayTransfer();
        if constexpr (kIsByte<K>)
            transfer.Align();
        transfer.EndTransfer();
        if constexpr (kAlignsAfter<K>)
            transfer.Align();
    }
    else if constexpr (kIsTolerant<T>)
    {
        if (transfer.BeginTransfer(command.name, "vector", nullptr, true) == 0)
            return;
        transfer.TransferSTLStyleArray(vector);
        transfer.EndTransfer();
        if (!transfer.HasFailed())
            VectorToManagedArray<K>(access, vector, transfer.GetFlags());
    }
    else if constexpr (kIsRemap<T>)
    {
        if constexpr (K == kScriptValueReference)
        {
            ManagedArrayToVector<K>(access, vector);
            if (command.metaFlags != 0)
                transfer.PushMetaFlag(command.metaFlags);
            for (Stored& reference : vector)
                transfer.RemapPPtr(reference.instanceID);
            if (command.metaFlags != 0)
                transfer.PopMetaFlag();
            VectorToManagedArray<K>(access, vector, transfer.GetFlags());
        }
        else if constexpr (kIsSpecial<K>)
        {
            // Null elements become new objects of the default value.
            ManagedArrayToVector<K>(access, vector);
            if (command.metaFlags != 0)
                transfer.PushMetaFlag(command.metaFlags);
            if constexpr (K == kScriptValueGUIStyle)
                for (Stored& style : vector)
                    TransferGUIStyleMembers(transfer, style);
            if (command.metaFlags != 0)
                transfer.PopMetaFlag();
            VectorToManagedArray<K>(access, vector, transfer.GetFlags());
        }
    }
    else
    {
        if constexpr (kIsWrite<T>)
            ManagedArrayToVector<K>(access, vector);
        transfer.TransferSTLStyleArray(vector);
        if constexpr (kIsByte<K>)
            transfer.Align();
        if constexpr (kAlignsAfter<K>)
            transfer.Align();
        if constexpr (kIsStreamRead<T>)
            VectorToManagedArray<K>(access, vector, transfer.GetFlags());
    }
}

template <class T> void ArrayCommand(const ScriptFieldCommand& command, ScriptTransferContext& context)
{
    T& transfer = *static_cast<T*>(context.transfer);
    ScriptArrayAccess access;
    OpenArrayAccess(command, context, access);
    if constexpr (kIsWrite<T> || kIsRemap<T>)
    {
        if (access.array == nullptr)
        {
            access.arrayHold = CreateManagedArray(access.elementClass, ElementSize(access.elementClass), 0);
            access.array = access.arrayHold.Get();
            access.count = 0;
        }
    }
    ScriptTransferContext elementContext = context;
    elementContext.array = &access;
    command.elementCallback(command, elementContext);
    if constexpr (kIsReader<T>)
    {
        if (access.count != -1)
            StoreArrayAccess(access);
    }
    else if constexpr (kIsRemap<T>)
    {
        if (transfer.IsReadingPPtr())
            StoreArrayAccess(access);
    }
    (void)transfer;
}

// The instance of a nested class: a struct in place, an object of a class field (made and
// constructed when the field holds none, and stored, except by the type tree).
template <class T>
ScriptTransferContext MakeNestedTransferContext(const ScriptFieldCommand& command, const ScriptTransferContext& context,
                                                ManagedObjectRef& hold)
{
    ScriptTransferContext nested = context;
    nested.klass = command.klass;
    nested.array = nullptr;
    const bool valueType = command.typeCode == kScriptTypeValueType;
    void* address = FieldAddress(context, command);
    if (address == nullptr)
    {
        nested.isObject = !valueType;
        if (!valueType)
            hold = ManagedObjectNew(command.klass);
        nested.instance = valueType ? nullptr : hold.Get();
        nested.owner = hold.Get();
        return nested;
    }
    if (valueType)
    {
        // Lies in the memory of the enclosing instance's owner.
        nested.isObject = false;
        nested.instance = address;
        return nested;
    }
    nested.isObject = true;
    ManagedObject object = ReadReference(address);
    if (object == nullptr)
    {
        if constexpr (kIsTypeTree<T>)
            hold = ManagedObjectNew(command.klass);
        else
        {
            hold = NewConstructedObject(command.klass);
            AssignReference(address, hold.Get());
        }
        object = hold.Get();
    }
    nested.instance = object;
    nested.owner = object;
    return nested;
}

template <class T> void NestedCommand(const ScriptFieldCommand& command, ScriptTransferContext& context)
{
    T& transfer = *static_cast<T*>(context.transfer);
    const ScriptCommandCursor range = TakeNestedCommands(command, context);
    ManagedObjectRef hold;
    if constexpr (kIsTolerant<T>)
    {
        if (transfer.BeginTransfer(command.name, command.typeName, nullptr, true) == 0)
            return;
        RunNestedScriptCommands(range, MakeNestedTransferContext<T>(command, context, hold));
        transfer.EndTransfer();
    }
    else if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(command.name, command.typeName, FieldAddress(context, command), command.metaFlags);
        RunNestedScriptCommands(range, MakeNestedTransferContext<T>(command, context, hold));
        transfer.EndTransfer();
    }
    else if constexpr (kIsRemap<T>)
    {
        const ScriptTransferContext nested = MakeNestedTransferContext<T>(command, context, hold);
        if (command.metaFlags != 0)
            transfer.PushMetaFlag(command.metaFlags);
        RunNestedScriptCommands(range, nested);
        if (command.metaFlags != 0)
            transfer.PopMetaFlag();
    }
    else
        RunNestedScriptCommands(range, MakeNestedTransferContext<T>(command, context, hold));
}

// Element i of a nested-class array: a struct in place; a null object element replaced by
// a new constructed object stored into the array.
ScriptTransferContext SelectScriptArrayElement(const ScriptTransferContext& context, ScriptArrayAccess& access, int32_t index)
{
    ScriptTransferContext element = context;
    element.klass = access.elementClass;
    element.array = nullptr;
    if (ManagedClassIsValueType(access.elementClass))
    {
        element.isObject = false;
        element.instance = ManagedArrayElementAddress(access.array, index, ElementSize(access.elementClass));
        element.owner = access.array;
        return element;
    }
    element.isObject = true;
    ManagedObject object = GetManagedArrayElement4(access.array, index);
    if (object == nullptr)
    {
        ManagedObjectRef created = NewConstructedObject(access.elementClass);
        SetManagedArrayObjectElement(access.array, index, created.Get());
        object = created.Get();
    }
    element.instance = object;
    element.owner = object;
    return element;
}

template <class T> void NestedArrayElements(const ScriptFieldCommand& command, ScriptTransferContext& context)
{
    T& transfer = *static_cast<T*>(context.transfer);
    ScriptArrayAccess& access = *context.array;
    const ScriptCommandCursor range = TakeNestedCommands(command, context);
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer(command.name, command.elementTypeName, nullptr, command.metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
        transfer.BeginTransfer("data", "Generic Mono", nullptr, 0);
        ManagedObjectRef hold;
        ScriptTransferContext element = context;
        element.klass = access.elementClass;
        element.array = nullptr;
        // Describes only: an element that never runs a constructor and is never stored.
        std::vector<uint8_t> value(ElementSize(access.elementClass), 0);
        if (ManagedClassIsValueType(access.elementClass))
        {
            element.isObject = false;
            element.instance = value.data();
        }
        else
        {
            hold = ManagedObjectNew(access.elementClass);
            element.isObject = true;
            element.instance = hold.Get();
        }
        RunNestedScriptCommands(range, element);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (kIsWrite<T>)
    {
        int32_t count = access.count;
        transfer.TransferBasicData(count);
        for (int32_t i = 0; i < count; ++i)
            RunNestedScriptCommands(range, SelectScriptArrayElement(context, access, i));
    }
    else if constexpr (kIsStreamRead<T>)
    {
        int32_t count = 0;
        transfer.TransferBasicData(count);
        // Every stored element takes at least a byte; a count the data cannot hold fails the read.
        if (!transfer.CheckStoredCount(count, 1, "array"))
            return;
        ResizeManagedArrayHolder(access, count);
        for (int32_t i = 0; i < count && access.array != nullptr; ++i)
            RunNestedScriptCommands(range, SelectScriptArrayElement(context, access, i));
    }
    else if constexpr (kIsTolerant<T>)
    {
        if (transfer.BeginTransfer(command.name, command.elementTypeName, nullptr, true) == 0)
            return;
        int32_t count = access.count;
        if (transfer.BeginArrayTransfer("Array", "Array", count))
        {
            // A stored array without a size leaves the count as it was: no array stays none.
            if (count >= 0 && transfer.CheckArrayCount(count, 1))
            {
                ResizeManagedArrayHolder(access, count);
                transfer.SetArrayIndex(0);
                for (int32_t i = 0; i < count && access.array != nullptr && !transfer.HasFailed(); ++i)
                {
                    const ScriptTransferContext element = SelectScriptArrayElement(context, access, i);
                    if (transfer.BeginTransfer("data", command.elementTypeName, nullptr, true) == 0)
                        continue;
                    RunNestedScriptCommands(range, element);
                    transfer.EndTransfer();
                }
            }
            transfer.EndArrayTransfer();
        }
        transfer.EndTransfer();
    }
    else
    {
        if (command.metaFlags != 0)
            transfer.PushMetaFlag(command.metaFlags);
        for (int32_t i = 0; i < access.count && access.array != nullptr; ++i)
            RunNestedScriptCommands(range, SelectScriptArrayElement(context, access, i));
        if (command.metaFlags != 0)
            transfer.PopMetaFlag();
    }
}

template <class T> void SerializationCallbackCommand(const ScriptFieldCommand& command, ScriptTransferContext& context)
{
    bool call = false;
    if constexpr (kIsWrite<T>)
        call = command.before != 0;
    else if constexpr (kIsReader<T>)
        call = command.after != 0;
    else if constexpr (kIsRemap<T>)
        call = command.before != 0 || static_cast<T*>(context.transfer)->IsReadingPPtr();
    // Only objects are called: a struct has no managed identity to call on.
    if (!call || context.instance == nullptr || !context.isObject)
        return;
    // A reference to a script component further on in the load is filled in when that
    // component binds: the callback is to see it, so it waits until then.
    if constexpr (kIsReader<T>)
    {
        if (PostponeAfterDeserialize(static_cast<ManagedObject>(context.instance), command.method))
            return;
    }
    ScriptingInvocationNoArgs invocation(command.method);
    invocation.target = static_cast<ManagedObject>(context.instance);
    invocation.logException = true;
    invocation.Invoke(nullptr);
}

// Kinds without a stored form here get no callback, so their fields get no command.
template <class T, ScriptValueKind K> constexpr ScriptFieldCallback FieldCallbackOf()
{
    if constexpr (kIsHandled<K>)
        return &FieldCommand<T, K>;
    else
        return nullptr;
}
template <class T, ScriptValueKind K> constexpr ScriptFieldCallback ElementCallbackOf()
{
    if constexpr (kIsHandled<K>)
        return &ElementCommand<T, K>;
    else
        return nullptr;
}

template <class T, size_t... K> void FillKindCallbacks(ScriptFieldKindCallbacks& callbacks, std::index_sequence<K...>)
{
    ((callbacks.field[K] = FieldCallbackOf<T, ScriptValueKind(K)>()), ...);
    ((callbacks.element[K] = ElementCallbackOf<T, ScriptValueKind(K)>()), ...);
}

template <class T> ScriptFieldKindCallbacks MakeKindCallbacks()
{
    ScriptFieldKindCallbacks callbacks{};
    FillKindCallbacks<T>(callbacks, std::make_index_sequence<kScriptValueKindCount>());
    callbacks.arrayCommand = &ArrayCommand<T>;
    callbacks.nestedCommand = &NestedCommand<T>;
    callbacks.nestedArrayElements = &NestedArrayElements<T>;
    callbacks.serializationCallback = &SerializationCallbackCommand<T>;
    return callbacks;
}

template <class T> void TransferScriptFieldsOfKind(T& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache)
{
    if (instance == nullptr || klass == nullptr)
        return;
    const ScriptTransferKey key{KindCode<T>(), uint8_t(kIsRemap<T> ? 1 : 0)};
    bool depthErrorReported = false;
    const ScriptFieldCommandList* list = GetScriptTransferCommands(cache, key, &depthErrorReported);
    ScriptFieldCommandList local;
    if (list == nullptr)
    {
        ScriptFieldClasses classes;
        FindScriptFieldClasses(classes);
        BuildScriptTransferCommands(klass, key, classes, local);
        list = &local;
    }
    ScriptTransferContext context{true, instance, klass, nullptr, &transfer, nullptr, instance};
    ScriptCommandCursor cursor{list->commands.begin(), list->commands.end()};
    DeferredScriptReferenceScope scope;
    RunCommands(cursor, context);
}
} // namespace

const ScriptFieldKindCallbacks* GetScriptFieldKindCallbacks(uint8_t kindCode)
{
    static const ScriptFieldKindCallbacks kStreamRead = MakeKindCallbacks<StreamReadTransfer>();
    static const ScriptFieldKindCallbacks kSwappedRead = MakeKindCallbacks<SwappedStreamReadTransfer>();
    static const ScriptFieldKindCallbacks kStreamWrite = MakeKindCallbacks<StreamWriteTransfer>();
    static const ScriptFieldKindCallbacks kTolerantRead = MakeKindCallbacks<TolerantReadTransfer>();
    static const ScriptFieldKindCallbacks kTypeTree = MakeKindCallbacks<TypeTreeBuildTransfer>();
    static const ScriptFieldKindCallbacks kRemap = MakeKindCallbacks<PPtrRemapTransfer>();
    switch (kindCode)
    {
    case kScriptStreamReadKind: return &kStreamRead;
    case kScriptSwappedStreamReadKind: return &kSwappedRead;
    case kScriptStreamWriteKind: return &kStreamWrite;
    case kScriptTolerantReadKind: return &kTolerantRead;
    case kScriptTypeTreeKind: return &kTypeTree;
    case kScriptRemapKind: return &kRemap;
    default: return nullptr;
    }
}

void TransferScriptFields(StreamWriteTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache);
}
void TransferScriptFields(StreamReadTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache);
}
void TransferScriptFields(SwappedStreamReadTransfer& transfer, ManagedObject instance, ManagedClass klass,
                          MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache);
}
void TransferScriptFields(TolerantReadTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache);
}
void TransferScriptFields(TypeTreeBuildTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache);
}
void TransferScriptFields(PPtrRemapTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache);
}
