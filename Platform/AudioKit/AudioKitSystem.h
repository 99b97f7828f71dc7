#pragma once
// The audio kit's system object: output selection and start-up, sound creation through the
// file hooks, channels, groups and units, the mixer clock and the per-frame update. Calls
// come from the main thread; the mixer runs on the output's thread (SDL2) or inside
// `update` (no-sound output, WAV sink) or `pumpOutput` (test pump), under the system lock.
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
struct SystemState;

// Installs the allocation hooks of every later system (null hooks: the C heap).
Result Memory_Initialize(void* pool, int poolLength, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                         MemoryFreeCallback free, uint32_t memoryTypes);
Result System_Create(System** system);

// Process-wide choice of the output for systems initialised later: autodetect (SDL2 when a
// device opens, else no sound), the WAV sink writing `wavPath`, or the test pump.
void SetOutputOverride(OutputType type, const char* wavPath);
OutputType GetOutputOverride();
// Frames per update of the no-sound output and the WAV sink: the output rate divided by
// this frame rate (60 unless set), so headless runs repeat exactly.
void SetHeadlessFrameRate(int framesPerSecond);

// Told when a sound is created from data that is there but damaged: a file shorter than the
// range asked for, a sound bank whose table does not fit its bytes or with a sub-sound no
// decoder accepts, or a range of a file that holds no sound at all. The file's name and what
// is wrong ("a damaged sound bank (...)"); the creation still answers its result. Null: none.
typedef void (*DamagedDataHandler)(const char* fileName, const char* reason);
void SetDamagedDataHandler(DamagedDataHandler handler);

class System
{
public:
    Result setFileSystem(FileOpenCallback open, FileCloseCallback close, FileReadCallback read, FileSeekCallback seek,
                         int blockAlign);
    Result getNumDrivers(int* count);
    Result getDriver(int* driver);
    Result setDriver(int driver);
    Result getDriverInfo(int driver, char* name, int nameLength);
    Result getDriverCaps(int driver, unsigned* caps, int* controlPanelRate, int* speakerMode);
    Result setOutput(OutputType output);
    Result getOutput(OutputType* output);
    Result setSpeakerMode(int speakerMode);
    Result getSpeakerMode(int* speakerMode);
    Result setDSPBufferSize(unsigned length, int count);
    Result getDSPBufferSize(unsigned* length, int* count);
    Result setSoftwareFormat(int sampleRate, SoundFormat format, int outputChannels, int maxInputChannels, int resampler);
    Result getSoftwareFormat(int* sampleRate, SoundFormat* format, int* outputChannels, int* maxInputChannels,
                             int* resampler, int* bits);
    Result setSoftwareChannels(int count);
    Result getSoftwareChannels(int* count);
    Result setStreamBufferSize(unsigned size, TimeUnit unit);
    Result init(int maxChannels, uint32_t flags, void* extraDriverData);
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    Result set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity, const Vector* forward,
                                   const Vector* up);
    Result get3DListenerAttributes(int listener, Vector* position, Vector* velocity, Vector* forward, Vector* up);
    Result getDSPClock(unsigned* hi, unsigned* lo);
    // `name` is a path for the file hooks, or for user-opened sounds ignored.
    Result createSound(const char* name, Mode mode, CreateSoundExInfo* exinfo, Sound** sound);
    // Channels start paused when asked; `index` must be -1 (a free channel).
    Result playSound(int index, Sound* sound, bool paused, Channel** channel);
    Result playDSP(int index, DSP* dsp, bool paused, Channel** channel);
    Result getChannelsPlaying(int* count);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    Result getMasterChannelGroup(ChannelGroup** group);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    Result createDSPByType(int type, DSP** dsp);
    Result createReverb(Reverb** reverb);
    // Finishes background opens, mixes the headless outputs' share of a frame and runs the
    // end callbacks of channels that ended.
    Result update();
    // The host time the next update covers: the headless outputs mix that much instead of a
    // frame at the headless frame rate, so their sound keeps pace with the frames whatever
    // rate they run at (fractions of a frame carry over; 0 mixes nothing, for updates that only
    // finish loads). Taken by one update; an update told nothing mixes the frame-rate share.
    Result setUpdateTime(double seconds);
    Result close();
    Result release();

    // Test pump: mixes `frames` stereo frames into `out` (interleaved, may be null).
    Result pumpOutput(unsigned frames, float* out);

    SystemState* GetState() const { return m_State; }

private:
    friend Result System_Create(System** system);
    System();
    ~System();
    SystemState* m_State;
};
} // namespace AudioKit
