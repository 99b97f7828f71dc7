#include "Runtime/Mono/Serialization/ScriptFieldBuilder.h"
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Serialization/ScriptFieldClasses.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
constexpr uint32_t kScriptFieldMetaFlag = 0x800;
constexpr uint32_t kBooleanMetaFlag = 0x100;
constexpr uint32_t kCharMetaFlag = 0x2000000;
constexpr int32_t kDepthLimit = 8;

struct ScriptFieldInfo
{
    ManagedField field;
    ManagedClass klass;
    ManagedType type;
    int32_t typeCode;
    uint32_t attributes;
    const char* name;
    ScriptTransferKey key;
    uint32_t metaFlags;
    int32_t depth;
    const ScriptFieldClasses* classes;
};

struct ScriptClassVisit
{
    ManagedClass visitedClass;
    ManagedClass scriptClass;
    const ScriptFieldClasses* classes;
    int32_t depth;
    ScriptTransferKey key;
    const ScriptFieldKindCallbacks* callbacks;
};

void BuildClassCommands(const ScriptClassVisit& visit, ScriptFieldCommandList& list, bool baseClassVisit);

// Type names of reference fields ("PPtr<$Camera>") live as long as the process: the lists
// that point at them are never rebuilt.
const char* InternReferenceTypeName(const char* className)
{
    static std::mutex mutex;
    static std::set<std::string> names;
    std::lock_guard<std::mutex> lock(mutex);
    return names.insert(std::string("PPtr<$") + className + ">").first->c_str();
}

ScriptFieldCommand& AppendCommand(ScriptFieldCommandList& list)
{
    ScriptFieldCommand empty;
    std::memset(&empty, 0, sizeof(empty));
    list.commands.push_back(empty);
    return list.commands.back();
}

void AppendCommands(ScriptFieldCommandList& list, const ScriptFieldCommandList& from)
{
    for (const ScriptFieldCommand& command : from.commands)
        list.commands.push_back(command);
}

void FillHead(ScriptFieldCommand& command, const ScriptFieldInfo& info)
{
    command.field = info.field;
    command.name = info.name;
    command.typeName = info.klass != nullptr ? ManagedClassGetName(info.klass) : "";
    command.typeClass = info.klass;
    command.typeCode = info.typeCode;
    command.offset = int32_t(ManagedFieldGetOffset(info.field));
    command.metaFlags = info.metaFlags;
}

// A class's lists are built together, one per transfer kind: the first one reports.
void ReportUnsupportedEnum(const ScriptFieldCommandList& list, ManagedField field)
{
    if (!list.enumErrorsReported)
        ErrorString(FormatUnsupportedEnumFieldMessage(field).c_str());
}

void ReportDepthLimit(ManagedClass visitedClass, ScriptFieldCommandList& list)
{
    if (list.depthErrorReported)
        return;
    list.depthErrorReported = true;
    const char* namespaceName = ManagedClassGetNamespace(visitedClass);
    std::string className = namespaceName != nullptr && namespaceName[0] != '\0'
                                ? std::string(namespaceName) + "::" + ManagedClassGetName(visitedClass)
                                : std::string(ManagedClassGetName(visitedClass));
    const std::string message = "Serialization depth limit exceeded at '" + className +
                                "'. There may be an object composition cycle in one or more of your serialized classes.";
    const Object* context = Thread::CurrentThreadIsMainThread() ? FindScriptByClass(visitedClass) : nullptr;
    ErrorStringObject(message.c_str(), context);
}

bool IsSerializedField(ScriptFieldCommandList& list, ManagedClass visitedClass, int32_t depth, ScriptFieldInfo& info)
{
    info.metaFlags = kScriptFieldMetaFlag;
    if ((info.attributes & (kFieldAttributeStatic | kFieldAttributeInitOnly | kFieldAttributeNotSerialized)) != 0)
        return false;
    const ScriptFieldClasses& classes = *info.classes;
    if (info.typeCode == kScriptTypeClass && info.klass != nullptr)
    {
        if (classes.multicastDelegate != nullptr && ManagedClassIsSubclassOf(info.klass, classes.multicastDelegate))
            return false;
        if (info.klass == ManagedFieldGetParent(info.field) &&
            (classes.engineObject == nullptr || !ManagedClassIsSubclassOf(info.klass, classes.engineObject)))
            return false;
    }
    if (depth >= kDepthLimit && (info.typeCode == kScriptTypeClass || IsScriptArrayOrListClass(info.klass)))
    {
        ReportDepthLimit(visitedClass, list);
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    if ((info.attributes & 0xF) == kFieldAttributePublic)
        return true;
    if (classes.serializePrivateVariables != nullptr &&
        ManagedClassHasAttribute(visitedClass, classes.serializePrivateVariables))
        return true;
    return classes.serializeField != nullptr && ManagedFieldHasAttribute(info.field, classes.serializeField);
}

// Derived from the class or naming it among its own or its bases' interfaces (the receiver
// class may be registered as a plain class).
bool ImplementsReceiver(ManagedClass klass, ManagedClass receiver)
{
    if (ManagedClassIsSubclassOf(klass, receiver))
        return true;
    for (ManagedClass current = klass; current != nullptr; current = ManagedClassGetParent(current))
        for (ManagedClass implemented : current->GetInterfaces())
            if (implemented == receiver || ManagedClassIsSubclassOf(implemented, receiver))
                return true;
    return false;
}

void AddSerializationCallback(const ScriptClassVisit& visit, ManagedMethod method, ScriptFieldCommandList& list,
                              bool before)
{
    const ScriptFieldClasses& classes = *visit.classes;
    if (method == nullptr || classes.serializationCallbackReceiver == nullptr ||
        visit.callbacks->serializationCallback == nullptr ||
        !ImplementsReceiver(visit.visitedClass, classes.serializationCallbackReceiver))
        return;
    // Resolved by virtual dispatch on an instance that never ran a constructor.
    ManagedObjectRef probe = ManagedObjectNew(visit.visitedClass);
    if (probe.Get() == nullptr)
        return;
    ManagedMethod implementation = ManagedObjectGetVirtualMethod(probe.Get(), method);
    // The interface's own declaration is no implementation.
    if (implementation == nullptr || implementation == method)
        return;
    ScriptFieldCommand& command = AppendCommand(list);
    command.callback = visit.callbacks->serializationCallback;
    command.method = implementation;
    command.before = before ? 1 : 0;
    command.after = before ? 0 : 1;
}

ManagedClass ListElementClass(ManagedClass listClass)
{
    ManagedField items = ManagedListItemsField(listClass);
    if (items == nullptr)
        return nullptr;
    ManagedClass arrayClass = ManagedTypeGetClass(ManagedFieldGetType(items));
    return arrayClass != nullptr ? ManagedTypeGetClass(ManagedClassGetElementType(arrayClass)) : nullptr;
}

void AddArrayField(const ScriptClassVisit& visit, const ScriptFieldInfo& info, ScriptFieldCommandList& list)
{
    ManagedClass elementClass = ManagedClassIsGenericList(info.klass)
                                    ? ListElementClass(info.klass)
                                    : ManagedTypeGetClass(ManagedClassGetElementType(info.klass));
    if (elementClass == nullptr)
        return;
    const int32_t elementTypeCode = ManagedTypeGetTypeCode(ManagedClassGetType(elementClass));
    ScriptFieldCommand command;
    std::memset(&command, 0, sizeof(command));
    FillHead(command, info);
    command.callback = visit.callbacks->arrayCommand;
    command.klass = elementClass;
    command.classTypeCode = elementTypeCode;
    if (elementTypeCode == kScriptTypeBoolean)
        command.metaFlags |= kBooleanMetaFlag;
    else if (elementTypeCode == kScriptTypeChar)
        command.metaFlags |= kCharMetaFlag;
    // Jagged arrays and arrays of arrays or lists are not stored.
    if (IsScriptArrayOrListClass(elementClass))
        return;

    bool unsupportedEnum = false;
    const ScriptValueKind kind = ClassifyScriptValueType(elementClass, elementTypeCode, *visit.classes, &unsupportedEnum);
    if (unsupportedEnum)
    {
        ReportUnsupportedEnum(list, info.field);
        return;
    }
    if (kind != kScriptValueNone)
    {
        if (visit.key.referencesOnly && !ScriptValueKindHoldsReferences(kind))
            return;
        command.elementCallback = visit.callbacks->element[kind];
        command.valueKind = kind;
        command.typeName = kind == kScriptValueReference ? InternReferenceTypeName(ManagedClassGetName(elementClass))
                                                         : command.typeName;
        command.elementTypeName = ManagedClassGetName(elementClass);
        if (command.elementCallback != nullptr)
            list.commands.push_back(command);
        return;
    }
    if ((elementTypeCode == kScriptTypeValueType || elementTypeCode == kScriptTypeClass) &&
        IsSerializableNestedClass(elementClass))
    {
        ScriptFieldCommandList nested;
        nested.depthErrorReported = list.depthErrorReported;
        nested.enumErrorsReported = list.enumErrorsReported;
        ScriptClassVisit nestedVisit = visit;
        nestedVisit.visitedClass = elementClass;
        nestedVisit.scriptClass = elementClass;
        nestedVisit.depth = info.depth + 1;
        BuildClassCommands(nestedVisit, nested, false);
        list.depthErrorReported = list.depthErrorReported || nested.depthErrorReported;
        if (visit.key.referencesOnly && nested.commands.empty())
            return;
        command.elementCallback = visit.callbacks->nestedArrayElements;
        command.nestedCount = int32_t(nested.commands.size());
        command.elementTypeName = ManagedClassGetName(elementClass);
        list.commands.push_back(command);
        AppendCommands(list, nested);
    }
}

void AddField(const ScriptClassVisit& visit, const ScriptFieldInfo& info, ScriptFieldCommandList& list)
{
    if (IsScriptArrayOrListClass(info.klass))
    {
        AddArrayField(visit, info, list);
        return;
    }
    ScriptFieldCommand command;
    std::memset(&command, 0, sizeof(command));
    FillHead(command, info);
    command.klass = info.klass;
    command.classTypeCode = info.typeCode;
    bool unsupportedEnum = false;
    const ScriptValueKind kind = ClassifyScriptValueType(info.klass, info.typeCode, *visit.classes, &unsupportedEnum);
    if (unsupportedEnum)
    {
        ReportUnsupportedEnum(list, info.field);
        return;
    }
    if (kind != kScriptValueNone)
    {
        if (kind == kScriptValueBool)
            command.metaFlags |= kBooleanMetaFlag;
        else if (kind == kScriptValueChar)
            command.metaFlags |= kCharMetaFlag;
        else if (kind == kScriptValueReference)
            command.typeName = InternReferenceTypeName(ManagedClassGetName(info.klass));
        command.valueKind = kind;
        command.callback = visit.callbacks->field[kind];
        if (command.callback == nullptr || (visit.key.referencesOnly && !ScriptValueKindHoldsReferences(kind)))
            return;
        list.commands.push_back(command);
        return;
    }
    if ((info.typeCode == kScriptTypeValueType || info.typeCode == kScriptTypeClass) &&
        IsSerializableNestedClass(info.klass))
    {
        ScriptFieldCommandList nested;
        nested.depthErrorReported = list.depthErrorReported;
        nested.enumErrorsReported = list.enumErrorsReported;
        ScriptClassVisit nestedVisit = visit;
        nestedVisit.visitedClass = info.klass;
        nestedVisit.scriptClass = info.klass;
        nestedVisit.depth = info.depth + 1;
        BuildClassCommands(nestedVisit, nested, false);
        if (!(visit.key.referencesOnly && nested.commands.empty()))
        {
            command.callback = visit.callbacks->nestedCommand;
            command.nestedCount = int32_t(nested.commands.size());
            list.commands.push_back(command);
            AppendCommands(list, nested);
        }
        list.depthErrorReported = list.depthErrorReported || nested.depthErrorReported;
    }
}

void BuildClassCommands(const ScriptClassVisit& visit, ScriptFieldCommandList& list, bool baseClassVisit)
{
    const ScriptFieldClasses& classes = *visit.classes;
    if (!baseClassVisit)
        AddSerializationCallback(visit, classes.onBeforeSerialize, list, true);
    ManagedClass parent = ManagedClassGetParent(visit.visitedClass);
    if (parent != nullptr && parent != classes.monoBehaviour && parent != classes.scriptableObject &&
        parent != classes.systemObject)
    {
        ScriptClassVisit baseVisit = visit;
        baseVisit.visitedClass = parent;
        BuildClassCommands(baseVisit, list, true);
    }
    std::vector<ManagedField> fields;
    ManagedClassGetFields(visit.visitedClass, fields);
    for (ManagedField field : fields)
    {
        ScriptFieldInfo info;
        info.field = field;
        info.type = ManagedFieldGetType(field);
        info.klass = ManagedTypeGetClass(info.type);
        info.typeCode = ManagedTypeGetTypeCode(info.type);
        info.attributes = ManagedFieldGetFlags(field);
        info.name = ManagedFieldGetName(field);
        info.key = visit.key;
        info.metaFlags = 0;
        info.depth = visit.depth;
        info.classes = visit.classes;
        if (IsSerializedField(list, visit.visitedClass, visit.depth, info))
            AddField(visit, info, list);
    }
    if (!baseClassVisit)
        AddSerializationCallback(visit, classes.onAfterDeserialize, list, false);
}
} // namespace

ScriptValueKind ClassifyScriptValueType(ManagedClass klass, int32_t typeCode, const ScriptFieldClasses& classes,
                                        bool* unsupportedEnum)
{
    *unsupportedEnum = false;
    switch (typeCode)
    {
    case kScriptTypeBoolean: return kScriptValueBool;
    case kScriptTypeU1: return kScriptValueU1;
    case kScriptTypeChar: return kScriptValueChar;
    case kScriptTypeU2: return kScriptValueU2;
    case kScriptTypeI1: return kScriptValueI1;
    case kScriptTypeI2: return kScriptValueI2;
    case kScriptTypeI4: return kScriptValueI4;
    case kScriptTypeU4: return kScriptValueU4;
    case kScriptTypeI8: return kScriptValueI8;
    case kScriptTypeU8: return kScriptValueU8;
    case kScriptTypeR4: return kScriptValueR4;
    case kScriptTypeR8: return kScriptValueR8;
    case kScriptTypeString: return kScriptValueString;
    default: break;
    }
    if (klass == nullptr)
        return kScriptValueNone;
    // Values are moved as their bytes: a class of another size than its stored form is no
    // such value.
    const struct
    {
        ManagedClass klass;
        ScriptValueKind kind;
        size_t size;
    } valueClasses[] = {
        {classes.vector3, kScriptValueVector3, 12},   {classes.vector2, kScriptValueVector2, 8},
        {classes.vector4, kScriptValueVector4, 16},   {classes.rect, kScriptValueRect, 16},
        {classes.quaternion, kScriptValueQuaternion, 16}, {classes.matrix4x4, kScriptValueMatrix4x4, 64},
        {classes.bounds, kScriptValueBounds, 24},     {classes.color, kScriptValueColor, 16},
        {classes.color32, kScriptValueColor32, 4},    {classes.layerMask, kScriptValueLayerMask, 4},
    };
    for (const auto& entry : valueClasses)
        if (entry.klass != nullptr && entry.klass == klass)
            return ManagedClassIsValueType(klass) && ManagedClassGetValueSize(klass) == entry.size ? entry.kind
                                                                                                   : kScriptValueNone;
    if (ManagedClassIsEnum(klass))
    {
        const int32_t underlying = ManagedTypeGetTypeCode(ManagedClassGetElementType(klass));
        if (underlying == kScriptTypeI4)
            return kScriptValueI4;
        if (underlying == kScriptTypeU1)
            return kScriptValueU1;
        *unsupportedEnum = true;
        return kScriptValueNone;
    }
    const struct
    {
        ManagedClass klass;
        ScriptValueKind kind;
    } specialClasses[] = {
        {classes.animationCurve, kScriptValueAnimationCurve},
        {classes.gradient, kScriptValueGradient},
        {classes.rectOffset, kScriptValueRectOffset},
        {classes.guiStyle, kScriptValueGUIStyle},
    };
    for (const auto& entry : specialClasses)
        if (entry.klass != nullptr && entry.klass == klass)
            return entry.kind;
    if (typeCode == kScriptTypeClass && classes.engineObject != nullptr && ManagedClassIsSubclassOf(klass, classes.engineObject))
        return kScriptValueReference;
    return kScriptValueNone;
}

bool ScriptValueKindHoldsReferences(ScriptValueKind kind)
{
    return kind == kScriptValueReference || kind == kScriptValueGUIStyle;
}

bool IsScriptArrayOrListClass(ManagedClass klass)
{
    if (klass == nullptr)
        return false;
    if (ManagedTypeGetTypeCode(ManagedClassGetType(klass)) == kScriptTypeSZArray)
        return true;
    return ManagedClassIsGenericList(klass);
}

bool IsSerializableNestedClass(ManagedClass klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t flags = ManagedClassGetFlags(klass);
    if ((flags & kTypeAttributeSerializable) == 0 || (flags & kTypeAttributeInterface) != 0 ||
        ManagedClassIsAbstract(klass) || ManagedClassIsGeneric(klass))
        return false;
    ManagedImage image = ManagedClassGetImage(klass);
    if (image == nullptr || image == GetCoreLibraryImage())
        return false;
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr && manager->GetScriptImageIndex(image) >= 0;
}

void BuildScriptTransferCommands(ManagedClass scriptClass, ScriptTransferKey key, const ScriptFieldClasses& classes,
                                 ScriptFieldCommandList& list)
{
    const ScriptFieldKindCallbacks* callbacks = GetScriptFieldKindCallbacks(key.kind);
    if (scriptClass == nullptr || callbacks == nullptr)
        return;
    ScriptClassVisit visit;
    visit.visitedClass = scriptClass;
    visit.scriptClass = scriptClass;
    visit.classes = &classes;
    visit.depth = 0;
    visit.key = key;
    visit.callbacks = callbacks;
    BuildClassCommands(visit, list, false);
}
