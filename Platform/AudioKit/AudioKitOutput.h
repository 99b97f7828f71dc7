#pragma once
// The kit's outputs: SDL2 audio (mixes on SDL's thread), the no-sound output and the WAV
// sink (mix a frame's share in each update) and the test pump (mixes only when pumped).
#include <memory>
#include <string>
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
struct SystemState;

class Output
{
public:
    virtual ~Output() {}
    virtual Result Start(SystemState& state) = 0;
    // Called without the system lock: SDL waits for its thread, which may wait for the lock.
    virtual void Stop() {}
    // Frames each update mixes (0: the output mixes on its own).
    virtual unsigned FramesPerUpdate(const SystemState& state) const = 0;
    // The frames an update mixed.
    virtual void Write(const float*, unsigned) {}
};

// Whether SDL2 finds an output device.
bool SdlAudioAvailable();
std::unique_ptr<Output> CreateOutput(OutputType type, const std::string& wavPath);
} // namespace AudioKit
