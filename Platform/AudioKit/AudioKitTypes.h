#pragma once
// The audio kit's numbering as the engine passes it: result codes, open-mode bits, sound
// types and formats, speaker modes, delay types, time units, callback types and the
// 136-byte sound creation record. Values the engine never names are the kit's own.
#include <cstddef>
#include <cstdint>

namespace AudioKit
{
class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;
class DSPConnection;
class Reverb;

typedef int Result;
enum : Result
{
    kOk = 0,
    kErrChannelAlloc = 10,
    kErrFileBad = 19,
    kErrFileCouldNotSeek = 20,
    kErrFileEOF = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInternal = 33,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrMemory = 43,
    kErrNeedsHardware = 51,
    kErrNotReady = 54,
    kErrUnsupported = 80,
    kResultCodeCount = 96,
};

// Open-mode bits.
typedef uint32_t Mode;
enum : Mode
{
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode3D = 0x10,
    kModeHardware = 0x20,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenRaw = 0x1000,
    kModeAccurateTime = 0x4000,
    kModeMpegSearch = 0x8000,
    kModeNonBlocking = 0x10000,
    kModeIgnoreTags = 0x2000000,
};

enum SoundType : int
{
    kSoundTypeUnknown = 0,
    kSoundTypeSoundBank = 8,
    kSoundTypeIT = 10,
    kSoundTypeMOD = 12,
    kSoundTypeMPEG = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3M = 17,
    kSoundTypeWAV = 20,
    kSoundTypeXM = 21,
};

enum SoundFormat : int
{
    kSoundFormatNone = 0,
    kSoundFormatPCM8 = 1,
    kSoundFormatPCM16 = 2,
    kSoundFormatPCM24 = 3,
    kSoundFormatPCM32 = 4,
    kSoundFormatPCMFloat = 5,
};

enum OpenState : int
{
    kOpenStateReady = 0,
    kOpenStateLoading = 1,
    kOpenStateError = 2,
};

// Speaker modes 1 to 7 are accepted (2 is stereo); the mix itself is always stereo.
enum : int
{
    kSpeakerModeMono = 1,
    kSpeakerModeStereo = 2,
    kSpeakerModeMax = 7,
};

enum DelayType : int
{
    kDelayEndMS = 0,
    kDelayDSPClockStart = 1,
    kDelayDSPClockEnd = 2,
    kDelayDSPClockPause = 3,
};

typedef uint32_t TimeUnit;
enum : TimeUnit
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,
    kTimeUnitPCMBytes = 4,
};

enum OutputType : int
{
    kOutputAutodetect = 0,
    kOutputNoSound = 1,
    kOutputWavWriter = 2,
    kOutputTestPump = 3,
    kOutputSDL = 4,
};

enum ChannelCallbackType : int
{
    kChannelCallbackEnd = 0,
};

enum SystemCallbackType : int
{
    kSystemCallbackDeviceListChanged = 0,
};

// Memory types passed to the allocation hooks.
enum : uint32_t
{
    kMemoryNormal = 0,
    kMemoryStreamFile = 1,
    kMemoryStreamDecode = 2,
    kMemorySample = 4,
    kMemoryDSPBuffer = 8,
    kMemoryAll = 0xFFFFFFFF,
};

enum : uint32_t
{
    kInitNormal = 0,
    kInitEnableProfile = 0x20,
};

enum : int
{
    kDSPTypeUnknown = 0,
    kDSPTypeMixer = 1,
    kDSPTypeLowPass = 2,
    kDSPTypeHighPass = 3,
    kDSPTypeEcho = 4,
    kDSPTypeNone = 0x10000,
};

struct Vector
{
    float x, y, z;
};

typedef void* (*MemoryAllocCallback)(unsigned size, uint32_t type);
typedef void* (*MemoryReallocCallback)(void* ptr, unsigned size, uint32_t type);
typedef void (*MemoryFreeCallback)(void* ptr, uint32_t type);

typedef Result (*FileOpenCallback)(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
typedef Result (*FileCloseCallback)(void* handle, void* userData);
typedef Result (*FileReadCallback)(void* handle, void* buffer, unsigned sizeBytes, unsigned* bytesRead, void* userData);
typedef Result (*FileSeekCallback)(void* handle, unsigned position, void* userData);

typedef Result (*SoundPCMReadCallback)(Sound* sound, void* data, unsigned lengthBytes);
typedef Result (*SoundPCMSetPosCallback)(Sound* sound, int subSound, unsigned position, TimeUnit unit);
typedef Result (*ChannelCallback)(Channel* channel, ChannelCallbackType type, void* data1, void* data2);
typedef Result (*SystemCallback)(System* system, SystemCallbackType type, void* data1, void* data2);
typedef float (*RolloffCallback)(Channel* channel, float distance);

// The creation record: all zero but what the caller sets; `size` must be 136.
struct CreateSoundExInfo
{
    int size;
    unsigned length;          // bytes of the file to read (0: to its end), or of a user sound's PCM
    unsigned fileOffset;      // where the sound's data starts in the file
    int channelCount;         // raw and user sounds
    int defaultFrequency;     // raw and user sounds
    int format;               // SoundFormat of raw and user sounds
    unsigned decodeBufferSize; // frames a user or stream read asks for at once
    int suggestedSoundType;   // SoundType, 0 to detect
    SoundPCMReadCallback pcmReadCallback;
    SoundPCMSetPosCallback pcmSetPosCallback;
    FileOpenCallback userOpen;
    FileCloseCallback userClose;
    FileReadCallback userRead;
    FileSeekCallback userSeek;
    void* userData;
    unsigned char reserved[48];
};
static_assert(sizeof(CreateSoundExInfo) == 136, "the creation record is 136 bytes");

// A channel's reverb send record (16 bytes, copied whole).
struct ReverbChannelProperties
{
    int direct;
    int room;
    unsigned flags;
    int instance;
};
static_assert(sizeof(ReverbChannelProperties) == 16, "the channel reverb record is 16 bytes");

// A reverb's 20-field properties record.
struct ReverbProperties
{
    int instance;
    int environment;
    float envDiffusion;
    int room;
    int roomHF;
    int roomLF;
    float decayTime;
    float decayHFRatio;
    float decayLFRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay;
    float modulationTime;
    float modulationDepth;
    float hfReference;
    float lfReference;
    float diffusion;
    float density;
    unsigned flags;
};

// A custom unit: its read callback runs on the mixer thread with interleaved float blocks.
struct DSPState
{
    DSP* instance;
    void* pluginData;
};
typedef Result (*DSPCreateCallback)(DSPState* state);
typedef Result (*DSPReleaseCallback)(DSPState* state);
typedef Result (*DSPResetCallback)(DSPState* state);
typedef Result (*DSPReadCallback)(DSPState* state, float* in, float* out, unsigned length, int inChannels, int outChannels);
typedef Result (*DSPSetPositionCallback)(DSPState* state, unsigned position);
typedef Result (*DSPSetParamCallback)(DSPState* state, int index, float value);
typedef Result (*DSPGetParamCallback)(DSPState* state, int index, float* value, char* valueText);

struct DSPParameterDesc
{
    float min;
    float max;
    float defaultValue;
    char name[16];
    char label[16];
    const char* description;
};

struct DSPDescription
{
    char name[32];
    unsigned version;
    int channels;
    DSPCreateCallback create;
    DSPReleaseCallback release;
    DSPResetCallback reset;
    DSPReadCallback read;
    DSPSetPositionCallback setPosition;
    int parameterCount;
    DSPParameterDesc* parameters;
    DSPSetParamCallback setParameter;
    DSPGetParamCallback getParameter;
    void* userData;
};

// The kit's description of a result code; codes outside 0 to 95 read "Unknown error.".
const char* ResultString(Result result);
} // namespace AudioKit
