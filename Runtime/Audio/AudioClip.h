#pragma once
// The audio asset: a description of sampled sound and where its encoded data lies in a
// stored resource. Its kit sound is made through the sound manager when the clip loads
// (preloaded clips) or on demand; a source asks the clip for a channel to play.
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"
#include "Runtime/Serialize/FileSystem/StreamedResource.h"

class Mutex;
class ScriptingObject;
class WWW;

class SampleClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(SampleClip, NamedObject)
public:
    explicit SampleClip(MemoryLabel label);
    ~SampleClip() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void CleanupBeforeDelete() override;

    int GetCompressionFormat() const { return m_CompressionFormat; }
    virtual int GetLoadState() const;

    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    bool m_IsTrackerFormat = false;
    float m_Length = 0.0f;
    int m_LoadType = 0;
    SoundHandle m_Sound;
    int m_SubsoundIndex = 0;
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int m_CompressionFormat = 0;
    AudioListNode<SampleClip> m_ModifiedNode;
    int m_ChannelCount = 0; // channels made from the clip
    bool m_LoadedOnDemand = false;
};

class AudioClip : public SampleClip
{
    REGISTER_DERIVED_CLASS(AudioClip, SampleClip)
public:
    enum LoadType
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreaming = 2,
    };

    explicit AudioClip(MemoryLabel label);
    ~AudioClip() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void AfterLoad(AfterLoadMode mode) override;
    void CleanupBeforeDelete() override;

    bool LoadAudioData();
    bool UnloadAudioData();
    int GetLoadState() const override;
    // An empty channel when audio is disabled or the clip has no sound.
    SoundChannel CreateChannel(bool paused, uint64_t startTime);
    float GetLength() const;
    bool ReloadSound();
    // Leaves the sound manager's modified list and reads the clip again from its file.
    void ReloadFromDisk();
    void LoadSoundFromResource();
    // The open mode and sound-manager flags the clip's settings give (false: no sound).
    bool ChooseOpenMode(AudioKit::Mode* mode, uint32_t* flags) const;

    // Clips fed from a download, a movie or a script (AudioClipLegacyData.h).
    struct LegacyData;
    LegacyData* GetLegacyData() const { return m_LegacyData; }
    LegacyData& EnsureLegacyData();
    // False (logged) for a type that cannot be told or played that way; the caller then
    // destroys the clip.
    bool InitFromDownload(WWW* download, void* movie, bool stream, bool compressed, int type);
    static bool IsFormatSupportedByPlatform(const char* extension);
    // A clip whose samples a script makes: 32-bit float PCM of that many frames, read (and
    // repositioned) through the two script methods of its script object. No script entry
    // reaches this yet; the script side's clip creation will.
    void InitFromScript(int lengthInSamples, int channels, int frequency, bool stream, ManagedMethod reader,
                        ManagedMethod setPosition);
    // The sound for the clip's source; empty while a download is not complete.
    SoundHandle CreateSound();
    // Movie audio: the producer appends, the kit's reader takes blocks of exactly the size
    // it asks for.
    void QueueAudioData(const void* data, unsigned length);
    bool GetQueuedAudioData(void* buffer, unsigned length);
    static Mutex& GetQueueMutex();

    // Kit callbacks (on the kit's threads).
    static AudioKit::Result pcmread(AudioKit::Sound* sound, void* data, unsigned length);
    static AudioKit::Result ScriptPCMReadCallback(AudioKit::Sound* sound, void* data, unsigned length);
    static AudioKit::Result ScriptPCMSetPositionCallback(AudioKit::Sound* sound, int subSound, unsigned position,
                                                         AudioKit::TimeUnit unit);

private:
    // Takes the format of a downloaded sound once the kit made it.
    void AdoptSoundFormat(AudioKit::Sound* sound);

    LegacyData* m_LegacyData = nullptr;
};

// The clip's script object, made on first use; installed by the script host, which the
// script-fed clips call into.
typedef ScriptingObject* (*AudioClipScriptObjectFunction)(AudioClip& clip);
void SetAudioClipScriptObjectFunction(AudioClipScriptObjectFunction function);

template <class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_LoadType, "m_LoadType");
    transfer.Transfer(m_Channels, "m_Channels");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_BitsPerSample, "m_BitsPerSample");
    transfer.Transfer(m_Length, "m_Length");
    transfer.Transfer(m_IsTrackerFormat, "m_IsTrackerFormat");
    transfer.Align();
    transfer.Transfer(m_SubsoundIndex, "m_SubsoundIndex");
    transfer.Transfer(m_PreloadAudioData, "m_PreloadAudioData");
    transfer.Transfer(m_LoadInBackground, "m_LoadInBackground");
    transfer.Transfer(m_Legacy3D, "m_Legacy3D");
    transfer.Align();
    transfer.Transfer(m_Resource, "m_Resource");
    transfer.Transfer(m_CompressionFormat, "m_CompressionFormat");
    transfer.Align();
}
