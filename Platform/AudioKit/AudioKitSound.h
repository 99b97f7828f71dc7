#pragma once
// An opened sound: decoded PCM (float, interleaved) or a user stream fed by a PCM callback;
// a sound-bank container holds its sub-sounds, released with it.
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
class Sound
{
public:
    Result getOpenState(OpenState* state, unsigned* percentBuffered, bool* starving, bool* diskBusy);
    Result getNumSubSounds(int* count);
    Result getSubSound(int index, Sound** subSound);
    Result getLength(unsigned* length, TimeUnit unit);
    Result getMode(Mode* mode);
    Result setMode(Mode mode);
    Result setLoopPoints(unsigned start, TimeUnit startUnit, unsigned end, TimeUnit endUnit);
    Result getLoopPoints(unsigned* start, TimeUnit startUnit, unsigned* end, TimeUnit endUnit);
    Result getDefaults(float* frequency, int* channels);
    Result getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits);
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    Result getSystemObject(System** system);
    Result release();

private:
    friend class System;
    friend class Channel;
    friend struct Mixer;
    friend struct SystemState;
    friend struct SoundDeleter;
    explicit Sound(System* system) : m_System(system) {}
    ~Sound();

    System* m_System;
    Mode m_Mode = 0;
    SoundType m_Type = kSoundTypeUnknown;
    SoundFormat m_Format = kSoundFormatPCM16;
    int m_Channels = 1;
    int m_Bits = 16;
    float m_Frequency = 48000.0f;
    std::vector<float> m_Samples; // frames × channels
    unsigned m_Frames = 0;
    unsigned m_LoopStart = 0;
    unsigned m_LoopEnd = 0; // inclusive last frame
    OpenState m_OpenState = kOpenStateReady;
    bool m_PendingReady = false; // non-blocking open: turns ready at the next update
    bool m_OpenFailed = false;
    void* m_UserData = nullptr;
    std::vector<Sound*> m_SubSounds;
    Sound* m_Parent = nullptr;
    // User streams.
    SoundPCMReadCallback m_PCMRead = nullptr;
    SoundPCMSetPosCallback m_PCMSetPos = nullptr;
    unsigned m_DecodeFrames = 0;
    bool m_Infinite = false;
};
} // namespace AudioKit
