#pragma once
// An effect unit. A group's units form a chain below its head unit: the head's input is the
// newest unit added, whose input is the one added before it, and so on; the mix runs the
// chain from its far end up to the head.
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
class DSPConnection
{
public:
    Result setMix(float volume);
    Result getMix(float* volume);
    Result getInput(DSP** dsp);
    Result getOutput(DSP** dsp);

private:
    friend class DSP;
    friend class ChannelGroup;
    friend class System;
    friend struct Mixer;
    friend struct SystemState;
    DSP* m_Input = nullptr;
    DSP* m_Output = nullptr;
    float m_Mix = 1.0f;
};

class DSP
{
public:
    Result getNumInputs(int* count);
    Result getNumOutputs(int* count);
    Result getInput(int index, DSP** input, DSPConnection** connection);
    Result getOutput(int index, DSP** output, DSPConnection** connection);
    Result addInput(DSP* input, DSPConnection** connection);
    Result disconnectAll(bool inputs, bool outputs);
    Result remove();
    Result getInfo(char* name, unsigned* version, int* channels, int* configWidth, int* configHeight);
    Result setActive(bool active);
    Result getActive(bool* active);
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setParameter(int index, float value);
    Result getParameter(int index, float* value, char* valueText, int valueTextLength);
    Result getNumParameters(int* count);
    Result getType(int* type);
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    Result getSystemObject(System** system);
    Result reset();
    Result release();

private:
    friend class System;
    friend class ChannelGroup;
    friend class Channel;
    friend struct Mixer;
    DSP(System* system, const DSPDescription& description, int type);
    ~DSP();
    // Takes the unit out of its chain, joining its neighbours.
    void Detach();
    void DisconnectEverything();
    static DSPConnection* Connect(DSP* input, DSP* output);
    static void Disconnect(DSPConnection* connection);
    void Process(float* buffer, float* scratch, unsigned frames, int channels);

    System* m_System;
    DSPDescription m_Description;
    int m_Type;
    DSPState m_State;
    void* m_UserData = nullptr;
    bool m_Active = true;
    bool m_Bypass = false;
    bool m_IsHead = false;
    ChannelGroup* m_Group = nullptr; // the group whose chain holds the unit
    std::vector<DSPConnection*> m_Inputs;  // connections whose output is this unit
    std::vector<DSPConnection*> m_Outputs; // connections whose input is this unit
    std::vector<float> m_Parameters;
};
} // namespace AudioKit
