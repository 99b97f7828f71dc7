#pragma once
// A scene's step state: the step task, the pairs the back end found touching, the pairs
// that touched before and the events the next fetch delivers. Layer sources only.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>
#include "Platform/Physics3D/Physics3D.h"

namespace Physics3D
{
struct TouchingPair
{
    Shape* shapes[2];
    bool trigger;
    // Whether the pair touched after the last step too; the filter's answer for a new pair
    // (kept, and its pair flags) or the flags it kept from before.
    bool touchedBefore;
    bool kept;
    uint32_t pairFlags;
    // Only for a kept pair whose flags ask for contact points.
    std::vector<ContactPoint> points;
};

class StepTask : public LightTask
{
public:
    void Run() override;
    const char* GetName() const override { return "Physics3D.Step"; }
    Scene* scene = nullptr;
    float elapsed = 0.0f;
};

typedef std::pair<Shape*, Shape*> ShapePairKey;

struct ShapePairHash
{
    size_t operator()(const ShapePairKey& key) const
    {
        const size_t a = std::hash<const void*>()(key.first), b = std::hash<const void*>()(key.second);
        return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    }
};

// Pairs with their pair flags, sorted by key.
struct PairEntry
{
    ShapePairKey key;
    uint32_t flags;
    bool operator<(const PairEntry& other) const { return key < other.key; }
};
typedef std::vector<PairEntry> PairTable;
// The entry of the key, or null.
const PairEntry* FindPair(const PairTable& table, const ShapePairKey& key);
// Fills the pair's filter answer from the table of the last step, or from the filter.
void ClassifyTouchingPair(const Scene& scene, const PairTable& before, TouchingPair& pair);

struct Scene::Pending
{
    StepTask task;
    std::atomic<bool> running{false};
    std::atomic<bool> finished{false};
    // The pairs touching in this step: the first touchingCount entries (the rest keep their
    // storage for the next step), each pair once; touchingIndex finds a pair's entry by its
    // shapes in address order.
    std::vector<TouchingPair> touching;
    size_t touchingCount = 0;
    std::unordered_map<ShapePairKey, uint32_t, ShapePairHash> touchingIndex;
    // Pair flags of the pairs touching after the last step; triggers keyed (trigger, other).
    PairTable contactPairs;
    PairTable triggerPairs;
    // The tables being built by a step, kept for their storage.
    PairTable contactNow;
    PairTable triggerNow;
    std::vector<ScriptedContact> contacts;
    std::vector<TriggerPair> triggers;
    std::vector<BrokenConstraint> broken;
    // Recording back end: what the next step reports.
    std::vector<ScriptedContact> scriptedContacts;
    std::vector<TriggerPair> scriptedTriggers;
    std::vector<BrokenConstraint> scriptedBroken;
};

// The scene's filter shader over two shapes (kFilterKeep without a shader).
uint32_t EvaluatePairFilter(const Scene& scene, const Shape& a, const Shape& b, uint32_t& pairFlags);
} // namespace Physics3D
