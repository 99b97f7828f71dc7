#include "Platform/AudioKit/AudioKitSystem.h"
#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitOutput.h"
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
namespace
{
MemoryAllocCallback gAlloc = nullptr;
MemoryFreeCallback gFree = nullptr;
std::mutex gOverrideLock;
OutputOverride gOverride = {kOutputAutodetect, ""};
std::atomic<int> gHeadlessFrameRate{60};
std::atomic<DamagedDataHandler> gDamagedDataHandler{nullptr};

void ReportDamagedData(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ReportDamagedData(const char* name, const char* format, ...)
{
    const DamagedDataHandler handler = gDamagedDataHandler.load();
    if (handler == nullptr)
        return;
    char reason[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(reason, sizeof(reason), format, arguments);
    va_end(arguments);
    handler(name != nullptr ? name : "", reason);
}

typedef std::lock_guard<std::recursive_mutex> Guard;

// Bytes of a file read whole through the hooks, bounded by what the file reports.
Result ReadWholeFile(SystemState& state, const char* name, const CreateSoundExInfo* exinfo, std::vector<uint8_t>* out)
{
    FileHooks hooks = state.fileHooks;
    void* hookUser = nullptr;
    if (exinfo && exinfo->userOpen && exinfo->userRead)
    {
        hooks = {exinfo->userOpen, exinfo->userClose, exinfo->userRead, exinfo->userSeek};
        hookUser = exinfo->userData;
    }
    const unsigned offset = exinfo ? exinfo->fileOffset : 0;
    const unsigned wanted = exinfo ? exinfo->length : 0;
    if (hooks.open == nullptr)
    {
        if (name == nullptr)
            return kErrInvalidParam;
        FILE* file = std::fopen(name, "rb");
        if (file == nullptr)
            return kErrFileNotFound;
        if (std::fseek(file, long(offset), SEEK_SET) != 0)
        {
            std::fclose(file);
            return kErrFileCouldNotSeek;
        }
        uint8_t block[65536];
        for (;;)
        {
            size_t want = sizeof(block);
            if (wanted != 0)
                want = std::min<size_t>(want, wanted - out->size());
            if (want == 0)
                break;
            const size_t got = std::fread(block, 1, want, file);
            out->insert(out->end(), block, block + got);
            if (got < want)
                break;
        }
        std::fclose(file);
        return out->empty() ? kErrFileEOF : kOk;
    }
    unsigned fileSize = 0;
    void* handle = nullptr;
    void* userData = hookUser;
    Result result = hooks.open(name, 0, &fileSize, &handle, &userData);
    if (result != kOk)
        return result;
    if (offset > fileSize)
        result = kErrFileCouldNotSeek;
    else if (offset != 0 && hooks.seek)
        result = hooks.seek(handle, offset, userData);
    if (result == kOk)
    {
        // Never more than the file holds past the offset.
        const unsigned available = fileSize - offset;
        const unsigned total = wanted != 0 ? std::min(wanted, available) : available;
        out->resize(total);
        unsigned done = 0;
        while (done < total)
        {
            unsigned got = 0;
            const unsigned want = std::min<unsigned>(65536, total - done);
            const Result r = hooks.read(handle, out->data() + done, want, &got, userData);
            got = std::min(got, want);
            done += got;
            if (r == kErrFileEOF || (r == kOk && got == 0))
                break;
            if (r != kOk)
            {
                result = r;
                break;
            }
        }
        out->resize(done);
        if (result == kOk && done == 0)
            result = kErrFileEOF;
    }
    if (hooks.close)
        hooks.close(handle, userData);
    return result;
}

int BytesPerSample(int format)
{
    switch (format)
    {
        case kSoundFormatPCM8: return 1;
        case kSoundFormatPCM16: return 2;
        case kSoundFormatPCM24: return 3;
        case kSoundFormatPCM32:
        case kSoundFormatPCMFloat: return 4;
        default: return 0;
    }
}
} // namespace

void* KitAlloc(size_t size, uint32_t type)
{
    return gAlloc ? gAlloc(unsigned(size), type) : std::malloc(size);
}
void KitFree(void* pointer, uint32_t type)
{
    if (gFree)
        gFree(pointer, type);
    else
        std::free(pointer);
}

Result Memory_Initialize(void*, int, MemoryAllocCallback alloc, MemoryReallocCallback, MemoryFreeCallback free, uint32_t)
{
    if ((alloc == nullptr) != (free == nullptr))
        return kErrInvalidParam;
    gAlloc = alloc;
    gFree = free;
    return kOk;
}

void SetOutputOverride(OutputType type, const char* wavPath)
{
    std::lock_guard<std::mutex> guard(gOverrideLock);
    gOverride.type = type;
    gOverride.wavPath = wavPath ? wavPath : "";
}
OutputType GetOutputOverride()
{
    std::lock_guard<std::mutex> guard(gOverrideLock);
    return gOverride.type;
}
const OutputOverride& GetOutputOverrideRecord() { return gOverride; }
void SetHeadlessFrameRate(int framesPerSecond) { gHeadlessFrameRate = std::max(1, framesPerSecond); }
void SetDamagedDataHandler(DamagedDataHandler handler)
{
    gDamagedDataHandler = handler;
}
int GetHeadlessFrameRate() { return gHeadlessFrameRate; }

void Mixer::FillSound(Sound& sound, DecodedAudio& decoded)
{
    sound.m_Samples.swap(decoded.samples);
    sound.m_Frames = decoded.frames;
    sound.m_Channels = decoded.channels;
    sound.m_Frequency = decoded.frequency;
    sound.m_Type = decoded.type;
    sound.m_Format = decoded.format;
    sound.m_Bits = decoded.bits;
    sound.m_LoopStart = 0;
    sound.m_LoopEnd = decoded.frames ? decoded.frames - 1 : 0;
}

bool SystemState::IsPlaying(const Channel* channel) const
{
    return std::find(playing.begin(), playing.end(), channel) != playing.end();
}

void SystemState::RemoveFromGroup(Channel* channel)
{
    if (channel->m_Group)
    {
        std::vector<Channel*>& list = channel->m_Group->m_Channels;
        list.erase(std::remove(list.begin(), list.end(), channel), list.end());
    }
    channel->m_Group = nullptr;
}

Channel* SystemState::StartChannel(bool paused)
{
    channels.emplace_back(new Channel(self));
    Channel* channel = channels.back().get();
    channel->m_Alive = true;
    channel->m_Paused = paused;
    channel->m_StartOrder = ++startOrder;
    channel->m_Group = master;
    master->m_Channels.push_back(channel);
    playing.push_back(channel);
    return channel;
}

Result System_Create(System** system)
{
    if (system == nullptr)
        return kErrInvalidParam;
    *system = new System();
    return kOk;
}

System::System() : m_State(new SystemState())
{
    m_State->self = this;
    m_State->master = new ChannelGroup(this, "master");
    DSPDescription output = {};
    std::snprintf(output.name, sizeof(output.name), "Output");
    m_State->outputUnit = new DSP(this, output, kDSPTypeMixer);
    m_State->outputUnit->m_IsHead = true;
    DSP::Connect(m_State->master->m_Head, m_State->outputUnit);
}

System::~System()
{
    close();
    delete m_State->master;
    delete m_State->outputUnit;
    delete m_State;
}

Result System::setFileSystem(FileOpenCallback open, FileCloseCallback close, FileReadCallback read,
                             FileSeekCallback seek, int)
{
    Guard guard(m_State->lock);
    if ((open == nullptr) != (read == nullptr))
        return kErrInvalidParam;
    m_State->fileHooks = {open, close, read, seek};
    return kOk;
}

Result System::getNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    const OutputType chosen = GetOutputOverride();
    if (chosen == kOutputTestPump || chosen == kOutputWavWriter)
        *count = 1;
    else if (chosen == kOutputNoSound)
        *count = 0;
    else
        *count = SdlAudioAvailable() ? 1 : 0;
    return kOk;
}

Result System::getDriver(int* driver)
{
    if (driver)
        *driver = m_State->driver;
    return kOk;
}

Result System::setDriver(int driver)
{
    int count = 0;
    getNumDrivers(&count);
    if (driver < 0 || driver >= std::max(count, 1))
        return kErrInvalidParam;
    m_State->driver = driver;
    return kOk;
}

Result System::getDriverInfo(int driver, char* name, int nameLength)
{
    if (driver != 0)
        return kErrInvalidParam;
    if (name && nameLength > 0)
    {
        std::strncpy(name, "Default output", size_t(nameLength) - 1);
        name[nameLength - 1] = 0;
    }
    return kOk;
}

Result System::getDriverCaps(int driver, unsigned* caps, int* controlPanelRate, int* speakerMode)
{
    if (driver < 0)
        return kErrInvalidParam;
    if (caps)
        *caps = 0;
    if (controlPanelRate)
        *controlPanelRate = 48000;
    if (speakerMode)
        *speakerMode = kSpeakerModeStereo;
    return kOk;
}

Result System::setOutput(OutputType output)
{
    Guard guard(m_State->lock);
    if (m_State->initialised)
        return kErrInternal;
    if (output < kOutputAutodetect || output > kOutputSDL)
        return kErrInvalidParam;
    m_State->output = output;
    return kOk;
}

Result System::getOutput(OutputType* output)
{
    if (output)
        *output = m_State->output;
    return kOk;
}

Result System::setSpeakerMode(int speakerMode)
{
    Guard guard(m_State->lock);
    if (speakerMode < kSpeakerModeMono || speakerMode > kSpeakerModeMax)
        return kErrInvalidParam;
    m_State->speakerMode = speakerMode;
    return kOk;
}

Result System::getSpeakerMode(int* speakerMode)
{
    if (speakerMode)
        *speakerMode = m_State->speakerMode;
    return kOk;
}

Result System::setDSPBufferSize(unsigned length, int count)
{
    Guard guard(m_State->lock);
    if (m_State->initialised)
        return kErrInternal;
    if (length < 16 || length > 8192 || count < 1)
        return kErrInvalidParam;
    m_State->dspBufferLength = length;
    m_State->dspBufferCount = count;
    return kOk;
}

Result System::getDSPBufferSize(unsigned* length, int* count)
{
    if (length)
        *length = m_State->dspBufferLength;
    if (count)
        *count = m_State->dspBufferCount;
    return kOk;
}

Result System::setSoftwareFormat(int sampleRate, SoundFormat, int, int, int)
{
    Guard guard(m_State->lock);
    if (m_State->initialised)
        return kErrInternal;
    if (sampleRate < 8000 || sampleRate > 192000)
        return kErrInvalidParam;
    m_State->sampleRate = sampleRate;
    return kOk;
}

Result System::getSoftwareFormat(int* sampleRate, SoundFormat* format, int* outputChannels, int* maxInputChannels,
                                 int* resampler, int* bits)
{
    if (sampleRate)
        *sampleRate = m_State->sampleRate;
    if (format)
        *format = kSoundFormatPCMFloat;
    if (outputChannels)
        *outputChannels = 2;
    if (maxInputChannels)
        *maxInputChannels = 8;
    if (resampler)
        *resampler = 1;
    if (bits)
        *bits = 32;
    return kOk;
}

Result System::setSoftwareChannels(int count)
{
    Guard guard(m_State->lock);
    if (count < 0 || count > 4096)
        return kErrInvalidParam;
    m_State->softwareChannels = count;
    return kOk;
}

Result System::getSoftwareChannels(int* count)
{
    if (count)
        *count = m_State->softwareChannels;
    return kOk;
}

Result System::setStreamBufferSize(unsigned size, TimeUnit)
{
    if (size == 0)
        return kErrInvalidParam;
    m_State->streamBufferSize = size;
    return kOk;
}

Result System::init(int maxChannels, uint32_t flags, void*)
{
    Guard guard(m_State->lock);
    if (m_State->initialised)
        return kErrInternal;
    if (maxChannels < 0 || maxChannels > 4095)
        return kErrInvalidParam;
    if (flags & ~uint32_t(kInitEnableProfile))
        return kErrInvalidParam;
    // No profiler listens on this host.
    if (flags & kInitEnableProfile)
        return kErrNeedsHardware;
    OutputType type = m_State->output;
    std::string wavPath;
    {
        std::lock_guard<std::mutex> overrideGuard(gOverrideLock);
        if (type == kOutputAutodetect)
            type = gOverride.type;
        wavPath = gOverride.wavPath;
    }
    if (type == kOutputAutodetect)
        type = SdlAudioAvailable() ? kOutputSDL : kOutputNoSound;
    std::unique_ptr<Output> output = CreateOutput(type, wavPath);
    const Result result = output->Start(*m_State);
    if (result != kOk)
    {
        output->Stop();
        return result;
    }
    m_State->output = type;
    m_State->maxChannels = maxChannels;
    m_State->outputDevice = std::move(output);
    m_State->initialised = true;
    return kOk;
}

Result System::setCallback(SystemCallback callback)
{
    m_State->systemCallback = callback;
    return kOk;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    Guard guard(m_State->lock);
    m_State->rolloffCallback = callback;
    return kOk;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    Guard guard(m_State->lock);
    if (dopplerScale < 0 || distanceFactor <= 0 || rolloffScale < 0)
        return kErrInvalidParam;
    m_State->dopplerScale = dopplerScale;
    m_State->distanceFactor = distanceFactor;
    m_State->rolloffScale = rolloffScale;
    return kOk;
}

Result System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    if (dopplerScale)
        *dopplerScale = m_State->dopplerScale;
    if (distanceFactor)
        *distanceFactor = m_State->distanceFactor;
    if (rolloffScale)
        *rolloffScale = m_State->rolloffScale;
    return kOk;
}

Result System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up)
{
    Guard guard(m_State->lock);
    if (listener != 0)
        return kErrInvalidParam;
    if (position)
        m_State->listenerPosition = *position;
    if (velocity)
        m_State->listenerVelocity = *velocity;
    if (forward)
        m_State->listenerForward = *forward;
    if (up)
        m_State->listenerUp = *up;
    return kOk;
}

Result System::get3DListenerAttributes(int listener, Vector* position, Vector* velocity, Vector* forward, Vector* up)
{
    Guard guard(m_State->lock);
    if (listener != 0)
        return kErrInvalidParam;
    if (position)
        *position = m_State->listenerPosition;
    if (velocity)
        *velocity = m_State->listenerVelocity;
    if (forward)
        *forward = m_State->listenerForward;
    if (up)
        *up = m_State->listenerUp;
    return kOk;
}

Result System::getDSPClock(unsigned* hi, unsigned* lo)
{
    Guard guard(m_State->lock);
    if (hi)
        *hi = unsigned(m_State->clock >> 32);
    if (lo)
        *lo = unsigned(m_State->clock);
    return kOk;
}

Result System::createSound(const char* name, Mode mode, CreateSoundExInfo* exinfo, Sound** soundOut)
{
    if (soundOut == nullptr)
        return kErrInvalidParam;
    *soundOut = nullptr;
    if (exinfo && exinfo->size != int(sizeof(CreateSoundExInfo)))
        return kErrInvalidParam;
    Guard guard(m_State->lock);
    if (!m_State->initialised)
        return kErrInternal;
    SoundPointer sound(new Sound(this));
    sound->m_Mode = mode;
    if (mode & kModeOpenUser)
    {
        if (exinfo == nullptr || exinfo->channelCount < 1 || exinfo->channelCount > 8 || exinfo->defaultFrequency < 1)
            return kErrInvalidParam;
        const int bytes = BytesPerSample(exinfo->format);
        if (bytes == 0)
            return kErrFormat;
        sound->m_Channels = exinfo->channelCount;
        sound->m_Frequency = float(exinfo->defaultFrequency);
        sound->m_Format = SoundFormat(exinfo->format);
        sound->m_Bits = bytes * 8;
        sound->m_Type = exinfo->suggestedSoundType ? SoundType(exinfo->suggestedSoundType) : kSoundTypeRaw;
        sound->m_UserData = exinfo->userData;
        sound->m_PCMRead = exinfo->pcmReadCallback;
        sound->m_PCMSetPos = exinfo->pcmSetPosCallback;
        sound->m_Infinite = exinfo->length == 0xFFFFFFFFu;
        sound->m_Frames = sound->m_Infinite ? 0xFFFFFFFFu : exinfo->length / unsigned(bytes * exinfo->channelCount);
        sound->m_DecodeFrames = exinfo->decodeBufferSize ? exinfo->decodeBufferSize : 1024;
        sound->m_LoopEnd = sound->m_Frames ? sound->m_Frames - 1 : 0;
        if (!(mode & kModeCreateStream))
        {
            // A user sample is read whole now.
            if (sound->m_Infinite || sound->m_PCMRead == nullptr)
                return kErrInvalidParam;
            std::vector<float> frames;
            Mixer::PullUserFrames(*sound, sound->m_Frames, &frames);
            sound->m_Samples.swap(frames);
            sound->m_PCMRead = nullptr;
        }
    }
    else
    {
        std::vector<uint8_t> bytes;
        Result result = ReadWholeFile(*m_State, name, exinfo, &bytes);
        if (result != kOk)
            return result;
        // A range of a file (a container's part) is there to be read whole.
        const unsigned offset = exinfo ? exinfo->fileOffset : 0;
        const unsigned wanted = exinfo ? exinfo->length : 0;
        const bool range = wanted != 0;
        if (range && bytes.size() < wanted)
        {
            ReportDamagedData(name, "shorter than the sound data it holds (%u bytes at offset %u, %zu there)",
                              wanted, offset, bytes.size());
            return kErrFileBad;
        }
        const SoundType suggested = exinfo ? SoundType(exinfo->suggestedSoundType) : kSoundTypeUnknown;
        RawLayout layout;
        if (exinfo)
            layout = {exinfo->channelCount, exinfo->defaultFrequency, SoundFormat(exinfo->format)};
        const bool bankMarker = IsSoundBank(bytes.data(), bytes.size());
        if (suggested == kSoundTypeSoundBank || bankMarker)
        {
            std::vector<SoundBankEntry> entries;
            result = ParseSoundBank(bytes.data(), bytes.size(), &entries);
            if (result != kOk)
            {
                // Without the marker the data may be a plain sound the caller tries next; with
                // it, a bank that does not fit its bytes is damaged, and no other reading helps.
                if (!bankMarker)
                    return result;
                ReportDamagedData(name,
                                  "a damaged sound bank (at offset %u its table does not fit its %zu bytes)",
                                  offset, bytes.size());
                return kErrFileBad;
            }
            // One report per bank: its first damaged sub-sound.
            bool reported = false;
            sound->m_Type = kSoundTypeSoundBank;
            for (size_t i = 0; i < entries.size(); ++i)
            {
                const SoundBankEntry& entry = entries[i];
                DecodedAudio decoded;
                SoundPointer sub(new Sound(this));
                sub->m_Mode = mode;
                sub->m_Parent = sound.get();
                if (DecodeSoundData(bytes.data() + entry.offset, size_t(entry.size), kSoundTypeUnknown, false,
                                    layout, &decoded) == kOk)
                    Mixer::FillSound(*sub, decoded);
                else
                {
                    sub->m_OpenState = kOpenStateError;
                    if (!reported)
                        ReportDamagedData(
                            name,
                            "a damaged sound bank (sub-sound %zu of the bank at offset %u holds no "
                            "sound the audio kit decodes)",
                            i, offset);
                    reported = true;
                }
                sound->m_SubSounds.push_back(sub.release());
            }
        }
        else
        {
            DecodedAudio decoded;
            result = DecodeSoundData(bytes.data(), bytes.size(), suggested, (mode & kModeOpenRaw) != 0, layout,
                                     &decoded);
            if (result != kOk && range)
                ReportDamagedData(name,
                                  "damaged (its %zu bytes at offset %u hold no sound the audio kit decodes)",
                                  bytes.size(), offset);
            if (result != kOk)
            {
                if (!(mode & kModeNonBlocking))
                    return result;
                sound->m_OpenFailed = true;
            }
            else
                Mixer::FillSound(*sound, decoded);
        }
    }
    if (mode & kModeNonBlocking)
    {
        sound->m_OpenState = kOpenStateLoading;
        sound->m_PendingReady = true;
    }
    m_State->sounds.push_back(sound.get());
    *soundOut = sound.release();
    return kOk;
}

Result System::playSound(int index, Sound* sound, bool paused, Channel** channelOut)
{
    if (channelOut)
        *channelOut = nullptr;
    if (sound == nullptr || index != -1)
        return kErrInvalidParam;
    Guard guard(m_State->lock);
    if (!m_State->initialised)
        return kErrInternal;
    if (sound->m_OpenState == kOpenStateLoading)
        return kErrNotReady;
    if (sound->m_OpenState == kOpenStateError || !sound->m_SubSounds.empty())
        return kErrFormat;
    if (int(m_State->playing.size()) >= m_State->maxChannels)
        return kErrChannelAlloc;
    Channel* channel = m_State->StartChannel(paused);
    channel->m_Sound = sound;
    channel->m_Frequency = sound->m_Frequency;
    channel->m_Mode = sound->m_Mode;
    if (channelOut)
        *channelOut = channel;
    return kOk;
}

Result System::playDSP(int index, DSP* dsp, bool paused, Channel** channelOut)
{
    if (channelOut)
        *channelOut = nullptr;
    if (dsp == nullptr || index != -1)
        return kErrInvalidParam;
    Guard guard(m_State->lock);
    if (!m_State->initialised)
        return kErrInternal;
    if (int(m_State->playing.size()) >= m_State->maxChannels)
        return kErrChannelAlloc;
    dsp->Detach();
    Channel* channel = m_State->StartChannel(paused);
    channel->m_DSP = dsp;
    channel->m_Frequency = float(m_State->sampleRate);
    if (channelOut)
        *channelOut = channel;
    return kOk;
}

Result System::getChannelsPlaying(int* count)
{
    Guard guard(m_State->lock);
    if (count)
        *count = int(m_State->playing.size());
    return kOk;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    Guard guard(m_State->lock);
    ChannelGroup* created = new ChannelGroup(this, name ? name : "");
    created->m_Parent = m_State->master;
    m_State->master->m_Groups.push_back(created);
    m_State->groups.push_back(created);
    *group = created;
    return kOk;
}

Result System::getMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    *group = m_State->master;
    return kOk;
}

Result System::createDSP(const DSPDescription* description, DSP** dsp)
{
    if (description == nullptr || dsp == nullptr)
        return kErrInvalidParam;
    *dsp = nullptr;
    Guard guard(m_State->lock);
    DSP* unit = new DSP(this, *description, kDSPTypeUnknown);
    if (description->create)
    {
        const Result result = description->create(&unit->m_State);
        if (result != kOk)
        {
            delete unit;
            return result;
        }
    }
    m_State->dsps.push_back(unit);
    *dsp = unit;
    return kOk;
}

Result System::createDSPByType(int type, DSP** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = nullptr;
    // Built-in units pass their input through: their effects are not part of this kit.
    if (type <= kDSPTypeUnknown || type >= kDSPTypeNone)
        return kErrInvalidParam;
    Guard guard(m_State->lock);
    DSPDescription description = {};
    std::snprintf(description.name, sizeof(description.name), "Kit unit %d", type);
    DSP* unit = new DSP(this, description, type);
    m_State->dsps.push_back(unit);
    *dsp = unit;
    return kOk;
}

Result System::createReverb(Reverb** reverb)
{
    if (reverb == nullptr)
        return kErrInvalidParam;
    Guard guard(m_State->lock);
    *reverb = new Reverb(this);
    m_State->reverbs.push_back(*reverb);
    return kOk;
}

Result System::update()
{
    Guard guard(m_State->lock);
    if (!m_State->initialised)
        return kErrInternal;
    for (Sound* sound : m_State->sounds)
    {
        if (sound->m_PendingReady)
        {
            sound->m_PendingReady = false;
            sound->m_OpenState = sound->m_OpenFailed ? kOpenStateError : kOpenStateReady;
        }
    }
    unsigned frames = m_State->outputDevice ? m_State->outputDevice->FramesPerUpdate(*m_State) : 0;
    if (frames != 0 && m_State->updateSeconds >= 0.0)
    {
        const double exact = m_State->updateSeconds * double(m_State->sampleRate) + m_State->updateCarry;
        // To the nearest frame: frame times summed in doubles fall a hair short of whole frames.
        frames = exact > 0.0 ? unsigned(std::llround(exact)) : 0u;
        m_State->updateCarry = exact - double(frames);
    }
    m_State->updateSeconds = -1.0;
    if (frames != 0)
    {
        std::vector<float> mixed(size_t(frames) * 2);
        Mixer::Mix(*m_State, mixed.data(), frames);
        m_State->outputDevice->Write(mixed.data(), frames);
    }
    // End callbacks run here, on the caller's thread, never on the mixer's.
    std::vector<Channel*> ended;
    for (Channel* channel : m_State->playing)
        if (channel->m_Ended)
            ended.push_back(channel);
    for (Channel* channel : ended)
        Mixer::EndChannel(*m_State, channel);
    return kOk;
}

Result System::setUpdateTime(double seconds)
{
    // An hour is far beyond any frame: such a value is a broken clock, not time to mix.
    if (!(seconds >= 0.0 && seconds <= 3600.0))
        return kErrInvalidParam;
    Guard guard(m_State->lock);
    m_State->updateSeconds = seconds;
    return kOk;
}

Result System::pumpOutput(unsigned frames, float* out)
{
    Guard guard(m_State->lock);
    if (!m_State->initialised)
        return kErrInternal;
    if (m_State->output != kOutputTestPump)
        return kErrUnsupported;
    std::vector<float> scratch;
    if (out == nullptr)
    {
        scratch.resize(size_t(frames) * 2);
        out = scratch.data();
    }
    Mixer::Mix(*m_State, out, frames);
    return kOk;
}

Result System::close()
{
    std::unique_ptr<Output> device;
    {
        Guard guard(m_State->lock);
        if (!m_State->initialised)
            return kOk;
        device = std::move(m_State->outputDevice);
    }
    // Without the lock: SDL waits for its thread, which may be waiting for it.
    if (device)
        device->Stop();
    device.reset();
    Guard guard(m_State->lock);
    m_State->initialised = false;
    while (!m_State->playing.empty())
        m_State->playing.back()->stop();
    for (Sound* sound : std::vector<Sound*>(m_State->sounds))
        delete sound;
    m_State->sounds.clear();
    // Units still alive end as a release would end them: their owners free what they keep.
    for (DSP* dsp : std::vector<DSP*>(m_State->dsps))
    {
        if (dsp->m_Description.release)
            dsp->m_Description.release(&dsp->m_State);
        delete dsp;
    }
    m_State->dsps.clear();
    for (ChannelGroup* group : std::vector<ChannelGroup*>(m_State->groups))
        delete group;
    m_State->groups.clear();
    m_State->master->m_Groups.clear();
    m_State->master->m_Channels.clear();
    for (Reverb* reverb : m_State->reverbs)
        delete reverb;
    m_State->reverbs.clear();
    m_State->channels.clear();
    m_State->clock = 0;
    return kOk;
}

Result System::release()
{
    delete this;
    return kOk;
}
} // namespace AudioKit
