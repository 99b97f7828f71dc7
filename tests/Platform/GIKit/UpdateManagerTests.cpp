#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Platform/GIKit/RGBM.h"
#include "Platform/GIKit/ThreadGroup.h"
#include "Platform/GIKit/UpdateManager.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "Tools/GIDataWriter/GIMemoryStream.h"

namespace UpdateManagerTestsFile
{
using namespace Enlighten;

namespace
{
// Runs the items one after another on the calling thread and notes what it was asked.
class SequentialThreadGroup : public IThreadGroup
{
public:
    explicit SequentialThreadGroup(int32_t threads) : m_Threads(threads) {}
    void Release() override { released = true; }
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    int32_t GetNumThreads() const override { return m_Threads; }
    void Execute(ThreadWork* items) override
    {
        ++executes;
        for (int32_t i = 0; i < m_Threads; ++i)
        {
            running = items[i].threadIndex;
            RunThreadWork(items[i]);
        }
        running = -1;
    }
    int starts = 0, stops = 0, executes = 0;
    int32_t running = -1; // the thread index whose item runs now
    bool released = false;

private:
    int32_t m_Threads;
};

RadSystemCore* MakeCore(const Geo::GeoGuid& id, int32_t width, int32_t height)
{
    RadSystemCoreHeader header = {};
    header.systemId = id;
    header.environmentResolution = kEnvironmentResolution;
    header.outputWidth = width;
    header.outputHeight = height;
    header.albedoWidth = 2;
    header.albedoHeight = 2;
    GIMemoryStream stream(MakeRadSystemCoreFile(header, std::vector<GIBlockBytes>(3)));
    return ReadRadSystemCore(stream, 0);
}

RadProbeSetCore* MakeProbeCore(const Geo::GeoGuid& id, int32_t probes)
{
    RadProbeSetCoreHeader header = {};
    header.probeSetId = id;
    header.environmentResolution = kEnvironmentResolution;
    header.probeCount = probes;
    GIMemoryStream stream(MakeRadProbeSetCoreFile(header, std::vector<GIBlockBytes>(5)));
    return ReadRadProbeSetCore(stream, 255);
}

// A uniform environment of one colour.
std::vector<float> FlatEnvironment(float r, float g, float b)
{
    std::vector<float> data(size_t(6) * kEnvironmentResolution * kEnvironmentResolution * 4);
    for (size_t i = 0; i < data.size(); i += 4)
    {
        data[i] = r;
        data[i + 1] = g;
        data[i + 2] = b;
        data[i + 3] = 1.0f;
    }
    return data;
}

class GIKitUpdateManagerTest : public ::testing::Test
{
protected:
    GIKitUpdateManagerTest() : m_Group(3)
    {
        UpdateManagerProperties properties = {};
        properties.m_ThreadGroup = &m_Group;
        m_Manager = new MultithreadCpuUpdateManager(properties);
    }
    ~GIKitUpdateManagerTest() override
    {
        delete m_Manager;
        for (RadSystemCore* core : m_Cores)
            ReleaseRadSystemCore(core);
        for (RadProbeSetCore* core : m_ProbeCores)
            ReleaseRadProbeSetCore(core);
    }

    CpuSystem* AddSystem(const Geo::GeoGuid& id, int32_t width = 4, int32_t height = 2)
    {
        m_Cores.push_back(MakeCore(id, width, height));
        BaseSystem* system = m_Manager->AllocateSystem(m_Cores.back(), nullptr, nullptr, 1);
        EXPECT_TRUE(m_Manager->AddSystem(system));
        return static_cast<CpuSystem*>(system);
    }

    SequentialThreadGroup m_Group;
    MultithreadCpuUpdateManager* m_Manager;
    std::vector<RadSystemCore*> m_Cores;
    std::vector<RadProbeSetCore*> m_ProbeCores;
};

// A system whose output 0 lies in a buffer others share, at (x, y) of its rows; it notes the
// thread index that writes it.
class PlacedSystem : public CpuSystem
{
public:
    PlacedSystem(const RadSystemCore* core, std::vector<uint8_t>& buffer, int32_t pitch, int32_t x, int32_t y,
                 const SequentialThreadGroup& group)
        : CpuSystem(core, nullptr, nullptr), m_Output(buffer.data() + size_t(y) * size_t(pitch) + size_t(x) * 4),
          m_Pitch(pitch), m_Group(group)
    {
    }
    uint8_t* AllocateOutput(int32_t index) override { return index == 0 ? m_Output : nullptr; }
    uint8_t* GetOutputPointer(int32_t index) override
    {
        if (index == 0 && m_Group.running >= 0)
            writer = m_Group.running;
        return index == 0 ? m_Output : nullptr;
    }
    int32_t GetOutputPitch(int32_t index) override { return index == 0 ? m_Pitch : 0; }
    int32_t writer = -1;

private:
    uint8_t* m_Output;
    int32_t m_Pitch;
    const SequentialThreadGroup& m_Group;
};

// The RGBM texel decoded as the renderers do (range 5).
float DecodeRGBM(const uint8_t* texel, int channel)
{
    return texel[channel] / 255.0f * texel[3] / 255.0f * 5.0f;
}
} // namespace

TEST_F(GIKitUpdateManagerTest, WithNoObjectsItStartsUpdatesAndStopsCleanly)
{
    EXPECT_EQ(m_Group.starts, 1);
    m_Manager->Update();
    m_Manager->FinishWork();
    m_Manager->Stop();
    EXPECT_EQ(m_Group.stops, 1);
    delete m_Manager;
    m_Manager = nullptr;
    EXPECT_TRUE(m_Group.released);
}

TEST_F(GIKitUpdateManagerTest, SystemOutputsCarryEnvironmentMeanPlusLightsTimesAlbedoMean)
{
    CpuSystem* system = AddSystem({1, 0});
    const std::vector<float> environment = FlatEnvironment(0.5f, 0.25f, 0.0f);
    m_Manager->SetEnvironment({7, 7}, kEnvironmentResolution, environment.data());
    InputLight light = {};
    light.color[0] = 0.5f;
    light.color[2] = 1.0f;
    m_Manager->SetLight({9, 9}, light, true);
    // Albedo of half grey in every texel.
    const std::vector<uint8_t> albedo(2 * 2 * 4, 128);
    SystemAlbedoData data = {64, 1, 0, albedo.data(), nullptr, 97.0f};
    m_Manager->EnqueueCommand(SetParameterCommand<BaseSystem, SystemAlbedoData>(system->GetId(), &BaseSystem::SetAlbedoData, data));
    m_Manager->Update();

    EXPECT_EQ(m_Group.executes, 1) << "one spread over the threads per update";
    EXPECT_EQ(system->GetCommitCount(), 1);
    const uint8_t* output = system->GetOutputPointer(0);
    ASSERT_NE(output, nullptr);
    const float expected[3] = {(0.5f + 0.5f) * 128 / 255.0f, 0.25f * 128 / 255.0f, 1.0f * 128 / 255.0f};
    for (int texel = 0; texel < 8; ++texel)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(DecodeRGBM(output + texel * 4, c), expected[c], 0.03f) << texel << " " << c;
    // An update without changes writes nothing.
    m_Manager->Update();
    EXPECT_EQ(system->GetCommitCount(), 1);
    EXPECT_EQ(m_Group.executes, 1);
}

TEST_F(GIKitUpdateManagerTest, TheEmissionMeanIsAddedToTheLitAlbedo)
{
    CpuSystem* system = AddSystem({1, 0});
    const std::vector<float> environment = FlatEnvironment(0.25f, 0.25f, 0.25f);
    m_Manager->SetEnvironment({7, 7}, kEnvironmentResolution, environment.data());
    const std::vector<uint8_t> albedo(2 * 2 * 4, 128);
    // Two of the four albedo texels emit (1, 0.5, 0), RGBM over 97: a mean of (0.5, 0.25, 0).
    std::vector<uint8_t> emission(2 * 2 * 4, 0);
    const float glow[3] = {1.0f, 0.5f, 0.0f};
    EncodeRGBM(glow, 97.0f, &emission[0]);
    EncodeRGBM(glow, 97.0f, &emission[4]);
    float decoded[3];
    Enlighten::DecodeRGBM(&emission[0], 97.0f, decoded);
    SystemAlbedoData data = {64, 1, 0, albedo.data(), emission.data(), 97.0f};
    m_Manager->EnqueueCommand(SetParameterCommand<BaseSystem, SystemAlbedoData>(system->GetId(), &BaseSystem::SetAlbedoData, data));
    m_Manager->Update();

    const uint8_t* output = system->GetOutputPointer(0);
    ASSERT_NE(output, nullptr);
    const float lit = 0.25f * 128 / 255.0f;
    const float expected[3] = {lit + decoded[0] / 2, lit + decoded[1] / 2, lit};
    for (int texel = 0; texel < 8; ++texel)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(DecodeRGBM(output + texel * 4, c), expected[c], 0.01f) << texel << " " << c;

    // Emission alone lights a black system in a black world.
    const std::vector<uint8_t> black(2 * 2 * 4, 0);
    const std::vector<float> dark = FlatEnvironment(0, 0, 0);
    m_Manager->SetEnvironment({7, 7}, kEnvironmentResolution, dark.data());
    data.albedo = black.data();
    m_Manager->EnqueueCommand(SetParameterCommand<BaseSystem, SystemAlbedoData>(system->GetId(), &BaseSystem::SetAlbedoData, data));
    m_Manager->Update();
    EXPECT_NEAR(DecodeRGBM(output, 0), decoded[0] / 2, 0.01f);
    EXPECT_NEAR(DecodeRGBM(output, 2), 0.0f, 0.01f);
}

TEST_F(GIKitUpdateManagerTest, ProbesGetTheEnvironmentsL1Ambient)
{
    m_ProbeCores.push_back(MakeProbeCore({3, 0}, 2));
    std::vector<float> output(2 * 12, -1.0f);
    BaseProbeSet* probes = m_Manager->AllocateProbeSet(m_ProbeCores.back(), 4, output.data());
    ASSERT_TRUE(m_Manager->AddProbeSet(probes));
    const std::vector<float> environment = FlatEnvironment(1.0f, 0.5f, 0.0f);
    m_Manager->SetEnvironment({7, 7}, kEnvironmentResolution, environment.data());
    m_Manager->Update();
    // A flat environment: the constant term is c·√(4π)·Y00 and the directional terms vanish.
    const float constant = 0.282095f * 4.0f * 3.14159265f;
    for (int probe = 0; probe < 2; ++probe)
    {
        EXPECT_NEAR(output[probe * 12 + 0], constant * 1.0f, 1e-3f);
        EXPECT_NEAR(output[probe * 12 + 4], constant * 0.5f, 1e-3f);
        EXPECT_NEAR(output[probe * 12 + 8], 0.0f, 1e-6f);
        for (int term : {1, 2, 3, 5, 6, 7})
            EXPECT_NEAR(output[probe * 12 + term], 0.0f, 1e-4f) << term;
    }
    EXPECT_TRUE(probes->TakeUpdated());
    EXPECT_FALSE(probes->TakeUpdated());
}

TEST_F(GIKitUpdateManagerTest, SkyAboveGivesAnUpwardL1Term)
{
    m_ProbeCores.push_back(MakeProbeCore({3, 0}, 1));
    std::vector<float> output(12);
    ASSERT_TRUE(m_Manager->AddProbeSet(m_Manager->AllocateProbeSet(m_ProbeCores.back(), 4, output.data())));
    std::vector<float> environment = FlatEnvironment(0.0f, 0.0f, 0.0f);
    const size_t face = size_t(kEnvironmentResolution) * kEnvironmentResolution * 4;
    for (size_t i = 2 * face; i < 3 * face; i += 4)
        environment[i] = 1.0f; // +Y red
    m_Manager->SetEnvironment({1, 1}, kEnvironmentResolution, environment.data());
    m_Manager->Update();
    EXPECT_GT(output[2], 0.1f) << "y term of red";
    EXPECT_NEAR(output[1], 0.0f, 1e-4f);
    EXPECT_NEAR(output[3], 0.0f, 1e-4f);
}

TEST_F(GIKitUpdateManagerTest, CommandsRunInOrderAndUnknownTargetsDoNothing)
{
    CpuSystem* system = AddSystem({1, 0});
    m_Manager->EnqueueCommand(SetParameterCommand<BaseSystem, Geo::GeoGuid>({1, 0}, &BaseSystem::SetEnvironmentId, {5, 5}));
    m_Manager->EnqueueCommand(SetParameterCommand<BaseSystem, Geo::GeoGuid>({1, 0}, &BaseSystem::SetEnvironmentId, {6, 6}));
    m_Manager->EnqueueCommand(SetParameterCommand<BaseSystem, Geo::GeoGuid>({2, 0}, &BaseSystem::SetEnvironmentId, {8, 8}));
    EXPECT_EQ(system->GetEnvironmentId(), (Geo::GeoGuid{0, 0})) << "queued, not run";
    m_Manager->FlushCommands();
    EXPECT_EQ(system->GetEnvironmentId(), (Geo::GeoGuid{6, 6}));
}

TEST_F(GIKitUpdateManagerTest, TakenIdentifiersAndCoresWithoutOutputsAreRefused)
{
    AddSystem({1, 0});
    m_Cores.push_back(MakeCore({1, 0}, 4, 4));
    BaseSystem* twin = m_Manager->AllocateSystem(m_Cores.back(), nullptr, nullptr, 1);
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(m_Manager->AddSystem(twin));
    MultithreadCpuUpdateManager::ReleaseSystem(twin);
    m_Cores.push_back(MakeCore({4, 0}, 0, 4));
    EXPECT_EQ(m_Manager->AllocateSystem(m_Cores.back(), nullptr, nullptr, 1), nullptr);
    m_Manager->RemoveSystem({1, 0});
    EXPECT_EQ(m_Manager->GetSystemCount(), 0u);
    m_Manager->RemoveSystem({1, 0});
}
TEST_F(GIKitUpdateManagerTest, SystemsSharingOutputTexelsAreSolvedByOneThread)
{
    // 4 × 2 outputs in one buffer of 16 texels a row (pitch 64 bytes). Each case: where the
    // first and second systems lie, and whether they share a texel.
    struct Case
    {
        const char* what;
        int32_t x1, y1, x2, y2;
        bool shared;
    };
    const Case cases[] = {
        {"side by side sharing their edge column", 0, 0, 3, 0, true},
        {"side by side, edges apart", 0, 0, 4, 0, false},
        {"one row below, sharing a row", 2, 0, 5, 1, true},
        {"a row below, left of the first, sharing its corner", 3, 0, 0, 1, true},
        {"two rows below", 0, 0, 0, 2, false},
        {"further along the first's rows than it reaches", 0, 0, 8, 0, false},
        {"a row below and left of the first, apart", 8, 0, 0, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete m_Manager;
        UpdateManagerProperties properties = {};
        properties.m_ThreadGroup = &m_Group;
        m_Manager = new MultithreadCpuUpdateManager(properties);
        std::vector<uint8_t> buffer(64 * 4, 0);
        PlacedSystem* placed[2] = {};
        const int32_t places[2][2] = {{c.x1, c.y1}, {c.x2, c.y2}};
        for (int i = 0; i < 2; ++i)
        {
            m_Cores.push_back(MakeCore({uint64_t(i + 1), 0}, 4, 2));
            placed[i] = Geo::GeoNew<PlacedSystem>(m_Cores.back(), buffer, 64, places[i][0], places[i][1], m_Group);
            ASSERT_TRUE(m_Manager->AddSystem(placed[i]));
        }
        m_Manager->Update();
        ASSERT_GE(placed[0]->writer, 0);
        ASSERT_GE(placed[1]->writer, 0);
        EXPECT_EQ(placed[0]->writer == placed[1]->writer, c.shared) << placed[0]->writer << " " << placed[1]->writer;
    }
}
} // namespace UpdateManagerTestsFile
