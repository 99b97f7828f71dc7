#pragma once
// Base of the compiled program of one shader stage; each back end derives its own.
#include <cstdint>

class GpuProgramParameters;
class ChannelAssigns;

class GpuProgram
{
public:
    GpuProgram() : m_ImplType(-1), m_NotSupported(0) {}
    virtual ~GpuProgram() {}

    // Binds the program with the values PrepareValues wrote for it.
    virtual void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values) = 0;
    virtual bool IsSupported() const { return m_NotSupported == 0; }

    int GetImplType() const { return m_ImplType; }

protected:
    int32_t m_ImplType;
    int32_t m_NotSupported;
};

// What program creation hands back beside the program; the caller owns both records.
class CreateGpuProgramOutput
{
public:
    CreateGpuProgramOutput() : m_Params(nullptr), m_ChannelAssigns(nullptr) {}
    ~CreateGpuProgramOutput();
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;

    // Made on first request.
    GpuProgramParameters& CreateParams();
    ChannelAssigns& CreateChannelAssigns();
    GpuProgramParameters* GetParams() const { return m_Params; }
    ChannelAssigns* GetChannelAssigns() const { return m_ChannelAssigns; }

private:
    GpuProgramParameters* m_Params;
    ChannelAssigns* m_ChannelAssigns;
};
