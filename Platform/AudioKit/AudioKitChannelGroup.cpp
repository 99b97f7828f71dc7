#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
typedef std::lock_guard<std::recursive_mutex> Guard;

ChannelGroup::ChannelGroup(System* system, const char* name) : m_System(system), m_Name(name)
{
    DSPDescription head = {};
    std::snprintf(head.name, sizeof(head.name), "ChannelGroup");
    m_Head = new DSP(system, head, kDSPTypeMixer);
    m_Head->m_IsHead = true;
    m_Head->m_Group = this;
    DSPDescription tail = {};
    std::snprintf(tail.name, sizeof(tail.name), "ChannelGroup Mixer");
    m_Tail = new DSP(system, tail, kDSPTypeMixer);
    m_Tail->m_IsHead = true;
    m_Tail->m_Group = this;
    DSP::Connect(m_Tail, m_Head);
}

ChannelGroup::~ChannelGroup()
{
    // Units still in the chain stay alive, detached; head and tail go with the group.
    for (;;)
    {
        DSPConnection* below = m_Head->m_Inputs.empty() ? nullptr : m_Head->m_Inputs.front();
        if (below == nullptr || below->m_Input == m_Tail)
            break;
        below->m_Input->Detach();
    }
    m_Head->DisconnectEverything();
    m_Tail->DisconnectEverything();
    delete m_Head;
    delete m_Tail;
}

Result ChannelGroup::addGroup(ChannelGroup* group)
{
    if (group == nullptr || group == this)
        return kErrInvalidParam;
    Guard guard(m_System->GetState()->lock);
    // A group never hangs below itself.
    for (ChannelGroup* p = this; p; p = p->m_Parent)
        if (p == group)
            return kErrInvalidParam;
    if (group->m_Parent)
    {
        std::vector<ChannelGroup*>& siblings = group->m_Parent->m_Groups;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), group), siblings.end());
    }
    group->m_Parent = this;
    m_Groups.push_back(group);
    return kOk;
}

Result ChannelGroup::getParentGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    *group = m_Parent;
    return kOk;
}

Result ChannelGroup::setVolume(float volume)
{
    if (!std::isfinite(volume))
        return kErrInvalidParam;
    Guard guard(m_System->GetState()->lock);
    m_Volume = std::max(0.0f, volume);
    return kOk;
}

Result ChannelGroup::getVolume(float* volume)
{
    if (volume)
        *volume = m_Volume;
    return kOk;
}

Result ChannelGroup::setMute(bool mute)
{
    Guard guard(m_System->GetState()->lock);
    m_Mute = mute;
    return kOk;
}

Result ChannelGroup::getMute(bool* mute)
{
    if (mute)
        *mute = m_Mute;
    return kOk;
}

Result ChannelGroup::setPitch(float pitch)
{
    if (!std::isfinite(pitch) || pitch < 0)
        return kErrInvalidParam;
    Guard guard(m_System->GetState()->lock);
    m_Pitch = pitch;
    return kOk;
}

Result ChannelGroup::getPitch(float* pitch)
{
    if (pitch)
        *pitch = m_Pitch;
    return kOk;
}

Result ChannelGroup::setPaused(bool paused)
{
    Guard guard(m_System->GetState()->lock);
    m_Paused = paused;
    return kOk;
}

Result ChannelGroup::overrideGainFactor(float gain)
{
    if (!std::isfinite(gain) || gain < 0)
        return kErrInvalidParam;
    m_GainFactor = gain;
    return kOk;
}

Result ChannelGroup::getGainFactor(float* gain)
{
    if (gain)
        *gain = m_GainFactor;
    return kOk;
}

Result ChannelGroup::getNumChannels(int* count)
{
    Guard guard(m_System->GetState()->lock);
    if (count)
        *count = int(m_Channels.size());
    return kOk;
}

Result ChannelGroup::getChannel(int index, Channel** channel)
{
    Guard guard(m_System->GetState()->lock);
    if (channel == nullptr || index < 0 || index >= int(m_Channels.size()))
        return kErrInvalidParam;
    *channel = m_Channels[size_t(index)];
    return kOk;
}

Result ChannelGroup::getNumGroups(int* count)
{
    if (count)
        *count = int(m_Groups.size());
    return kOk;
}

Result ChannelGroup::getGroup(int index, ChannelGroup** group)
{
    if (group == nullptr || index < 0 || index >= int(m_Groups.size()))
        return kErrInvalidParam;
    *group = m_Groups[size_t(index)];
    return kOk;
}

Result ChannelGroup::getName(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return kErrInvalidParam;
    std::strncpy(name, m_Name.c_str(), size_t(length) - 1);
    name[length - 1] = 0;
    return kOk;
}

Result ChannelGroup::getDSPHead(DSP** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = m_Head;
    return kOk;
}

Result ChannelGroup::addDSP(DSP* dsp, DSPConnection** connection)
{
    if (dsp == nullptr || dsp->m_IsHead)
        return kErrInvalidParam;
    Guard guard(m_System->GetState()->lock);
    dsp->Detach();
    // The new unit goes right below the head, above what was there.
    DSPConnection* below = m_Head->m_Inputs.front();
    DSP* previous = below->m_Input;
    DSP::Disconnect(below);
    DSP::Connect(previous, dsp);
    DSPConnection* top = DSP::Connect(dsp, m_Head);
    dsp->m_Group = this;
    if (connection)
        *connection = top;
    return kOk;
}

Result ChannelGroup::getSystemObject(System** system)
{
    if (system)
        *system = m_System;
    return kOk;
}

Result ChannelGroup::release()
{
    SystemState& state = *m_System->GetState();
    Guard guard(state.lock);
    if (this == state.master)
        return kErrInvalidParam;
    // What hung below it moves up to the master group.
    for (ChannelGroup* child : std::vector<ChannelGroup*>(m_Groups))
        state.master->addGroup(child);
    for (Channel* channel : std::vector<Channel*>(m_Channels))
        channel->setChannelGroup(state.master);
    if (m_Parent)
    {
        std::vector<ChannelGroup*>& siblings = m_Parent->m_Groups;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    state.groups.erase(std::remove(state.groups.begin(), state.groups.end(), this), state.groups.end());
    delete this;
    return kOk;
}
} // namespace AudioKit
