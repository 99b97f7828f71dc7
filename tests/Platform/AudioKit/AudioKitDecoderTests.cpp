#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "tests/Platform/AudioKit/AudioKitTestSupport.h"

namespace AudioKitDecoderTestsFile
{
using namespace AudioKit;

TEST(AudioKitDecoders, WavMp3RawAndTrackerModulesDecode)
{
    const std::vector<int16_t> clip = SineClip(4800);
    const std::vector<uint8_t> wav = EncodeWavPcm16(clip.data(), 4800, 1, 48000);
    const std::vector<uint8_t> mp3 = EncodeMp3(clip.data(), 4800, 1, 48000);
    ASSERT_FALSE(mp3.empty());
    const std::vector<uint8_t> raw(reinterpret_cast<const uint8_t*>(clip.data()),
                                   reinterpret_cast<const uint8_t*>(clip.data() + clip.size()));
    const std::vector<uint8_t> mod = SmallTrackerModule();
    const struct
    {
        const std::vector<uint8_t>* bytes;
        SoundType suggested;
        bool raw;
        SoundType type;
        int channels;
    } cases[] = {{&wav, kSoundTypeUnknown, false, kSoundTypeWAV, 1},
                 {&mp3, kSoundTypeMPEG, false, kSoundTypeMPEG, 1},
                 {&mp3, kSoundTypeUnknown, false, kSoundTypeMPEG, 1},
                 {&raw, kSoundTypeRaw, true, kSoundTypeRaw, 1},
                 {&mod, kSoundTypeMOD, false, kSoundTypeMOD, 2},
                 {&mod, kSoundTypeUnknown, false, kSoundTypeMOD, 2}};
    for (const auto& c : cases)
    {
        RawLayout layout = {1, 48000, kSoundFormatPCM16};
        DecodedAudio decoded;
        ASSERT_EQ(DecodeSoundData(c.bytes->data(), c.bytes->size(), c.suggested, c.raw, layout, &decoded), kOk)
            << int(c.type);
        EXPECT_EQ(decoded.type, c.type);
        EXPECT_EQ(decoded.channels, c.channels);
        EXPECT_GT(decoded.frames, 4000u);
        if (c.type == kSoundTypeWAV || c.type == kSoundTypeRaw)
        {
            ASSERT_EQ(decoded.frames, 4800u);
            for (unsigned n = 0; n < 4800; ++n)
                ASSERT_EQ(decoded.samples[n], clip[n] / 32768.0f);
        }
        if (c.type == kSoundTypeMOD)
        {
            EXPECT_TRUE(std::any_of(decoded.samples.begin(), decoded.samples.end(), [](float v) { return v != 0; }));
        }
    }
}

TEST(AudioKitDecoders, DamagedOrForeignBytesAreRefused)
{
    const std::vector<int16_t> clip = SineClip(4800);
    std::vector<uint8_t> wav = EncodeWavPcm16(clip.data(), 4800, 1, 48000);
    const std::vector<uint8_t> noise(3000, 0x5A);
    const std::vector<uint8_t> header(wav.begin(), wav.begin() + 20);
    DecodedAudio decoded;
    EXPECT_EQ(DecodeSoundData(noise.data(), noise.size(), kSoundTypeUnknown, false, RawLayout(), &decoded), kErrFormat);
    EXPECT_EQ(DecodeSoundData(header.data(), header.size(), kSoundTypeWAV, false, RawLayout(), &decoded), kErrFormat);
    EXPECT_EQ(DecodeSoundData(nullptr, 0, kSoundTypeWAV, false, RawLayout(), &decoded), kErrFormat);
    // Raw data needs a layout.
    EXPECT_EQ(DecodeSoundData(wav.data(), wav.size(), kSoundTypeRaw, true, RawLayout(), &decoded), kErrInvalidParam);
    // A header claiming more data than there is gives what there is.
    wav.resize(wav.size() - 2000);
    ASSERT_EQ(DecodeSoundData(wav.data(), wav.size(), kSoundTypeWAV, false, RawLayout(), &decoded), kOk);
    EXPECT_EQ(decoded.frames, 3800u);
}

TEST(AudioKitDecoders, TheFrameLimitBoundsWhatIsDecoded)
{
    const unsigned saved = GetDecodeFrameLimit();
    SetDecodeFrameLimit(1000);
    const std::vector<uint8_t> mod = SmallTrackerModule();
    DecodedAudio decoded;
    EXPECT_EQ(DecodeSoundData(mod.data(), mod.size(), kSoundTypeMOD, false, RawLayout(), &decoded), kOk);
    SetDecodeFrameLimit(saved);
    EXPECT_EQ(decoded.frames, 1000u);
}

TEST(AudioKitSoundBank, ContainersListTheirSubSoundsAndRefuseEntriesOutsideThem)
{
    const std::vector<uint8_t> bank = WriteSoundBank({{1, 2, 3}, {4, 5, 6, 7, 8}});
    std::vector<SoundBankEntry> entries;
    ASSERT_EQ(ParseSoundBank(bank.data(), bank.size(), &entries), kOk);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_EQ(bank[size_t(entries[1].offset)], 4);
    std::vector<uint8_t> cut(bank.begin(), bank.end() - 1);
    EXPECT_EQ(ParseSoundBank(cut.data(), cut.size(), &entries), kErrFormat);
    EXPECT_TRUE(entries.empty());
    std::vector<uint8_t> huge = bank;
    huge[8] = 0xFF; // count
    EXPECT_EQ(ParseSoundBank(huge.data(), huge.size(), &entries), kErrFormat);
    std::vector<uint8_t> wrapping = bank;
    std::memset(wrapping.data() + 16, 0xFF, 16); // offset and size near 2^64
    EXPECT_EQ(ParseSoundBank(wrapping.data(), wrapping.size(), &entries), kErrFormat);
}

TEST(AudioKitSoundBank, AResourceFileOfBanksIsCheckedBankByBank)
{
    const std::vector<uint8_t> first = WriteSoundBank({{1, 2, 3}, {4, 5}});
    const std::vector<uint8_t> second = WriteSoundBank({{6, 7, 8, 9}});
    std::vector<uint8_t> both = first;
    both.insert(both.end(), second.begin(), second.end());
    std::vector<uint8_t> flipped = both;
    for (size_t i = 0; i < 16; ++i)
        flipped[i] = uint8_t(~flipped[i]);
    const std::vector<uint8_t> cut(both.begin(), both.end() - 2);
    const std::vector<uint8_t> emptySub = WriteSoundBank({{1}, {}});
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* problem; // null: fine
    } const cases[] = {
        {"two banks end to end", both, nullptr},
        {"no bank at all", {}, nullptr},
        {"the first header flipped", flipped, "a damaged sound bank (at offset 0 its header"},
        {"the second bank cut short", cut, "a damaged sound bank (at offset 53 its header"},
        {"an empty sub-sound", emptySub,
         "a damaged sound bank (sub-sound 1 of the bank at offset 0 is empty)"},
        {"trailing bytes that are no bank",
         [&]
         {
             std::vector<uint8_t> v = first;
             v.insert(v.end(), 20, 0);
             return v;
         }(),
         "at offset 53"},
    };
    ASSERT_EQ(first.size(), 53u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_EQ(c.problem == nullptr, CheckSoundBankFile(c.bytes.data(), c.bytes.size(), &problem))
            << problem;
        if (c.problem != nullptr)
        {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

namespace
{
struct HookLog
{
    int opens = 0, reads = 0, closes = 0;
    unsigned seekedTo = 0;
} gHooks;
Result HookOpen(const char* name, int, unsigned* size, void** handle, void**)
{
    FILE* file = std::fopen(name, "rb");
    if (!file)
        return kErrFileNotFound;
    ++gHooks.opens;
    std::fseek(file, 0, SEEK_END);
    *size = unsigned(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    *handle = file;
    return kOk;
}
Result HookClose(void* handle, void*)
{
    ++gHooks.closes;
    std::fclose(static_cast<FILE*>(handle));
    return kOk;
}
Result HookRead(void* handle, void* buffer, unsigned size, unsigned* read, void*)
{
    ++gHooks.reads;
    *read = unsigned(std::fread(buffer, 1, size, static_cast<FILE*>(handle)));
    return *read < size ? kErrFileEOF : kOk;
}
Result HookSeek(void* handle, unsigned position, void*)
{
    gHooks.seekedTo = position;
    return std::fseek(static_cast<FILE*>(handle), long(position), SEEK_SET) == 0 ? kOk : kErrFileCouldNotSeek;
}
} // namespace

TEST_F(PumpedKit, BanksOpenThroughTheFileHooksAtTheirOffsetAndSize)
{
    const std::vector<int16_t> a = SineClip(480);
    const std::vector<int16_t> b(240, 1000);
    const std::vector<uint8_t> bank =
        WriteSoundBank({EncodeWavPcm16(a.data(), 480, 1, 48000), EncodeWavPcm16(b.data(), 240, 1, 48000)});
    std::vector<uint8_t> file(100, 0xEE); // the bank sits inside a bigger file
    file.insert(file.end(), bank.begin(), bank.end());
    file.insert(file.end(), 50, 0xEE);
    const std::string path = WriteBytes(TestTempFolder("audiokit") + "/resource.bin", file);
    gHooks = HookLog();
    system->setFileSystem(HookOpen, HookClose, HookRead, HookSeek, -1);
    CreateSoundExInfo info = {};
    info.size = sizeof(info);
    info.fileOffset = 100;
    info.length = unsigned(bank.size());
    info.suggestedSoundType = kSoundTypeSoundBank;
    Sound* container = nullptr;
    ASSERT_EQ(system->createSound(path.c_str(), kModeSoftware | kModeCreateSample, &info, &container), kOk);
    EXPECT_EQ(gHooks.opens, 1);
    EXPECT_EQ(gHooks.closes, 1);
    EXPECT_EQ(gHooks.seekedTo, 100u);
    int count = 0;
    container->getNumSubSounds(&count);
    ASSERT_EQ(count, 2);
    Sound* second = nullptr;
    ASSERT_EQ(container->getSubSound(1, &second), kOk);
    unsigned length = 0;
    second->getLength(&length, kTimeUnitPCM);
    EXPECT_EQ(length, 240u);
    second->getLength(&length, kTimeUnitMS);
    EXPECT_EQ(length, 5u);
    Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(-1, second, false, &channel), kOk);
    EXPECT_EQ(Pump(1)[0], 1000 / 32768.0f);
    // A suggested container that is none: the format code, so the caller can try again.
    const std::string plain = WriteBytes(TestTempFolder("audiokit") + "/plain.wav", EncodeWavPcm16(a.data(), 480, 1, 48000));
    info.fileOffset = 0;
    info.length = 0;
    Sound* sound = nullptr;
    EXPECT_EQ(system->createSound(plain.c_str(), kModeSoftware, &info, &sound), kErrFormat);
    info.suggestedSoundType = 0;
    EXPECT_EQ(system->createSound(plain.c_str(), kModeSoftware, &info, &sound), kOk);
    EXPECT_EQ(system->createSound((plain + ".missing").c_str(), kModeSoftware, &info, &sound), kErrFileNotFound);
    container->release(); // its sub-sounds and their channels go with it
    EXPECT_EQ(channel->setVolume(1.0f), kErrInvalidHandle);
}

namespace
{
std::vector<std::pair<std::string, std::string>> gDamageReports;
void RecordDamage(const char* fileName, const char* reason)
{
    gDamageReports.emplace_back(fileName, reason);
}
} // namespace

TEST_F(PumpedKit, DamagedRangesOfAFileAreReportedWithTheFileName)
{
    const std::vector<int16_t> a = SineClip(480);
    const std::vector<uint8_t> wav = EncodeWavPcm16(a.data(), 480, 1, 48000);
    const std::vector<uint8_t> good = WriteSoundBank({wav});
    std::vector<uint8_t> outside = good;
    outside[31] = 0x01; // the first entry's size reaches far past the bank
    const std::vector<uint8_t> badSubSound = WriteSoundBank({std::vector<uint8_t>(64, 0x5A), wav});
    const std::vector<uint8_t> noise(200, 0x5A);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        unsigned length; // 0: the whole range asked for is what was written
        int suggested;
        Result result;
        const char* reason; // null: no report
    } const cases[] = {
        {"a whole bank", good, 0, kSoundTypeSoundBank, kOk, nullptr},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 20), unsigned(good.size()),
         kSoundTypeSoundBank, kErrFileBad, "shorter than the sound data it holds"},
        {"a table outside its bytes", outside, 0, kSoundTypeSoundBank, kErrFileBad,
         "a damaged sound bank (at offset"},
        {"a sub-sound no decoder takes", badSubSound, 0, kSoundTypeSoundBank, kOk,
         "a damaged sound bank (sub-sound 0 of the bank at offset 100"},
        {"no bank where one is suggested", noise, 0, kSoundTypeSoundBank, kErrFormat, nullptr},
        {"no sound at all", noise, 0, 0, kErrFormat, "damaged (its 200 bytes at offset 100"},
    };
    system->setFileSystem(HookOpen, HookClose, HookRead, HookSeek, -1);
    SetDamagedDataHandler(&RecordDamage);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gDamageReports.clear();
        std::vector<uint8_t> file(100, 0xEE);
        file.insert(file.end(), c.bytes.begin(), c.bytes.end());
        const std::string path = WriteBytes(TestTempFolder("audiokit") + "/damaged.resource", file);
        CreateSoundExInfo info = {};
        info.size = sizeof(info);
        info.fileOffset = 100;
        info.length = c.length != 0 ? c.length : unsigned(c.bytes.size());
        info.suggestedSoundType = c.suggested;
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(path.c_str(), kModeSoftware | kModeCreateSample, &info, &sound),
                  c.result);
        if (sound != nullptr)
            sound->release();
        if (c.reason == nullptr)
        {
            EXPECT_TRUE(gDamageReports.empty()) << gDamageReports[0].second;
            continue;
        }
        ASSERT_EQ(gDamageReports.size(), 1u);
        EXPECT_EQ(gDamageReports[0].first, path);
        EXPECT_NE(gDamageReports[0].second.find(c.reason), std::string::npos) << gDamageReports[0].second;
    }
    // A whole file that is no sound is not damaged data: the caller asked for a file, not a range.
    gDamageReports.clear();
    const std::string whole = WriteBytes(TestTempFolder("audiokit") + "/noise.bin", noise);
    Sound* sound = nullptr;
    EXPECT_EQ(system->createSound(whole.c_str(), kModeSoftware, nullptr, &sound), kErrFormat);
    EXPECT_TRUE(gDamageReports.empty());
    SetDamagedDataHandler(nullptr);
}

namespace
{
unsigned gUserCursor = 0;
Result UserRamp(Sound*, void* data, unsigned bytes)
{
    int16_t* samples = static_cast<int16_t*>(data);
    for (unsigned i = 0; i < bytes / 2; ++i)
        samples[i] = int16_t(gUserCursor++);
    return kOk;
}
Result UserNotReady(Sound*, void*, unsigned) { return kErrNotReady; }
} // namespace

TEST_F(PumpedKit, UserStreamsPullThroughTheirCallbackAndWaitWhenNotReady)
{
    CreateSoundExInfo info = {};
    info.size = sizeof(info);
    info.channelCount = 1;
    info.defaultFrequency = 48000;
    info.format = kSoundFormatPCM16;
    info.length = 1000 * 2;
    info.decodeBufferSize = 256;
    info.pcmReadCallback = UserRamp;
    gUserCursor = 0;
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(nullptr, kModeOpenUser | kModeCreateStream | kModeSoftware, &info, &sound), kOk);
    Channel* channel = nullptr;
    system->playSound(-1, sound, false, &channel);
    const std::vector<float> out = Pump(1100);
    for (unsigned n = 0; n < 1000; ++n)
        ASSERT_EQ(out[n * 2], float(n) / 32768.0f) << n;
    EXPECT_EQ(out[1000 * 2], 0.0f);
    info.pcmReadCallback = UserNotReady;
    info.length = 0xFFFFFFFFu;
    Sound* waiting = nullptr;
    ASSERT_EQ(system->createSound(nullptr, kModeOpenUser | kModeCreateStream | kModeSoftware, &info, &waiting), kOk);
    Channel* stalled = nullptr;
    system->playSound(-1, waiting, false, &stalled);
    Pump(100);
    system->update();
    bool playing = false;
    EXPECT_EQ(stalled->isPlaying(&playing), kOk);
    EXPECT_TRUE(playing);
}
} // namespace AudioKitDecoderTestsFile
