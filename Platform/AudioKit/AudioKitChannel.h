#pragma once
// One voice of the mixer. A channel object stays valid (answering invalid handle once it
// ended) until its system is released, so a late call on it is safe.
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
class Channel
{
public:
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result setMute(bool mute);
    Result getMute(bool* mute);
    Result setPan(float pan);
    Result getPan(float* pan);
    Result setPriority(int priority);
    Result getPriority(int* priority);
    Result setMode(Mode mode);
    Result getMode(Mode* mode);
    Result setPosition(unsigned position, TimeUnit unit);
    Result getPosition(unsigned* position, TimeUnit unit);
    Result setDelay(DelayType type, unsigned hi, unsigned lo);
    Result getDelay(DelayType type, unsigned* hi, unsigned* lo);
    Result setChannelGroup(ChannelGroup* group);
    Result getChannelGroup(ChannelGroup** group);
    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result get3DAttributes(Vector* position, Vector* velocity);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result get3DMinMaxDistance(float* minDistance, float* maxDistance);
    Result set3DPanLevel(float level);
    Result get3DPanLevel(float* level);
    Result set3DSpread(float degrees);
    Result set3DDopplerLevel(float level);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result set3DConeOrientation(const Vector* orientation);
    Result setReverbProperties(const ReverbChannelProperties* properties);
    Result getReverbProperties(ReverbChannelProperties* properties);
    Result isPlaying(bool* playing);
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    Result setCallback(ChannelCallback callback);
    Result getCurrentSound(Sound** sound);
    Result getSystemObject(System** system);
    Result stop();

private:
    friend class System;
    friend class ChannelGroup;
    friend class Sound;
    friend class DSP;
    friend struct Mixer;
    friend struct SystemState;
    explicit Channel(System* system) : m_System(system) {}
    Result Check() const;

    System* m_System;
    bool m_Alive = false;
    bool m_Ended = false; // the mixer reached its end; reported at the next update
    Sound* m_Sound = nullptr;
    DSP* m_DSP = nullptr; // a unit played as the channel's generator
    ChannelGroup* m_Group = nullptr;
    float m_Volume = 1.0f;
    float m_Frequency = 48000.0f;
    bool m_Paused = true;
    bool m_Mute = false;
    float m_Pan = 0.0f;
    int m_Priority = 128;
    Mode m_Mode = 0;
    double m_Position = 0.0; // frames of the sound
    unsigned m_LoopsLeft = 0;
    uint64_t m_Delay[4] = {0, 0, 0, 0};
    Vector m_Position3D = {0, 0, 0};
    Vector m_Velocity3D = {0, 0, 0};
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 10000.0f;
    float m_PanLevel = 1.0f;
    float m_Spread = 0.0f;
    float m_Doppler = 1.0f;
    float m_ConeInside = 360.0f, m_ConeOutside = 360.0f, m_ConeOutsideVolume = 1.0f;
    Vector m_ConeOrientation = {0, 0, 1};
    ReverbChannelProperties m_Reverb = {0, 0, 0, 0};
    void* m_UserData = nullptr;
    ChannelCallback m_Callback = nullptr;
    uint64_t m_StartOrder = 0;
    // User streams: decoded frames waiting to be mixed.
    std::vector<float> m_UserBuffer;
    size_t m_UserRead = 0; // the sound frame at the buffer's start
};
} // namespace AudioKit
