#include "Platform/AudioKit/AudioKitDSP.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
typedef std::lock_guard<std::recursive_mutex> Guard;

Result DSPConnection::setMix(float volume)
{
    if (!std::isfinite(volume) || volume < 0)
        return kErrInvalidParam;
    m_Mix = volume;
    return kOk;
}

Result DSPConnection::getMix(float* volume)
{
    if (volume)
        *volume = m_Mix;
    return kOk;
}

Result DSPConnection::getInput(DSP** dsp)
{
    if (dsp)
        *dsp = m_Input;
    return kOk;
}

Result DSPConnection::getOutput(DSP** dsp)
{
    if (dsp)
        *dsp = m_Output;
    return kOk;
}

DSP::DSP(System* system, const DSPDescription& description, int type)
    : m_System(system), m_Description(description), m_Type(type)
{
    m_Description.name[sizeof(m_Description.name) - 1] = 0;
    m_State.instance = this;
    m_State.pluginData = nullptr;
    m_UserData = description.userData;
    for (int i = 0; i < description.parameterCount && description.parameters; ++i)
        m_Parameters.push_back(description.parameters[i].defaultValue);
}

DSP::~DSP() { DisconnectEverything(); }

DSPConnection* DSP::Connect(DSP* input, DSP* output)
{
    DSPConnection* connection = new DSPConnection();
    connection->m_Input = input;
    connection->m_Output = output;
    output->m_Inputs.push_back(connection);
    input->m_Outputs.push_back(connection);
    return connection;
}

void DSP::Disconnect(DSPConnection* connection)
{
    std::vector<DSPConnection*>& inputs = connection->m_Output->m_Inputs;
    inputs.erase(std::remove(inputs.begin(), inputs.end(), connection), inputs.end());
    std::vector<DSPConnection*>& outputs = connection->m_Input->m_Outputs;
    outputs.erase(std::remove(outputs.begin(), outputs.end(), connection), outputs.end());
    delete connection;
}

void DSP::DisconnectEverything()
{
    while (!m_Inputs.empty())
        Disconnect(m_Inputs.back());
    while (!m_Outputs.empty())
        Disconnect(m_Outputs.back());
}

void DSP::Detach()
{
    if (m_IsHead)
        return;
    // Its chain neighbours join up again.
    DSP* below = m_Inputs.empty() ? nullptr : m_Inputs.front()->m_Input;
    DSP* above = m_Outputs.empty() ? nullptr : m_Outputs.front()->m_Output;
    DisconnectEverything();
    if (below && above)
        Connect(below, above);
    m_Group = nullptr;
}

void DSP::Process(float* buffer, float* scratch, unsigned frames, int channels)
{
    if (!m_Active || m_Bypass || m_Description.read == nullptr)
        return;
    std::memcpy(scratch, buffer, sizeof(float) * frames * unsigned(channels));
    if (m_Description.read(&m_State, buffer, scratch, frames, channels, channels) == kOk)
        std::memcpy(buffer, scratch, sizeof(float) * frames * unsigned(channels));
}

Result DSP::getNumInputs(int* count)
{
    Guard guard(m_System->GetState()->lock);
    if (count)
        *count = int(m_Inputs.size());
    return kOk;
}

Result DSP::getNumOutputs(int* count)
{
    Guard guard(m_System->GetState()->lock);
    if (count)
        *count = int(m_Outputs.size());
    return kOk;
}

Result DSP::getInput(int index, DSP** input, DSPConnection** connection)
{
    Guard guard(m_System->GetState()->lock);
    if (index < 0 || index >= int(m_Inputs.size()))
        return kErrInvalidParam;
    if (input)
        *input = m_Inputs[size_t(index)]->m_Input;
    if (connection)
        *connection = m_Inputs[size_t(index)];
    return kOk;
}

Result DSP::getOutput(int index, DSP** output, DSPConnection** connection)
{
    Guard guard(m_System->GetState()->lock);
    if (index < 0 || index >= int(m_Outputs.size()))
        return kErrInvalidParam;
    if (output)
        *output = m_Outputs[size_t(index)]->m_Output;
    if (connection)
        *connection = m_Outputs[size_t(index)];
    return kOk;
}

Result DSP::addInput(DSP* input, DSPConnection** connection)
{
    if (input == nullptr || input == this)
        return kErrInvalidParam;
    Guard guard(m_System->GetState()->lock);
    DSPConnection* made = Connect(input, this);
    if (connection)
        *connection = made;
    return kOk;
}

Result DSP::disconnectAll(bool inputs, bool outputs)
{
    Guard guard(m_System->GetState()->lock);
    if (m_IsHead)
        return kErrInvalidParam;
    if (inputs)
        while (!m_Inputs.empty())
            Disconnect(m_Inputs.back());
    if (outputs)
        while (!m_Outputs.empty())
            Disconnect(m_Outputs.back());
    if (m_Inputs.empty() && m_Outputs.empty())
        m_Group = nullptr;
    return kOk;
}

Result DSP::remove()
{
    Guard guard(m_System->GetState()->lock);
    if (m_IsHead)
        return kErrInvalidParam;
    Detach();
    return kOk;
}

Result DSP::getInfo(char* name, unsigned* version, int* channels, int* configWidth, int* configHeight)
{
    if (name)
        std::memcpy(name, m_Description.name, sizeof(m_Description.name));
    if (version)
        *version = m_Description.version;
    if (channels)
        *channels = m_Description.channels;
    if (configWidth)
        *configWidth = 0;
    if (configHeight)
        *configHeight = 0;
    return kOk;
}

Result DSP::setActive(bool active)
{
    Guard guard(m_System->GetState()->lock);
    m_Active = active;
    return kOk;
}

Result DSP::getActive(bool* active)
{
    if (active)
        *active = m_Active;
    return kOk;
}

Result DSP::setBypass(bool bypass)
{
    Guard guard(m_System->GetState()->lock);
    m_Bypass = bypass;
    return kOk;
}

Result DSP::getBypass(bool* bypass)
{
    if (bypass)
        *bypass = m_Bypass;
    return kOk;
}

Result DSP::setParameter(int index, float value)
{
    Guard guard(m_System->GetState()->lock);
    if (index < 0 || index >= int(m_Parameters.size()))
        return kErrInvalidParam;
    const DSPParameterDesc& desc = m_Description.parameters[index];
    value = std::clamp(value, desc.min, desc.max);
    m_Parameters[size_t(index)] = value;
    if (m_Description.setParameter)
        return m_Description.setParameter(&m_State, index, value);
    return kOk;
}

Result DSP::getParameter(int index, float* value, char* valueText, int valueTextLength)
{
    Guard guard(m_System->GetState()->lock);
    if (index < 0 || index >= int(m_Parameters.size()))
        return kErrInvalidParam;
    char text[32] = {0};
    float v = m_Parameters[size_t(index)];
    if (m_Description.getParameter)
    {
        const Result result = m_Description.getParameter(&m_State, index, &v, text);
        if (result != kOk)
            return result;
    }
    if (value)
        *value = v;
    if (valueText && valueTextLength > 0)
    {
        std::strncpy(valueText, text, size_t(valueTextLength) - 1);
        valueText[valueTextLength - 1] = 0;
    }
    return kOk;
}

Result DSP::getNumParameters(int* count)
{
    if (count)
        *count = int(m_Parameters.size());
    return kOk;
}

Result DSP::getType(int* type)
{
    if (type)
        *type = m_Type;
    return kOk;
}

Result DSP::setUserData(void* userData)
{
    m_UserData = userData;
    return kOk;
}

Result DSP::getUserData(void** userData)
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOk;
}

Result DSP::getSystemObject(System** system)
{
    if (system)
        *system = m_System;
    return kOk;
}

Result DSP::reset()
{
    if (m_Description.reset)
        return m_Description.reset(&m_State);
    return kOk;
}

Result DSP::release()
{
    SystemState& state = *m_System->GetState();
    Guard guard(state.lock);
    if (m_IsHead)
        return kErrInvalidParam;
    // A channel that plays the unit ends with it.
    for (Channel* channel : std::vector<Channel*>(state.playing))
        if (channel->m_DSP == this)
            channel->stop();
    Detach();
    if (m_Description.release)
        m_Description.release(&m_State);
    state.dsps.erase(std::remove(state.dsps.begin(), state.dsps.end(), this), state.dsps.end());
    delete this;
    return kOk;
}
} // namespace AudioKit
