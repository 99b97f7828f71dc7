#pragma once
// A node of the output tree: its channels and sub-groups are mixed into it, its unit chain
// processes the sum, and its volume, mute and pitch act on everything below it.
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
class ChannelGroup
{
public:
    Result addGroup(ChannelGroup* group);
    Result getParentGroup(ChannelGroup** group);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setMute(bool mute);
    Result getMute(bool* mute);
    Result setPitch(float pitch);
    Result getPitch(float* pitch);
    Result setPaused(bool paused);
    // Acts on reverb sends and audibility only, never on the direct signal.
    Result overrideGainFactor(float gain);
    Result getGainFactor(float* gain);
    Result getNumChannels(int* count);
    Result getChannel(int index, Channel** channel);
    Result getNumGroups(int* count);
    Result getGroup(int index, ChannelGroup** group);
    Result getName(char* name, int length);
    Result getDSPHead(DSP** dsp);
    Result addDSP(DSP* dsp, DSPConnection** connection);
    Result getSystemObject(System** system);
    Result release();

private:
    friend class System;
    friend class Channel;
    friend class DSP;
    friend struct Mixer;
    friend struct SystemState;
    ChannelGroup(System* system, const char* name);
    ~ChannelGroup();

    System* m_System;
    std::string m_Name;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Groups;
    std::vector<Channel*> m_Channels;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_Paused = false;
    float m_Pitch = 1.0f;
    float m_GainFactor = 1.0f;
    // The group's chain: the head unit, the units added (newest nearest the head), then the
    // tail, into which the group's channels and sub-groups are mixed.
    DSP* m_Head = nullptr;
    DSP* m_Tail = nullptr;
};
} // namespace AudioKit
