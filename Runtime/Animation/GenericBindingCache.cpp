#include "Runtime/Animation/GenericBindingCache.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
// Stored, but never animated by a curve.
constexpr uint32_t kNotAnimatableFlag = 0x800000;
// A byte field that holds a bool.
constexpr uint32_t kBoolByteFlag = 0x100;
// The mode NotifyTargetChanged hands to the after-load operation.
constexpr int32_t kAnimatedAfterLoadMode = 16;
constexpr float kActiveThreshold = 0.001f;

struct AttributeBinding
{
    uint32_t hash;
    uint32_t offset;
    int32_t kind;
    int32_t referencedClassID;
};

struct ClassBindingTable
{
    ManagedClass managedClass = nullptr;
    int32_t classID = -1;
    std::vector<AttributeBinding> entries;
};

struct BindingCache
{
    IAnimationBinding* customBindings[kMaxCustomBindingType] = {};
    std::unique_ptr<ClassBindingTable> classTables[kMaxBindingClassID];
    std::vector<std::unique_ptr<ClassBindingTable>> scriptTables;
    uint32_t isActiveHash = uint32_t(StringToHash("m_IsActive"));
};

BindingCache* gCache = nullptr;

BindingCache& Cache()
{
    if (gCache == nullptr)
    {
        InitializeNameHashTable();
        gCache = new BindingCache();
        GetGlobalCallbacks().notRun1.Register(&ClearScriptBindingTables);
    }
    return *gCache;
}

int32_t KindOfNode(const TypeTreeIterator& node)
{
    const uint32_t flags = node.GetNode().m_MetaFlag;
    if ((flags & kNotAnimatableFlag) != 0)
        return kCurveUnbound;
    const char* type = node.GetType();
    if (std::strcmp(type, "float") == 0)
        return kCurveFloat;
    if (std::strcmp(type, "bool") == 0 || (std::strcmp(type, "UInt8") == 0 && (flags & kBoolByteFlag) != 0))
        return kCurveBoolByte;
    return kCurveUnbound;
}

// A top-level script field holding an engine object: the engine class of its type, else -1.
int32_t ReferencedClassID(ManagedClass scriptClass, const char* fieldName, uint32_t& offset)
{
    ScriptingField* field = scriptClass != nullptr ? scriptClass->FindField(fieldName) : nullptr;
    if (field == nullptr || field->GetType() == nullptr || field->GetType()->klass == nullptr)
        return -1;
    const int classID = ClassIDForManagedClass(field->GetType()->klass);
    if (classID == -1 || classID == 0 || classID == ClassID(MonoBehaviour))
        return -1;
    offset = uint32_t(field->GetOffset());
    return classID;
}

void WalkNode(const TypeTreeIterator& node, const std::string& path, bool topLevel, bool script,
              ManagedClass scriptClass, std::vector<AttributeBinding>& out)
{
    const uint32_t offset = node.GetByteOffset();
    const bool scriptOffset = (offset & kScriptByteOffsetBit) != 0;
    if (scriptOffset == script)
    {
        const int32_t kind = KindOfNode(node);
        const uint32_t hash = uint32_t(StringToHash(path.c_str()));
        if (kind != kCurveUnbound && (!script || offset != kNoByteOffset))
            out.push_back(AttributeBinding{hash, offset & ~kScriptByteOffsetBit, kind, -1});
        else if (kind == kCurveUnbound && script && topLevel)
        {
            uint32_t fieldOffset = 0;
            const int32_t referenced = ReferencedClassID(scriptClass, node.GetName(), fieldOffset);
            if (referenced != -1)
                out.push_back(AttributeBinding{hash, fieldOffset, kCurveReferenceField, referenced});
        }
    }
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        WalkNode(child, path + "." + child.GetName(), false, script, scriptClass, out);
}

std::unique_ptr<ClassBindingTable> BuildTable(Object& object, bool script, ManagedClass scriptClass)
{
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(object, tree, 0);
    auto table = std::make_unique<ClassBindingTable>();
    table->managedClass = scriptClass;
    table->classID = object.GetClassID();
    const TypeTreeIterator root = tree.Root();
    for (TypeTreeIterator field = root.FirstChild(); !field.IsNull(); field = field.NextSibling())
        WalkNode(field, field.GetName(), true, script, scriptClass, table->entries);
    std::sort(table->entries.begin(), table->entries.end(),
              [](const AttributeBinding& a, const AttributeBinding& b) { return a.hash < b.hash; });
    return table;
}

void ClearTarget(GenericCurveTarget& target)
{
    target = GenericCurveTarget();
}

int Lookup(const ClassBindingTable& table, const CurveBindingKey& key, unsigned char* base, Object& targetObject,
           GenericCurveTarget& target)
{
    auto found = std::lower_bound(table.entries.begin(), table.entries.end(), key.attribute,
                                  [](const AttributeBinding& e, uint32_t hash) { return e.hash < hash; });
    if (found == table.entries.end() || found->hash != key.attribute)
    {
        target.kind = kCurveUnbound;
        return -1;
    }
    target.targetPtr = base + found->offset;
    target.kind = found->kind;
    target.targetObject = &targetObject;
    if (!key.isReference && found->kind == kCurveBoolByte)
        return kBoundBoolValue;
    if (!key.isReference && found->kind == kCurveFloat)
        return kBoundFloatValue;
    if (key.isReference && found->kind == kCurveReferenceField)
        return found->referencedClassID;
    ClearTarget(target);
    return -1;
}

MonoBehaviour* FindScriptComponent(Orvex::GameObject& gameObject, InstanceID script)
{
    Object* object = Object::IDToPointer(script);
    if (object == nullptr || !object->IsDerivedFrom(ClassID(MonoScript)))
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Orvex::Component& component = gameObject.GetComponentAtIndex(i);
        if (component.IsDerivedFrom(ClassID(MonoBehaviour)) &&
            static_cast<Object*>(static_cast<MonoBehaviour&>(component).GetScript()) == object)
            return &static_cast<MonoBehaviour&>(component);
    }
    return nullptr;
}

Orvex::Component* FindComponent(Orvex::GameObject& gameObject, int classID)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentAtIndex(i).IsDerivedFrom(classID))
            return &gameObject.GetComponentAtIndex(i);
    return nullptr;
}

int BindCustom(const CurveBindingKey& key, Orvex::GameObject& gameObject, GenericCurveTarget& target)
{
    Object* component = key.classID == ClassID(MonoBehaviour)
                            ? static_cast<Object*>(FindScriptComponent(gameObject, key.script))
                            : FindComponent(gameObject, key.classID);
    IAnimationBinding* binding = key.customType < kMaxCustomBindingType ? Cache().customBindings[key.customType] : nullptr;
    if (component == nullptr || binding == nullptr)
        return -1;
    GenericBinding query;
    query.attribute = key.attribute;
    query.customType = key.customType;
    query.isObjectCurve = key.isReference;
    uint32_t attribute = key.attribute;
    const int type = binding->GetValueType(query, attribute);
    if (type == -1)
        return -1;
    target = GenericCurveTarget{nullptr, int32_t(key.customType), binding, component, attribute};
    return type;
}

int BindScript(const CurveBindingKey& key, Orvex::GameObject& gameObject, GenericCurveTarget& target)
{
    MonoBehaviour* behaviour = FindScriptComponent(gameObject, key.script);
    ManagedObject instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    if (instance == nullptr)
    {
        target.kind = kCurveUnbound;
        return -1;
    }
    const ManagedClass klass = behaviour->GetManagedClass();
    BindingCache& cache = Cache();
    ClassBindingTable* table = nullptr;
    for (const std::unique_ptr<ClassBindingTable>& candidate : cache.scriptTables)
        if (candidate->managedClass == klass)
            table = candidate.get();
    if (table == nullptr)
    {
        cache.scriptTables.push_back(BuildTable(*behaviour, true, klass));
        table = cache.scriptTables.back().get();
    }
    return Lookup(*table, key, reinterpret_cast<unsigned char*>(instance), *behaviour, target);
}

int BindComponent(const CurveBindingKey& key, Orvex::GameObject& gameObject, GenericCurveTarget& target)
{
    Orvex::Component* component = FindComponent(gameObject, key.classID);
    if (component == nullptr)
        return -1;
    // Tables are keyed by the component's own class, so that a derived class never gets
    // the offsets of its base (or the other way round).
    const int classID = component->GetClassID();
    if (classID < 0 || classID >= kMaxBindingClassID)
        return -1;
    std::unique_ptr<ClassBindingTable>& table = Cache().classTables[classID];
    if (table == nullptr)
        table = BuildTable(*component, false, nullptr);
    return Lookup(*table, key, reinterpret_cast<unsigned char*>(component), *component, target);
}
} // namespace

void RegisterCustomBinding(int classID, int customType, IAnimationBinding* binding)
{
    (void)classID;
    if (customType >= 0 && customType < kMaxCustomBindingType)
        Cache().customBindings[customType] = binding;
}

IAnimationBinding* GetCustomBinding(int customType)
{
    return customType >= 0 && customType < kMaxCustomBindingType ? Cache().customBindings[customType] : nullptr;
}

void ClearScriptBindingTables()
{
    if (gCache != nullptr)
        gCache->scriptTables.clear();
}

void ReleaseGenericBindingCache()
{
    if (gCache == nullptr)
        return;
    GetGlobalCallbacks().notRun1.Unregister(&ClearScriptBindingTables);
    delete gCache;
    gCache = nullptr;
}

int GetClassBindingTableCount()
{
    if (gCache == nullptr)
        return 0;
    return int(std::count_if(std::begin(gCache->classTables), std::end(gCache->classTables),
                             [](const std::unique_ptr<ClassBindingTable>& t) { return t != nullptr; }));
}

int GetScriptBindingTableCount()
{
    return gCache != nullptr ? int(gCache->scriptTables.size()) : 0;
}

int BindGenericFloat(const CurveBindingKey& key, Transform& transform, GenericCurveTarget& target)
{
    Orvex::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr || key.classID < 0 || key.classID >= kMaxBindingClassID)
        return -1;
    if (key.customType != 0)
        return BindCustom(key, *gameObject, target);
    if (key.classID == ClassID(MonoBehaviour))
        return BindScript(key, *gameObject, target);
    // Curves of the animator's own class feed its parameters.
    if (key.classID == ClassID(Animator))
        return kBoundFloatValue;
    if (key.classID != ClassID(GameObject))
        return BindComponent(key, *gameObject, target);
    // The animator's own game object is never deactivated by a curve.
    if (key.attribute != Cache().isActiveHash || key.path == 0)
        return -1;
    target = GenericCurveTarget{nullptr, kCurveActiveState, nullptr, gameObject, 0};
    return kBoundBoolValue;
}

int BindGenericReference(const CurveBindingKey& key, Transform& transform, GenericCurveTarget& target)
{
    Orvex::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr || key.classID < 0 || key.classID >= kMaxBindingClassID)
        return -1;
    if (key.customType != 0)
        return BindCustom(key, *gameObject, target);
    if (key.classID == ClassID(MonoBehaviour))
        return BindScript(key, *gameObject, target);
    return -1;
}

bool SetGenericFloat(const GenericCurveTarget& target, float value)
{
    const bool on = value > kActiveThreshold || value < -kActiveThreshold;
    switch (target.kind)
    {
    case kCurveActiveState:
        static_cast<Orvex::GameObject*>(target.targetObject)->SetActive(on);
        return false;
    case kCurveBoolByte:
    {
        uint8_t& byte = *static_cast<uint8_t*>(target.targetPtr);
        const uint8_t before = byte;
        byte = on ? 1 : 0;
        return byte != before;
    }
    case kCurveFloat:
    {
        float& stored = *static_cast<float*>(target.targetPtr);
        const bool changed = stored != value;
        stored = value;
        return changed;
    }
    default:
        if (target.customBinding != nullptr)
            target.customBinding->SetFloatValue(BoundCurve{target.attribute, target.targetObject}, value);
        return false;
    }
}

float GetGenericFloat(const GenericCurveTarget& target)
{
    switch (target.kind)
    {
    case kCurveActiveState:
        return static_cast<Orvex::GameObject*>(target.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
    case kCurveBoolByte:
        return *static_cast<const uint8_t*>(target.targetPtr) != 0 ? 1.0f : 0.0f;
    case kCurveFloat:
        return *static_cast<const float*>(target.targetPtr);
    default:
        return target.customBinding != nullptr
                   ? target.customBinding->GetFloatValue(BoundCurve{target.attribute, target.targetObject})
                   : 0.0f;
    }
}

bool SetGenericReference(const GenericCurveTarget& target, InstanceID value)
{
    if (target.kind != kCurveReferenceField)
    {
        if (target.customBinding != nullptr)
            target.customBinding->SetObjectValue(BoundCurve{target.attribute, target.targetObject}, value);
        return false;
    }
    Object* object = value != 0 ? Object::IDToPointer(value) : nullptr;
    ScriptingObject* wrapper =
        object != nullptr ? reinterpret_cast<ScriptingObject*>(GetManagedWrapperOfObject(object)) : nullptr;
    Ref<ScriptingObject>& field = *static_cast<Ref<ScriptingObject>*>(target.targetPtr);
    const bool changed = field.Get() != wrapper;
    field = Ref<ScriptingObject>(wrapper);
    return changed;
}

InstanceID GetGenericReference(const GenericCurveTarget& target)
{
    if (target.kind != kCurveReferenceField)
        return target.customBinding != nullptr
                   ? target.customBinding->GetObjectValue(BoundCurve{target.attribute, target.targetObject})
                   : 0;
    const Ref<ScriptingObject>& field = *static_cast<const Ref<ScriptingObject>*>(target.targetPtr);
    return field.Get() != nullptr ? field->GetInstanceID() : 0;
}

void NotifyTargetChanged(Object& object)
{
    object.AfterLoad(AfterLoadMode(kAnimatedAfterLoadMode));
}
