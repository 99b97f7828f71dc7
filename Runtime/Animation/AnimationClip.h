#pragma once
// The clip asset: legacy curves for transforms and other properties, events, bounds and
// the precompiled muscle clip that the animator samples. Clips come only from loading.
#include <cstdint>
#include <utility>
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/ClipCurveRecords.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Core/Math/AABB.h"

class AnimationState;
namespace strovan
{
namespace animation
{
struct ClipMuscleConstant;
}
} // namespace strovan

// One binding of the clip to a property: the path and attribute hashes, the class and kind.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<Object> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

struct AnimationClipBindingConstant
{
    dynamic_array<GenericBinding> genericBindings;
    dynamic_array<PPtr<Object>> pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

// A node of the clip's list of the legacy states that play it; it lives inside the state.
struct ClipStateLink
{
    ClipStateLink* previous = nullptr;
    ClipStateLink* next = nullptr;
    AnimationState* state = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink();
};

class AnimationClip : public Motion
{
    REGISTER_DERIVED_CLASS(AnimationClip, Motion)
public:
    // Wrap modes of the legacy player.
    enum WrapMode
    {
        kWrapDefault = 0,
        kWrapOnce = 1,
        kWrapLoop = 2,
        kWrapPingPong = 4,
        kWrapClampForever = 8,
    };
    // Instruction flag under which a compressed clip's compressed curves are neither built,
    // stored nor read.
    static constexpr uint32_t kSkipCompressedCurvesFlag = 0x02000000;

    typedef dynamic_array<QuaternionCurve> QuaternionCurves;
    typedef dynamic_array<Vector3Curve> Vector3Curves;
    typedef dynamic_array<FloatCurve> FloatCurves;
    typedef dynamic_array<PPtrCurve> PPtrCurves;
    typedef dynamic_array<AnimationEvent> Events;
    // Called with the clip (null when it goes away) and its list of legacy states.
    typedef void (*LegacyStateRebindHook)(AnimationClip* clip, ClipStateLink& states);

    explicit AnimationClip(MemoryLabel label);
    ~AnimationClip() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void SetName(const char* name) override;

    float GetDuration() override;
    float GetAverageAngularSpeed() override;
    Vector3f GetAverageSpeed() override;
    bool HasLoopTime() override;
    bool AnimatesHumanoidMuscles() override;
    bool IsLegacy() override { return m_Legacy; }
    dynamic_array<int32_t> CollectClipIDs() const;

    // (start, stop) in seconds over the curves and events; (0, 1) for an empty clip.
    std::pair<float, float> GetTimeRange();
    bool HasEvents() const { return !m_Events.empty(); }
    void FireEventsInWindow(float from, float to, Orvex::Component& target, const void* stateInfo,
                            const void* clipInfo, int inclusiveStart, bool reverse);
    // Null without a muscle clip or when its size is 0.
    strovan::animation::ClipMuscleConstant* GetMuscleClipConstant() const;
    strovan::animation::ClipMuscleConstant* GetMuscleClip() const { return m_MuscleClip; }
    static void SetLegacyStateRebindHook(LegacyStateRebindHook hook);

    void BuildCompressedRotationCurves(dynamic_array<CompressedAnimationCurve>& out) const;
    void ExpandCompressedRotationCurves(const dynamic_array<CompressedAnimationCurve>& in);

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    Events& GetEvents() { return m_Events; }
    ClipStateLink& GetStateLinks() { return m_States; }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    bool IsCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    void SetLegacy(bool legacy) { m_Legacy = legacy; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    // For tools and tests that build the muscle clip in memory: the byte size it stores.
    void SetMuscleClipSize(uint32_t size) { m_MuscleClipSize = size; }
    // The muscle clip (made empty when there is none yet); null when the heap refuses it.
    strovan::animation::ClipMuscleConstant* GetOrCreateMuscleClip()
    {
        CreateMuscleClip(0);
        return m_MuscleClip;
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    template <class TransferFunction> void TransferRotationCurves(TransferFunction& transfer);
    template <class TransferFunction> void TransferMuscleClip(TransferFunction& transfer);
    template <class TransferFunction> void ConvertOldData(TransferFunction& transfer);
    void CreateMuscleClip(uint32_t reserveBytes);
    void AppendBindingsFromMuscleClip();
    bool IsHumanoidClip() const;

    strovan::memory::ChainedAllocator m_ClipAllocator;
    ClipStateLink m_States;
    float m_SampleRate;
    bool m_Compressed;
    bool m_UseHighQualityCurve;
    int32_t m_WrapMode;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    bool m_Legacy;
    strovan::animation::ClipMuscleConstant* m_MuscleClip;
    uint32_t m_MuscleClipSize;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange;
    AABB m_Bounds;
};
