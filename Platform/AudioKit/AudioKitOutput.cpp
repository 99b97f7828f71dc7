#include "Platform/AudioKit/AudioKitOutput.h"
#include <SDL.h>
#include <sndfile.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
namespace
{
class NoSoundOutput : public Output
{
public:
    Result Start(SystemState&) override { return kOk; }
    unsigned FramesPerUpdate(const SystemState& state) const override
    {
        return unsigned(state.sampleRate / std::max(1, GetHeadlessFrameRate()));
    }
};

class PumpOutput : public Output
{
public:
    Result Start(SystemState&) override { return kOk; }
    unsigned FramesPerUpdate(const SystemState&) const override { return 0; }
};

class WavSinkOutput : public NoSoundOutput
{
public:
    explicit WavSinkOutput(const std::string& path) : m_Path(path) {}
    ~WavSinkOutput() override { Stop(); }
    Result Start(SystemState& state) override
    {
        SF_INFO info = {};
        info.channels = 2;
        info.samplerate = state.sampleRate;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        m_File = sf_open(m_Path.c_str(), SFM_WRITE, &info);
        return m_File ? kOk : kErrFileNotFound;
    }
    void Stop() override
    {
        if (m_File)
            sf_close(m_File);
        m_File = nullptr;
    }
    void Write(const float* frames, unsigned count) override
    {
        if (m_File)
            sf_writef_float(m_File, frames, count);
    }

private:
    std::string m_Path;
    SNDFILE* m_File = nullptr;
};

class SdlOutput : public Output
{
public:
    ~SdlOutput() override { Stop(); }
    Result Start(SystemState& state) override
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return kErrFileNotFound;
        m_Initialised = true;
        SDL_AudioSpec want = {};
        want.freq = state.sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = Uint16(std::min<unsigned>(state.dspBufferLength, 8192));
        want.callback = &SdlOutput::Callback;
        want.userdata = &state;
        SDL_AudioSpec have = {};
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_Device == 0)
            return kErrFileNotFound;
        SDL_PauseAudioDevice(m_Device, 0);
        return kOk;
    }
    void Stop() override
    {
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
        if (m_Initialised)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_Initialised = false;
    }
    unsigned FramesPerUpdate(const SystemState&) const override { return 0; }

private:
    static void Callback(void* user, Uint8* stream, int length)
    {
        SystemState& state = *static_cast<SystemState*>(user);
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        Mixer::Mix(state, reinterpret_cast<float*>(stream), unsigned(length) / (2 * sizeof(float)));
    }
    SDL_AudioDeviceID m_Device = 0;
    bool m_Initialised = false;
};
} // namespace

bool SdlAudioAvailable()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy and disk drivers are no devices a player hears.
    const bool real = driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0 &&
                      SDL_GetNumAudioDevices(0) != 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return real;
}

std::unique_ptr<Output> CreateOutput(OutputType type, const std::string& wavPath)
{
    switch (type)
    {
        case kOutputSDL: return std::make_unique<SdlOutput>();
        case kOutputWavWriter: return std::make_unique<WavSinkOutput>(wavPath);
        case kOutputTestPump: return std::make_unique<PumpOutput>();
        default: return std::make_unique<NoSoundOutput>();
    }
}
} // namespace AudioKit
