// Arbitrary bytes as a sound-bank resource opened by the audio kit (test pump output).
// Invariants: opening never crashes; a refused bank yields no sound; an accepted one lists
// entries that lie inside the bytes, and every ready sub-sound plays a block without fault;
// the resource-file check of the same bytes never crashes and says why it refuses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "Platform/AudioKit/AudioKitSystem.h"

#include "tests/fuzz/AudioDecodeChecks.h"

namespace
{
using AudioFuzz::Check;

struct Memory
{
    const uint8_t* data;
    size_t size;
    size_t position;
};

AudioKit::Result Open(const char* name, int, unsigned* size, void** handle, void**)
{
    Memory* memory = reinterpret_cast<Memory*>(const_cast<char*>(name));
    memory->position = 0;
    *size = unsigned(memory->size);
    *handle = memory;
    return AudioKit::kOk;
}
AudioKit::Result Close(void*, void*) { return AudioKit::kOk; }
AudioKit::Result Read(void* handle, void* buffer, unsigned size, unsigned* read, void*)
{
    Memory* memory = static_cast<Memory*>(handle);
    const size_t n = std::min<size_t>(size, memory->size - memory->position);
    std::copy(memory->data + memory->position, memory->data + memory->position + n, static_cast<uint8_t*>(buffer));
    memory->position += n;
    *read = unsigned(n);
    return n < size ? AudioKit::kErrFileEOF : AudioKit::kOk;
}
AudioKit::Result Seek(void* handle, unsigned position, void*)
{
    Memory* memory = static_cast<Memory*>(handle);
    if (position > memory->size)
        return AudioKit::kErrFileCouldNotSeek;
    memory->position = position;
    return AudioKit::kOk;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static AudioKit::System* system = [] {
        AudioKit::SetDecodeFrameLimit(48000 * 4);
        AudioKit::SetOutputOverride(AudioKit::kOutputTestPump, nullptr);
        AudioKit::System* made = nullptr;
        AudioKit::System_Create(&made);
        made->setFileSystem(Open, Close, Read, Seek, -1);
        made->init(32, 0, nullptr);
        return made;
    }();
    std::vector<AudioKit::SoundBankEntry> entries;
    if (AudioKit::ParseSoundBank(data, size, &entries) == AudioKit::kOk)
        for (const AudioKit::SoundBankEntry& entry : entries)
            Check(entry.offset <= size && entry.size <= size - entry.offset, "entries lie inside the bytes");
    // The start-up check of a resource file walks the same bytes as banks end to end.
    std::string problem;
    if (!AudioKit::CheckSoundBankFile(data, size, &problem))
        Check(!problem.empty(), "a refused resource file says why");
    else if (size > 0)
        Check(AudioKit::IsSoundBank(data, size), "an accepted file starts with a bank");
    Memory memory = {data, size, 0};
    AudioKit::CreateSoundExInfo info = {};
    info.size = sizeof(info);
    info.suggestedSoundType = AudioKit::kSoundTypeSoundBank;
    AudioKit::Sound* bank = nullptr;
    const AudioKit::Result result = system->createSound(reinterpret_cast<const char*>(&memory),
                                                        AudioKit::kModeSoftware | AudioKit::kModeCreateSample, &info, &bank);
    if (result != AudioKit::kOk)
    {
        Check(bank == nullptr, "a refused bank yields no sound");
        return 0;
    }
    int count = 0;
    bank->getNumSubSounds(&count);
    Check(size_t(count) == entries.size(), "the sound lists the parsed entries");
    for (int i = 0; i < count && i < 8; ++i)
    {
        AudioKit::Sound* sub = nullptr;
        if (bank->getSubSound(i, &sub) != AudioKit::kOk)
            continue;
        AudioKit::Channel* channel = nullptr;
        if (system->playSound(-1, sub, false, &channel) == AudioKit::kOk)
        {
            float out[512 * 2];
            system->pumpOutput(512, out);
            channel->stop();
        }
    }
    bank->release();
    system->update();
    return 0;
}
