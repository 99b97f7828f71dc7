#pragma once
// How the legacy animation component binds the curves of its clips: the identity of an
// animated property, the table that gives each distinct identity a dense index, the bound
// record of each index, and the writing of one sampled value.
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class Object;
class Transform;

enum BindKind : uint32_t
{
    kUnbound = 0,
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3,
    kBindFloat = 5,
    kBindBool = 6,
    kBindBlendShape = 7,
    kBindGameObjectActive = 8,
    kBindMaterialPPtr = 9,
    kBindSpritePPtr = 10,
    kBindMaterialFloat = 11,
    kBindMaterialVector = 12,
    kBindMaterialScaleOffset = 13,
};

inline uint32_t GetBindKind(uint32_t bindType)
{
    return bindType & 0xFu;
}

struct CurveKey
{
    const char* path = "";
    int32_t classID = -1;
    const char* attribute = "";
    const Object* script = nullptr;
    uint32_t hash = 0;
};

// The classic ELF hash of path and attribute around the constant 4; never 0 or 1.
void HashCurveKey(CurveKey& key);
bool operator==(const CurveKey& a, const CurveKey& b);

struct CurveKeyHasher
{
    size_t operator()(const CurveKey& key) const { return key.hash; }
};

// Distinct identities with dense indices in order of first appearance. The strings stay
// with the caller's clip records while the table lives.
class CurveKeyTable
{
public:
    explicit CurveKeyTable(size_t reserve) { m_Map.reserve(reserve); }
    int32_t Add(const CurveKey& key);
    // -1 when absent.
    int32_t Find(const CurveKey& key) const;
    size_t size() const { return m_Keys.size(); }
    const CurveKey& KeyAt(size_t index) const { return m_Keys[index]; }

private:
    std::unordered_map<CurveKey, int32_t, CurveKeyHasher> m_Map;
    std::vector<CurveKey> m_Keys;
};

struct CurveTarget
{
    InstanceID targetInstanceID = 0;
    void* targetPtr = nullptr;
    uint32_t bindType = 0;
    uint32_t activeStateMask = 0;
    Object* target = nullptr;
};

// Binds every identity below the root; fills one target per identity, the topmost animated
// transforms in hierarchy order and their change mask (1 position, 2 rotation, 8 scale).
void BindAllCurves(const CurveKeyTable& table, Transform& root, dynamic_array<CurveTarget>& targets,
                   std::vector<Transform*>& animatedTransforms, uint32_t& transformMask);
// Where a value of the attribute goes on the target; false (both outputs 0) when nowhere.
bool ResolveAttribute(int classID, Object& target, const char* attribute, void*& targetPtr, uint32_t& bindType);
// Writes one sampled value for the float kinds; false when nothing was written.
bool SetBoundFloat(const CurveTarget& target, float value);

// The type trees the generic search reads, one per class, made on first use.
void ClearAnimationTypeTreeCache();
size_t GetAnimationTypeTreeCacheSize();
