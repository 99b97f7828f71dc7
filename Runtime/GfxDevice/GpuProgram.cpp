#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

CreateGpuProgramOutput::~CreateGpuProgramOutput()
{
    delete m_ChannelAssigns;
    delete m_Params;
}

GpuProgramParameters& CreateGpuProgramOutput::CreateParams()
{
    if (m_Params == nullptr)
        m_Params = new GpuProgramParameters;
    return *m_Params;
}

ChannelAssigns& CreateGpuProgramOutput::CreateChannelAssigns()
{
    if (m_ChannelAssigns == nullptr)
        m_ChannelAssigns = new ChannelAssigns;
    return *m_ChannelAssigns;
}
