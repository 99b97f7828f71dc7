#include "Runtime/Audio/AudioClip.h"
#include <algorithm>
#include <cstring>
#include <string>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Runtime/Audio/AudioClipLegacyData.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioScriptCallLock.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/WWW.h"

IMPLEMENT_SERIALIZED_CLASS(SampleClip)
IMPLEMENT_SERIALIZED_CLASS(AudioClip)

namespace
{
const char kPath[] = "Runtime/Audio/AudioClip";

bool AudioDisabled()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->IsAudioDisabled();
}
} // namespace

SampleClip::SampleClip(MemoryLabel label) : NamedObject(label), m_ModifiedNode(this) {}
SampleClip::~SampleClip() { m_Sound.Release(); }

void SampleClip::CleanupBeforeDelete()
{
    m_ModifiedNode.Unlink();
    NamedObject::CleanupBeforeDelete();
}

int SampleClip::GetLoadState() const { return AudioDisabled() ? 0 : m_Sound.GetLoadState(); }

AudioClip::AudioClip(MemoryLabel label) : SampleClip(label) {}
AudioClip::~AudioClip() { delete m_LegacyData; }

void AudioClip::AfterLoad(AfterLoadMode mode)
{
    SampleClip::AfterLoad(mode);
    if (!(int(mode) & 0x20))
        ReloadSound();
}

void AudioClip::CleanupBeforeDelete()
{
    m_Sound.Release();
    if (m_LegacyData)
        ReleaseDownloadHandle(&m_LegacyData->download);
    SampleClip::CleanupBeforeDelete();
}

bool AudioClip::LoadAudioData()
{
    if (AudioDisabled())
        return true;
    if (m_LoadedOnDemand || m_PreloadAudioData)
        return false;
    m_LoadedOnDemand = true;
    LoadSoundFromResource();
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(this);
    return true;
}

bool AudioClip::UnloadAudioData()
{
    if (AudioDisabled())
        return true;
    if (m_PreloadAudioData)
    {
        ErrorString("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().");
        return false;
    }
    if (!m_LoadedOnDemand)
        return false;
    const int state = m_Sound.GetLoadState();
    if (m_Sound.IsValid() && state != SoundHandle::kLoaded && state != SoundHandle::kFailed)
        WarningString("Dynamically unloading a sound that hasn't finished loading yet. If you see this message a "
                      "lot, some scripts may be doing too many dynamic load/unload operations which will negatively "
                      "affect performance.");
    m_LoadedOnDemand = false;
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadDynamicClip(this);
    return true;
}

int AudioClip::GetLoadState() const { return SampleClip::GetLoadState(); }

bool AudioClip::ChooseOpenMode(AudioKit::Mode* modeOut, uint32_t* flagsOut) const
{
    AudioKit::Mode mode = AudioKit::kModeSoftware | AudioKit::kMode3D | AudioKit::kModeLoopNormal;
    if (m_CompressionFormat == 4 || m_CompressionFormat == 5)
        mode = AudioKit::kModeHardware | AudioKit::kMode3D | AudioKit::kModeLoopNormal;
    uint32_t flags = 0;
    if (m_IsTrackerFormat)
    {
        mode |= AudioKit::kModeAccurateTime;
        flags = m_LoadType == kCompressedInMemory ? uint32_t(SoundHandle::kOneChannelPerInstance) : 0u;
        if (m_LoadInBackground)
            ErrorString("At present background loading of tracked music files is not supported and will therefore "
                        "block the system. Consider changing the load type of the AudioClip such that it is loaded "
                        "when the scene is initialized.");
    }
    else if (m_LoadInBackground)
        mode |= AudioKit::kModeNonBlocking;
    int loadType = m_LoadType;
    if (m_Channels > 2 && m_CompressionFormat != 0 && loadType == kCompressedInMemory)
        loadType = kStreaming;
    switch (loadType)
    {
        case kStreaming:
            mode |= AudioKit::kModeCreateStream;
            flags = SoundHandle::kOneChannelPerInstance;
            break;
        case kCompressedInMemory: mode |= AudioKit::kModeCreateCompressedSample; break;
        case kDecompressOnLoad: mode |= AudioKit::kModeCreateSample; break;
        default: return false;
    }
    *modeOut = mode;
    *flagsOut = flags;
    return true;
}

void AudioClip::LoadSoundFromResource()
{
    if (AudioDisabled() || (!m_PreloadAudioData && !m_LoadedOnDemand) || m_Resource.m_Source.empty())
        return;
    AudioKit::Mode mode = 0;
    uint32_t flags = 0;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr || !ChooseOpenMode(&mode, &flags))
        return;
    m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, mode, flags, this, false);
}

SoundChannel AudioClip::CreateChannel(bool paused, uint64_t startTime)
{
    if (AudioDisabled())
        return SoundChannel();
    if (!m_Sound.IsValid())
    {
        // A download clip gets its sound once the download allows it.
        if (m_LegacyData)
            ReloadSound();
        else
            LoadSoundFromResource();
    }
    SoundChannel channel = m_Sound.CreateChannel(paused);
    if (channel.IsValid() && startTime != 0)
        ReportKitResult(channel->setDelay(AudioKit::kDelayDSPClockStart, unsigned(startTime >> 32), unsigned(startTime)),
                        kPath, __LINE__, "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, hi, lo)");
    return channel;
}

float AudioClip::GetLength() const
{
    if (AudioDisabled() || m_LegacyData == nullptr)
        return m_Length;
    // A movie's audio has no length of its own; other fed clips take their sound's.
    if (m_LegacyData->movie)
        return 0.0f;
    return m_Sound.IsValid() ? m_Sound->GetLengthMS() * 0.001f : 0.0f;
}

bool AudioClip::ReloadSound()
{
    if (AudioDisabled())
        return false;
    m_Sound.Release();
    const SoundHandle sound = CreateSound();
    m_Sound = sound;
    return m_Sound.IsValid();
}

void AudioClip::ReloadFromDisk()
{
    m_ModifiedNode.Unlink();
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
}

namespace
{
AudioClipScriptObjectFunction gScriptObjectFunction = nullptr;

Mutex& QueueMutex()
{
    static Mutex mutex;
    return mutex;
}

void LogNonLegacy(const char* function)
{
    ErrorString(("Trying to call " + std::string(function) + " on non-legacy AudioClip!").c_str());
}

// The clip behind a kit sound's user data, trusted only with the sound handle's tag.
AudioClip* ClipOfSound(AudioKit::Sound* sound)
{
    void* userData = nullptr;
    if (sound == nullptr || sound->getUserData(&userData) != AudioKit::kOk)
        return nullptr;
    SoundHandle::Instance* instance =
        static_cast<SoundHandle::Instance*>(SoundUserDataOwner(userData, SoundHandleInstanceTag()));
    return instance ? static_cast<AudioClip*>(instance->m_Clip) : nullptr;
}

// Binds a kit thread to the scripting runtime for the time of a call into a script.
class ScriptThreadScope
{
public:
    ScriptThreadScope() : m_Attached(!Thread::CurrentThreadIsMainThread() && AttachScriptingThread() != 0) {}
    ~ScriptThreadScope()
    {
        if (m_Attached)
            DetachScriptingThread();
    }
    ScriptThreadScope(const ScriptThreadScope&) = delete;
    ScriptThreadScope& operator=(const ScriptThreadScope&) = delete;

private:
    bool m_Attached;
};

// Calls one of the clip's script methods; an exception is logged with the clip.
bool InvokeClipMethod(AudioClip& clip, ManagedMethod method, void** arguments)
{
    ScriptingObject* target = gScriptObjectFunction ? gScriptObjectFunction(clip) : nullptr;
    if (target == nullptr || method == nullptr)
        return false;
    ManagedObjectRef exception;
    InvokeManagedMethod(method, target, arguments, &exception);
    if (exception.Get() != nullptr)
    {
        LogManagedException(exception.Get(), clip.GetInstanceID(), "");
        return false;
    }
    return true;
}

// The part after the last "." of the URL's last path component (query and fragment cut),
// lower-cased.
std::string ExtensionOfURL(const std::string& url)
{
    std::string path = url.substr(0, url.find_first_of("?#"));
    path = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const size_t dot = path.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return extension;
}

bool IsTrackerType(int type)
{
    return type == AudioKit::kSoundTypeIT || type == AudioKit::kSoundTypeMOD || type == AudioKit::kSoundTypeS3M ||
           type == AudioKit::kSoundTypeXM;
}
} // namespace

void SetAudioClipScriptObjectFunction(AudioClipScriptObjectFunction function)
{
    gScriptObjectFunction = function;
}

Mutex& AudioClip::GetQueueMutex()
{
    return QueueMutex();
}

AudioClip::LegacyData& AudioClip::EnsureLegacyData()
{
    if (m_LegacyData == nullptr)
        m_LegacyData = new LegacyData();
    return *m_LegacyData;
}

bool AudioClip::IsFormatSupportedByPlatform(const char* extension)
{
    const int type = GetSoundTypeFromExtension(extension);
    return type != 0 && type != AudioKit::kSoundTypeOggVorbis;
}

bool AudioClip::InitFromDownload(WWW* download, void* movie, bool stream, bool compressed, int type)
{
    LegacyData& data = EnsureLegacyData();
    if (download)
    {
        const std::string url = download->GetUrl() ? download->GetUrl() : "";
        const std::string extension = ExtensionOfURL(url);
        if (type == 0)
            type = GetSoundTypeFromExtension(extension.c_str());
        data.soundType = type;
        if (type == 0)
        {
            ErrorString(("Unable to determine the audio type from the URL (" + url + ") . Please specify the type.").c_str());
            return false;
        }
        if (stream && IsTrackerType(type))
        {
            ErrorString("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before "
                        "they can play.");
            return false;
        }
        if (type == AudioKit::kSoundTypeOggVorbis)
        {
            ErrorString(("Streaming of '" + extension + "' on this platform is not supported").c_str());
            return false;
        }
        data.download = download;
        download->Retain();
        data.external = true;
        data.downloadStream = stream;
        data.downloadCompressed = compressed;
        {
            Mutex::AutoLock lock(QueueMutex());
            data.queuedAudioData.reserve(65536);
        }
        ReloadSound();
    }
    data.movie = movie;
    if (movie)
    {
        data.external = true;
        ReloadSound();
    }
    return true;
}

void AudioClip::InitFromScript(int lengthInSamples, int channels, int frequency, bool stream, ManagedMethod reader,
                               ManagedMethod setPosition)
{
    LegacyData& data = EnsureLegacyData();
    data.scriptGenerated = true;
    data.soundFormat = AudioKit::kSoundFormatPCMFloat;
    data.soundType = AudioKit::kSoundTypeRaw;
    data.lengthInSamples = lengthInSamples;
    data.scriptStream = stream;
    data.domain = GetManagedDomain();
    data.pcmReaderMethod = reader;
    data.pcmSetPositionMethod = setPosition;
    m_Channels = channels;
    m_Frequency = frequency;
    m_BitsPerSample = 32;
    m_Length = frequency > 0 ? float(lengthInSamples) / float(frequency) : 0.0f;
    ReloadSound();
}

SoundHandle AudioClip::CreateSound()
{
    if (AudioDisabled())
        return SoundHandle();
    SoundManager* sounds = GetSoundManager();
    if (m_LegacyData == nullptr || sounds == nullptr)
    {
        LoadSoundFromResource();
        return m_Sound;
    }
    LegacyData& data = *m_LegacyData;
    AudioManager& manager = GetAudioManager();
    if (data.external)
    {
        if (data.download)
        {
            if (!data.downloadStream && data.download->GetProgress() != 1.0f)
                return SoundHandle();
            AudioKit::Sound* sound =
                manager.CreateFMODSoundFromDownload(data.download, data.soundType, data.soundFormat, m_Frequency,
                                                    m_Channels, data.downloadStream, data.downloadCompressed);
            if (sound == nullptr)
            {
                // The whole file is there and still no sound: the download is not audio we can play.
                if (!data.downloadStream)
                    ErrorString(("The downloaded file '" + std::string(data.download->GetUrl()) +
                                 "' could not be read as audio: " + manager.GetLastErrorString())
                                    .c_str());
                return SoundHandle();
            }
            SoundHandle handle = sounds->GetHandleFromFMODSound(sound, 0, this);
            AdoptSoundFormat(sound);
            return handle;
        }
        if (data.movie)
        {
            AudioKit::Sound* sound = manager.CreateFMODSoundFromMovie(this);
            return sound ? sounds->GetHandleFromFMODSound(sound, 0, this) : SoundHandle();
        }
        return m_Sound;
    }
    if (data.scriptGenerated)
    {
        const AudioKit::Mode mode = AudioKit::kModeOpenUser | AudioKit::kMode3D | AudioKit::kModeSoftware |
                                    AudioKit::kModeLoopNormal |
                                    (data.scriptStream ? AudioKit::kModeCreateStream : AudioKit::kModeCreateSample);
        AudioKit::CreateSoundExInfo exinfo = {};
        exinfo.size = int(sizeof(exinfo));
        exinfo.length = unsigned(m_Channels) * unsigned(data.lengthInSamples) * 4u;
        exinfo.channelCount = m_Channels;
        exinfo.defaultFrequency = m_Frequency;
        exinfo.format = data.soundFormat;
        exinfo.suggestedSoundType = data.soundType;
        exinfo.pcmReadCallback = &AudioClip::ScriptPCMReadCallback;
        exinfo.pcmSetPosCallback = &AudioClip::ScriptPCMSetPositionCallback;
        ReportKitResult(sounds->createSound(GetName(), mode, &exinfo, m_Sound, 0, this), kPath, __LINE__,
                        "GetSoundManager()->createSound(GetName(), mode, &exinfo, m_Sound, 0, this)");
        return m_Sound;
    }
    LoadSoundFromResource();
    return m_Sound;
}

void AudioClip::AdoptSoundFormat(AudioKit::Sound* sound)
{
    float frequency = 0.0f;
    int channels = 0, bits = 0;
    unsigned lengthMS = 0;
    if (sound->getDefaults(&frequency, &channels) != AudioKit::kOk ||
        sound->getFormat(nullptr, nullptr, nullptr, &bits) != AudioKit::kOk ||
        sound->getLength(&lengthMS, AudioKit::kTimeUnitMS) != AudioKit::kOk)
        return;
    m_Frequency = int(frequency);
    m_Channels = channels;
    m_BitsPerSample = bits;
    m_Length = float(lengthMS) / 1000.0f;
}

void AudioClip::QueueAudioData(const void* data, unsigned length)
{
    LegacyData& legacy = EnsureLegacyData();
    Mutex::AutoLock lock(QueueMutex());
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    legacy.queuedAudioData.insert(legacy.queuedAudioData.end(), bytes, bytes + length);
}

bool AudioClip::GetQueuedAudioData(void* buffer, unsigned length)
{
    if (m_LegacyData == nullptr)
    {
        LogNonLegacy("bool AudioClip::GetQueuedAudioData(void **, unsigned int)");
        return false;
    }
    Mutex::AutoLock lock(QueueMutex());
    dynamic_array<uint8_t>& queue = m_LegacyData->queuedAudioData;
    if (queue.size() < length)
        return false;
    std::memcpy(buffer, queue.data(), length);
    queue.erase(queue.begin(), queue.begin() + length);
    return true;
}

AudioKit::Result AudioClip::pcmread(AudioKit::Sound* sound, void* data, unsigned length)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return AudioKit::kErrFileNotFound;
    if (clip->m_LegacyData == nullptr)
    {
        LogNonLegacy("static FMOD_RESULT AudioClip::pcmread(FMOD_SOUND *, void *, unsigned int)");
        return AudioKit::kErrFileEOF;
    }
    return clip->GetQueuedAudioData(data, length) ? AudioKit::kOk : AudioKit::kErrNotReady;
}

AudioKit::Result AudioClip::ScriptPCMReadCallback(AudioKit::Sound* sound, void* data, unsigned length)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return AudioKit::kErrFileEOF;
    if (clip->m_LegacyData == nullptr)
    {
        LogNonLegacy("static FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND *, void *, unsigned int)");
        return AudioKit::kErrFileEOF;
    }
    ScriptThreadScope thread;
    AudioScriptCallLock& record = GetAudioManager().GetScriptCallLock();
    Mutex::AutoLock lock(record.GetPCMLock());
    const int32_t count = int32_t(length / 4);
    ManagedObjectRef array = record.GetPCMArray(count);
    void* arguments[] = {array.Get()};
    if (InvokeClipMethod(*clip, clip->m_LegacyData->pcmReaderMethod, arguments))
        std::memcpy(data, ManagedArrayElementAddress(array.Get(), 0, sizeof(float)), size_t(count) * sizeof(float));
    return AudioKit::kOk;
}

AudioKit::Result AudioClip::ScriptPCMSetPositionCallback(AudioKit::Sound* sound, int, unsigned position, AudioKit::TimeUnit)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return AudioKit::kErrFileCouldNotSeek;
    if (clip->m_LegacyData == nullptr)
    {
        LogNonLegacy("static FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND *, int, unsigned int, "
                     "FMOD_TIMEUNIT)");
        return AudioKit::kErrFileCouldNotSeek;
    }
    ScriptThreadScope thread;
    int32_t value = int32_t(position);
    void* arguments[] = {&value};
    InvokeClipMethod(*clip, clip->m_LegacyData->pcmSetPositionMethod, arguments);
    return AudioKit::kOk;
}
