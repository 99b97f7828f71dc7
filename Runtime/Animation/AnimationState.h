#pragma once
// The legacy animation component's playback record of one clip: time, speed, wrap mode,
// weight and fade, layer and blend mode, mixing transforms and the cursor into the clip's
// events. Owned by its component; not an engine object.
#include <cstdint>
#include <map>
#include <string>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/BaseClasses/PPtr.h"

class Animation;
class Transform;

class AnimationState
{
public:
    enum Flags : uint32_t
    {
        kFading = 0x001,
        kEnabled = 0x002,
        kStopWhenFaded = 0x004,
        kAutoDestroy = 0x008,
        kOwnsCurves = 0x010,
        kEndFade = 0x020,
        kDestroy = 0x040,
        kHasEvents = 0x080,
        kClone = 0x100,
        kSeekCursor = 0x200,
        kNoEventAhead = 0x400,
        kCursorBits = 0x600,
    };
    // Below this weight a state counts as silent.
    static constexpr float kWeightThreshold = 0.0001f;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool clone);

    // One slot per bound curve: the clip curve that drives it, or null.
    void AllocateCurves(size_t count);
    void CleanupCurves();
    void ShareCurves(const AnimationState& other);
    void** GetCurves() const { return m_Curves; }

    void SetTime(float time);
    void SetSpeed(float speed);
    void SetWrapMode(int mode);
    void SetEnabled(bool enabled);
    void SetWeight(float weight, bool stopWhenFaded = false);
    // The weight alone: a running fade goes on from it.
    void StoreWeight(float weight) { m_Weight = weight; }
    void FadeTo(float target, float length, bool stopWhenFaded);
    void SetFadeLength(float length) { m_FadeLength = length; }
    void Stop();
    // True when a fade stopped the state during this update.
    bool UpdateAnimationState(double now, Animation& component);
    bool ShouldMixTransform(Transform& transform) const;
    void AddMixingTransform(Transform& transform, bool recursive);
    void BeginFinalSample();
    void EndFinalSample();
    // The clip's notification: null when the clip goes away.
    void OnClipChanged(AnimationClip* clip);
    static void OnClipChangedHook(AnimationClip* clip, ClipStateLink& states);

    float WrapTime(double t) const;

    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    float GetWeight() const { return m_Weight; }
    float GetWrappedTime() const { return m_WrappedTime; }
    double GetTime() const { return m_Time; }
    float GetSpeed() const { return m_Speed; }
    float GetSyncedSpeed() const { return m_SyncedSpeed; }
    void SetSyncedSpeed(float speed) { m_SyncedSpeed = speed; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    float GetStopTime() const { return m_StopTime; }
    float GetFadeLength() const { return m_FadeLength; }
    float GetClipStart() const { return m_ClipStart; }
    float GetClipStop() const { return m_ClipStop; }
    // The end of the clip's range.
    float GetLength() const { return m_ClipStop; }
    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    uint32_t TakeRebindMask()
    {
        const uint32_t mask = m_RebindMask;
        m_RebindMask = 0;
        return mask;
    }
    void ClearRebindMask() { m_RebindMask = 0; }
    bool HasMixingTransforms() const { return !m_MixingTransforms.empty(); }

private:
    void RecomputeStopTime();
    // True when the fade ended and stopped the state.
    bool FadeStep(float dt, bool finishNow);
    // Fires the events up to x; false when an event call stopped the window.
    bool FireEventsTo(float x, bool forward, Animation& component);
    double UnwrappedTimeForWrapped(float wrapped) const;

    void** m_Curves = nullptr;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastUpdateTime = 0.0;
    int m_Layer = 0;
    float m_Speed = 1.0f;
    float m_SyncedSpeed = 1.0f;
    float m_StopTime = 0.0f;
    float m_FadeLength = 0.0f;
    float m_FadeTarget = 0.0f;
    uint32_t m_Flags = 0;
    int32_t m_EventCursor = -1;
    uint32_t m_RebindMask = 0;
    int m_WrapMode = 0;
    int m_BlendMode = 0;
    float m_FadeSpeed = 0.0f;
    float m_SavedStopTime = 0.0f;
    float m_SavedWeight = 0.0f;
    float m_ClipStart = 0.0f;
    float m_ClipStop = 0.0f;
    AnimationClip* m_Clip = nullptr;
    ClipStateLink m_Link;
    std::string m_Name;
    std::string m_ParentName;
    std::map<InstanceID, bool> m_MixingTransforms; // transform -> recursive
};

// The time inside [start, stop] by the wrap mode.
float WrapAnimationTime(double t, float start, float stop, int mode);
