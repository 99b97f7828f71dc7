#pragma once
// A scene's step state: the step task, the pairs the back end found touching, the pairs
// that touched before and the events the next fetch delivers. Layer sources only.
#include <atomic>
#include <map>
#include <utility>
#include <vector>
#include "Platform/Physics3D/Physics3D.h"

namespace Physics3D
{
struct TouchingPair
{
    Shape* shapes[2];
    bool trigger;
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

struct Scene::Pending
{
    StepTask task;
    std::atomic<bool> running{false};
    std::atomic<bool> finished{false};
    std::vector<TouchingPair> touching;
    // Pair flags of the pairs touching after the last step; triggers keyed (trigger, other).
    std::map<ShapePairKey, uint32_t> contactPairs;
    std::map<ShapePairKey, uint32_t> triggerPairs;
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
