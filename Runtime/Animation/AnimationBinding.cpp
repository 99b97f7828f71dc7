#include "Runtime/Animation/AnimationBinding.h"
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/Material.h"

namespace
{
uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const signed char* c = reinterpret_cast<const signed char*>(text); *c != 0; ++c)
    {
        const uint32_t x = uint32_t(int32_t(*c)) + (h << 4);
        const uint32_t g = x & 0xF0000000u;
        h = x ^ g ^ (g >> 24);
    }
    return h;
}

// Keyed by the bound object's own class, so a derived class (a RectTransform found for a
// Transform curve) never reads offsets from a tree of another layout.
std::map<int, std::unique_ptr<TypeTree>>& TypeTreeCache()
{
    static std::map<int, std::unique_ptr<TypeTree>> cache;
    return cache;
}

const TypeTree& CachedTypeTree(Object& object)
{
    std::unique_ptr<TypeTree>& slot = TypeTreeCache()[object.GetClassID()];
    if (slot == nullptr)
    {
        slot = std::make_unique<TypeTree>(kMemTypeTree);
        GenerateTypeTree(object, *slot, 0);
    }
    return *slot;
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool ResolveMaterialAttribute(const char* attribute, void*& targetPtr, uint32_t& bindType)
{
    const char* cursor = attribute;
    uintptr_t materialIndex = 0;
    if (*cursor == '[')
    {
        char* end = nullptr;
        materialIndex = uintptr_t(std::strtoul(cursor + 1, &end, 10));
        const char* dot = std::strchr(end, '.');
        if (dot == nullptr)
            return false;
        cursor = dot + 1;
    }
    const char* dot = std::strchr(cursor, '.');
    const std::string property = dot != nullptr ? std::string(cursor, dot) : std::string(cursor);
    const uint32_t propertyIndex = uint32_t(PropertyNameToIndex(property.c_str())) & 0xFFFFFFu;
    uint32_t kind = kBindMaterialFloat;
    uint32_t component = 0;
    if (dot != nullptr)
    {
        const char selector = dot[1];
        const size_t length = std::strlen(attribute);
        const char last = length > 0 ? attribute[length - 1] : '\0';
        kind = kBindMaterialVector;
        switch (selector)
        {
        case 'x': component = 0; break;
        case 'y': component = 1; break;
        case 'z': component = 2; break;
        case 'w': component = 3; break;
        case 'g': component = 1; break;
        case 'b': component = 2; break;
        case 'a': component = 3; break;
        case 'r':
            // Only a lone "r": "red" is no component.
            if (dot + 2 != attribute + length)
                return false;
            component = 0;
            break;
        case 's':
            kind = kBindMaterialScaleOffset;
            component = last == 'x' ? 0 : 1;
            break;
        case 'o':
            kind = kBindMaterialScaleOffset;
            component = last == 'x' ? 2 : 3;
            break;
        default:
            return false;
        }
    }
    targetPtr = reinterpret_cast<void*>(materialIndex);
    bindType = kind | (propertyIndex << 4) | (component << 28);
    return true;
}

bool ResolveByTypeTree(Object& target, const char* attribute, void*& targetPtr, uint32_t& bindType)
{
    TypeTree scriptTree(kMemTypeTree);
    const TypeTree* tree = nullptr;
    if (target.GetClassID() == ClassID(MonoBehaviour))
    {
        // A script component's layout depends on its script: never cached.
        GenerateTypeTree(target, scriptTree, 0);
        tree = &scriptTree;
    }
    else
        tree = &CachedTypeTree(target);
    TypeTreeIterator node = FindInTypeTree(tree->Root(), attribute);
    if (node.IsNull())
        return false;
    const uint32_t offset = node.GetByteOffset();
    if (offset == kNoByteOffset)
        return false;
    const char* type = node.GetType();
    uint32_t kind = kUnbound;
    if (std::strcmp(type, "float") == 0)
        kind = kBindFloat;
    else if (std::strcmp(type, "bool") == 0)
        kind = kBindBool;
    else if (std::strcmp(type, "UInt8") == 0 && (node.GetNode().m_MetaFlag & 0x100u) != 0)
        kind = kBindBool;
    else if (std::strcmp(type, "PPtr<Material>") == 0)
        kind = kBindMaterialPPtr;
    else if (std::strcmp(type, "PPtr<Sprite>") == 0)
        kind = kBindSpritePPtr;
    else
        return false;
    unsigned char* base = reinterpret_cast<unsigned char*>(&target);
    if ((offset & kScriptByteOffsetBit) != 0)
    {
        if (target.GetClassID() != ClassID(MonoBehaviour))
            return false;
        ManagedObject instance = static_cast<MonoBehaviour&>(target).GetInstance();
        if (instance == nullptr)
            return false;
        base = reinterpret_cast<unsigned char*>(instance);
    }
    targetPtr = base + (offset & ~kScriptByteOffsetBit);
    bindType = kind;
    return true;
}

Object* FindTargetObject(Orvex::GameObject& gameObject, int classID, const Object* script)
{
    if (classID == ClassID(GameObject))
        return &gameObject;
    const int wanted = classID == 21 ? 25 : classID;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Orvex::Component& component = gameObject.GetComponentAtIndex(i);
        if (!component.IsDerivedFrom(wanted))
            continue;
        if (wanted == ClassID(MonoBehaviour) && script != nullptr &&
            static_cast<const Object*>(static_cast<MonoBehaviour&>(component).GetScript()) != script)
            continue;
        return &component;
    }
    return nullptr;
}

void CollectAnimated(Transform& transform, const std::set<Transform*>& marked, std::vector<Transform*>& out)
{
    if (marked.count(&transform) != 0)
    {
        out.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectAnimated(transform.GetChild(i), marked, out);
}
} // namespace

void HashCurveKey(CurveKey& key)
{
    const uint32_t hash = ElfHash(key.path) ^ 4u ^ ElfHash(key.attribute);
    key.hash = hash < 2 ? 2 : hash;
}

bool operator==(const CurveKey& a, const CurveKey& b)
{
    return a.hash == b.hash && a.classID == b.classID && std::strcmp(a.path, b.path) == 0 &&
           std::strcmp(a.attribute, b.attribute) == 0 && a.script == b.script;
}

int32_t CurveKeyTable::Add(const CurveKey& key)
{
    auto inserted = m_Map.emplace(key, int32_t(m_Keys.size()));
    if (inserted.second)
        m_Keys.push_back(key);
    return inserted.first->second;
}

int32_t CurveKeyTable::Find(const CurveKey& key) const
{
    auto found = m_Map.find(key);
    return found != m_Map.end() ? found->second : -1;
}

bool ResolveAttribute(int classID, Object& target, const char* attribute, void*& targetPtr, uint32_t& bindType)
{
    targetPtr = nullptr;
    bindType = 0;
    if (classID == ClassID(GameObject) && std::strcmp(attribute, "m_IsActive") == 0)
    {
        targetPtr = &target;
        bindType = kBindGameObjectActive;
        return true;
    }
    if (classID == ClassID(Transform) && target.IsDerivedFrom(ClassID(Transform)))
    {
        Transform& transform = static_cast<Transform&>(target);
        if (std::strcmp(attribute, "m_LocalPosition") == 0)
        {
            targetPtr = const_cast<Vector3f*>(&transform.GetLocalPosition());
            bindType = kBindTransformPosition;
            return true;
        }
        if (std::strcmp(attribute, "m_LocalRotation") == 0)
        {
            targetPtr = const_cast<Quaternionf*>(&transform.GetLocalRotation());
            bindType = kBindTransformRotation;
            return true;
        }
        if (std::strcmp(attribute, "m_LocalScale") == 0)
        {
            targetPtr = const_cast<Vector3f*>(&transform.GetLocalScale());
            bindType = kBindTransformScale;
            return true;
        }
    }
    if (classID == 21)
    {
        if (!ResolveMaterialAttribute(attribute, targetPtr, bindType))
        {
            targetPtr = nullptr;
            bindType = 0;
            return false;
        }
        return true;
    }
    // Blend shapes come with the skinned mesh renderer, which this build lacks: a
    // "blendShape." attribute goes on to the generic search and finds nothing there.
    if (!ResolveByTypeTree(target, attribute, targetPtr, bindType))
    {
        targetPtr = nullptr;
        bindType = 0;
        return false;
    }
    return true;
}

bool SetBoundFloat(const CurveTarget& target, float value)
{
    const bool on = value > 0.001f || value < -0.001f;
    switch (GetBindKind(target.bindType))
    {
    case kBindFloat:
        *static_cast<float*>(target.targetPtr) = value;
        return true;
    case kBindBool:
        *static_cast<uint8_t*>(target.targetPtr) = on ? 1 : 0;
        return true;
    case kBindGameObjectActive:
        static_cast<Orvex::GameObject*>(target.targetPtr)->SetActive(on);
        return true;
    case kBindMaterialFloat:
    case kBindMaterialVector:
    case kBindMaterialScaleOffset:
    {
        if (target.target == nullptr || !target.target->IsDerivedFrom(ClassID(Renderer)))
            return false;
        Renderer& renderer = *static_cast<Renderer*>(target.target);
        const uintptr_t index = reinterpret_cast<uintptr_t>(target.targetPtr);
        if (index >= uintptr_t(renderer.GetMaterialCount()))
            return false;
        Material* material = renderer.GetMaterial(int(index), true);
        if (material == nullptr)
            return false;
        const int32_t property = int32_t((target.bindType >> 4) & 0xFFFFFFu);
        const int component = int(target.bindType >> 28);
        const uint32_t kind = GetBindKind(target.bindType);
        if (kind == kBindMaterialFloat)
            material->SetFloat(property, value);
        else if (kind == kBindMaterialVector)
            material->SetColorComponent(property, component, value);
        else
            material->SetTextureEnvComponent(property, component, value);
        return true;
    }
    default:
        return false;
    }
}

void BindAllCurves(const CurveKeyTable& table, Transform& root, dynamic_array<CurveTarget>& targets,
                   std::vector<Transform*>& animatedTransforms, uint32_t& transformMask)
{
    targets.resize(table.size());
    animatedTransforms.clear();
    transformMask = 0;
    std::set<Transform*> marked;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const CurveKey& key = table.KeyAt(i);
        CurveTarget& slot = targets[i];
        slot.targetInstanceID = 0;
        slot.targetPtr = nullptr;
        slot.bindType = 0;
        slot.target = nullptr;
        Transform* transform = key.path[0] == '\0' ? &root : root.Find(key.path);
        if (transform == nullptr || transform->GetGameObjectPtr() == nullptr)
            continue;
        Object* target = FindTargetObject(*transform->GetGameObjectPtr(), key.classID, key.script);
        if (target == nullptr)
            continue;
        void* address = nullptr;
        uint32_t bind = 0;
        if (!ResolveAttribute(key.classID, *target, key.attribute, address, bind))
            continue;
        if (key.classID == ClassID(Transform))
        {
            marked.insert(static_cast<Transform*>(target));
            if (StartsWith(key.attribute, "m_LocalRotation"))
                transformMask |= 2;
            if (StartsWith(key.attribute, "m_LocalPosition"))
                transformMask |= 1;
            if (StartsWith(key.attribute, "m_LocalScale"))
                transformMask |= 8;
        }
        slot.targetInstanceID = target->GetInstanceID();
        slot.targetPtr = address;
        slot.bindType = bind;
        slot.target = target;
    }
    CollectAnimated(root, marked, animatedTransforms);
}

void ClearAnimationTypeTreeCache()
{
    TypeTreeCache().clear();
}

size_t GetAnimationTypeTreeCacheSize()
{
    return TypeTreeCache().size();
}
