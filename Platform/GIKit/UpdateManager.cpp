#include "Platform/GIKit/UpdateManager.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/GpuTexture.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Platform/GIKit/RGBM.h"
#include "Platform/GIKit/ThreadGroup.h"

namespace Enlighten
{
namespace
{
const float kRGBMRange = 5.0f;
const float kY00 = 0.282095f;
const float kY1 = 0.488603f;

uint8_t ToByte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The direction of a cube-map texel (faces +X, −X, +Y, −Y, +Z, −Z, u and v in [−1, 1]).
void TexelDirection(int face, float u, float v, float d[3])
{
    switch (face)
    {
    case 0: d[0] = 1; d[1] = -v; d[2] = -u; break;
    case 1: d[0] = -1; d[1] = -v; d[2] = u; break;
    case 2: d[0] = u; d[1] = 1; d[2] = v; break;
    case 3: d[0] = u; d[1] = -1; d[2] = -v; break;
    case 4: d[0] = u; d[1] = -v; d[2] = 1; break;
    default: d[0] = -u; d[1] = -v; d[2] = -1; break;
    }
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i)
        d[i] /= length;
}

// Mean colour and L1 harmonics (per channel: constant, x, y, z) of the environment.
void AnalyseEnvironment(const float* data, int32_t resolution, float mean[3], float l1[12])
{
    std::fill(mean, mean + 3, 0.0f);
    std::fill(l1, l1 + 12, 0.0f);
    if (data == nullptr || resolution <= 0)
        return;
    double sum[3] = {}, weightSum = 0.0, sh[12] = {};
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < resolution; ++y)
            for (int x = 0; x < resolution; ++x)
            {
                const float u = (2.0f * (x + 0.5f) / resolution) - 1.0f;
                const float v = (2.0f * (y + 0.5f) / resolution) - 1.0f;
                const float* texel = data + ((size_t(face) * resolution + y) * resolution + x) * 4;
                float d[3];
                TexelDirection(face, u, v, d);
                const double weight = 4.0 / (double(resolution) * resolution * std::pow(1.0 + u * u + v * v, 1.5));
                weightSum += weight;
                for (int c = 0; c < 3; ++c)
                {
                    sum[c] += texel[c];
                    sh[c * 4 + 0] += texel[c] * weight * kY00;
                    sh[c * 4 + 1] += texel[c] * weight * kY1 * d[0];
                    sh[c * 4 + 2] += texel[c] * weight * kY1 * d[1];
                    sh[c * 4 + 3] += texel[c] * weight * kY1 * d[2];
                }
            }
    const double texels = 6.0 * resolution * resolution;
    for (int c = 0; c < 3; ++c)
        mean[c] = float(sum[c] / texels);
    // The weights add up to 4π up to rounding: scale so that they do exactly.
    const double scale = weightSum > 0.0 ? 4.0 * 3.14159265358979 / weightSum : 0.0;
    for (int i = 0; i < 12; ++i)
        l1[i] = float(sh[i] * scale);
}

// Mean of an image's colour channels in [0, 1]; 1 for no image.
void ImageMean(const uint8_t* image, int32_t width, int32_t height, float mean[3])
{
    if (image == nullptr || width <= 0 || height <= 0)
    {
        mean[0] = mean[1] = mean[2] = 1.0f;
        return;
    }
    uint64_t sum[3] = {};
    const size_t texels = size_t(width) * size_t(height);
    for (size_t i = 0; i < texels; ++i)
        for (int c = 0; c < 3; ++c)
            sum[c] += image[i * 4 + c];
    for (int c = 0; c < 3; ++c)
        mean[c] = float(double(sum[c]) / (255.0 * double(texels)));
}

// Mean linear colour of an RGBM emission image over its scale; zero for no image.
void EmissionMean(const uint8_t* image, int32_t width, int32_t height, float scale, float mean[3])
{
    mean[0] = mean[1] = mean[2] = 0.0f;
    if (image == nullptr || width <= 0 || height <= 0)
        return;
    double sum[3] = {};
    const size_t texels = size_t(width) * size_t(height);
    for (size_t i = 0; i < texels; ++i)
    {
        float color[3];
        DecodeRGBM(image + i * 4, scale, color);
        for (int c = 0; c < 3; ++c)
            sum[c] += color[c];
    }
    for (int c = 0; c < 3; ++c)
        mean[c] = float(sum[c] / double(texels));
}

// The bytes one output covers: height rows of width × 4 bytes, pitch apart.
struct OutputArea
{
    const uint8_t* base;
    size_t rowBytes, pitch, rows;
    const uint8_t* End() const { return base + (rows - 1) * pitch + rowBytes; }
};

bool RangesMeet(size_t begin1, size_t end1, size_t begin2, size_t end2)
{
    return begin1 < end2 && begin2 < end1;
}

// Whether two outputs share a byte; a starts no later than b.
bool AreasOverlap(const OutputArea& a, const OutputArea& b)
{
    if (b.base >= a.End())
        return false;
    if (a.pitch != b.pitch)
        return true; // unlike layouts in one range: taken as shared
    const size_t offset = size_t(b.base - a.base), row = offset / a.pitch, column = offset % a.pitch;
    // b's rows start column bytes into a's row `row`; past the pitch they run into the next row.
    if (RangesMeet(row, row + b.rows, 0, a.rows) && RangesMeet(column, std::min(column + b.rowBytes, a.pitch), 0, a.rowBytes))
        return true;
    return column + b.rowBytes > a.pitch && RangesMeet(row + 1, row + 1 + b.rows, 0, a.rows);
}

// The systems split over the threads. Systems whose outputs share texels (terrain chunks
// sharing their edges in one atlas) go to one thread, in their map order, so the texels they
// share are written by one thread in the order a single thread would.
std::vector<std::vector<CpuSystem*>> ShareSystems(const std::map<Geo::GeoGuid, BaseSystem*>& systems, int32_t threads)
{
    std::vector<CpuSystem*> order;
    std::vector<std::pair<OutputArea, size_t>> areas;
    for (const auto& entry : systems)
    {
        CpuSystem* system = static_cast<CpuSystem*>(entry.second);
        const int32_t width = system->GetOutputWidth(), height = system->GetOutputHeight();
        for (int32_t output = 0; output < kSystemOutputCount; ++output)
        {
            const uint8_t* base = system->GetOutputPointer(output);
            const int32_t pitch = system->GetOutputPitch(output);
            if (base != nullptr && width > 0 && height > 0 && pitch >= width * 4)
                areas.push_back({{base, size_t(width) * 4, size_t(pitch), size_t(height)}, order.size()});
        }
        order.push_back(system);
    }
    std::vector<size_t> group(order.size());
    for (size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    auto root = [&group](size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    std::sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.first.base < b.first.base; });
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size() && areas[j].first.base < areas[i].first.End(); ++j)
            if (AreasOverlap(areas[i].first, areas[j].first))
            {
                const size_t a = root(areas[i].second), b = root(areas[j].second);
                group[std::max(a, b)] = std::min(a, b);
            }
    std::vector<std::vector<CpuSystem*>> shares(static_cast<size_t>(threads));
    std::vector<size_t> shareOfGroup(order.size(), 0);
    size_t next = 0;
    for (size_t i = 0; i < order.size(); ++i)
    {
        const size_t first = root(i);
        if (first == i)
            shareOfGroup[i] = next++ % size_t(threads);
        shares[shareOfGroup[first]].push_back(order[i]);
    }
    return shares;
}
} // namespace

// Hands each thread index one task: its share of the systems and probe sets.
class MultithreadCpuUpdateManager::Worker : public IThreadWorker
{
public:
    Worker(MultithreadCpuUpdateManager& manager, int32_t threads)
        : m_Manager(manager), m_Threads(threads), m_Done(size_t(threads), 0),
          m_SystemShares(ShareSystems(manager.m_Systems, threads))
    {
    }

    bool ExecuteTask(int32_t threadIndex) override
    {
        if (threadIndex < 0 || threadIndex >= m_Threads || m_Done[size_t(threadIndex)])
            return false;
        m_Done[size_t(threadIndex)] = 1;
        for (CpuSystem* system : m_SystemShares[size_t(threadIndex)])
            SolveSystem(*system);
        size_t i = 0;
        for (auto& entry : m_Manager.m_ProbeSets)
            if (int32_t(i++ % size_t(m_Threads)) == threadIndex)
                SolveProbeSet(*entry.second);
        return true;
    }

private:
    void SolveSystem(CpuSystem& system)
    {
        const Inputs& inputs = m_Manager.m_Inputs;
        const SystemAlbedoData& albedoData = system.GetAlbedoData();
        int32_t albedoWidth = 0, albedoHeight = 0;
        GetTextureAlbedoSize(system.GetCore(), albedoWidth, albedoHeight);
        float albedo[3], emission[3];
        ImageMean(albedoData.albedo, albedoWidth, albedoHeight, albedo);
        EmissionMean(albedoData.emission, albedoWidth, albedoHeight, albedoData.emissionScale, emission);
        const float scale = m_Manager.m_WorkerProperties.m_IndirectOutputScale;
        float color[3];
        float direction[3] = {inputs.ambientL1[1] + inputs.ambientL1[5] + inputs.ambientL1[9],
                              inputs.ambientL1[2] + inputs.ambientL1[6] + inputs.ambientL1[10],
                              inputs.ambientL1[3] + inputs.ambientL1[7] + inputs.ambientL1[11]};
        for (int c = 0; c < 3; ++c)
            color[c] = ((inputs.environmentMean[c] + inputs.lightSum[c]) * albedo[c] + emission[c]) * scale;
        const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                       direction[2] * direction[2]);
        if (length > 1e-6f)
            for (float& d : direction)
                d /= length;
        else
            direction[0] = direction[2] = 0.0f, direction[1] = 1.0f;
        uint8_t texels[2][4];
        EncodeRGBM(color, kRGBMRange, texels[0]);
        for (int c = 0; c < 3; ++c)
            texels[1][c] = ToByte(direction[c] * 0.5f + 0.5f);
        texels[1][3] = 255;
        const int32_t width = system.GetOutputWidth(), height = system.GetOutputHeight();
        for (int32_t output = 0; output < 2; ++output)
        {
            uint8_t* base = system.GetOutputPointer(output);
            const int32_t pitch = system.GetOutputPitch(output);
            if (base == nullptr || pitch < width * 4)
                continue;
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    std::memcpy(base + size_t(y) * size_t(pitch) + size_t(x) * 4, texels[output], 4);
            system.SetOutputWritten(output, true);
        }
    }

    void SolveProbeSet(BaseProbeSet& probeSet)
    {
        float* output = probeSet.GetOutput();
        if (output == nullptr)
            return;
        for (int32_t probe = 0; probe < probeSet.GetProbeCount(); ++probe)
            std::memcpy(output + size_t(probe) * 12, m_Manager.m_Inputs.ambientL1, kProbeOutputBytes);
        probeSet.MarkUpdated();
    }

    MultithreadCpuUpdateManager& m_Manager;
    int32_t m_Threads;
    std::vector<uint8_t> m_Done;
    std::vector<std::vector<CpuSystem*>> m_SystemShares;
};

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(const UpdateManagerProperties& properties)
    : m_Properties(properties)
{
    m_WorkerProperties.m_IndirectOutputScale = 1.0f;
    if (m_Properties.m_ThreadGroup)
        m_Properties.m_ThreadGroup->Start();
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    Stop();
    for (auto& entry : m_Systems)
        ReleaseSystem(entry.second);
    for (auto& entry : m_ProbeSets)
        ReleaseProbeSet(entry.second);
    for (auto& entry : m_CubeMaps)
        ReleaseCubeMap(entry.second);
    if (m_Properties.m_ThreadGroup)
        m_Properties.m_ThreadGroup->Release();
}

CpuSystem* MultithreadCpuUpdateManager::CreateSystem(const RadSystemCore* core, const InputWorkspace* workspace,
                                                     const VisibilityData* visibility)
{
    return Geo::GeoNew<CpuSystem>(core, workspace, visibility);
}

BaseSystem* MultithreadCpuUpdateManager::AllocateSystem(const RadSystemCore* core, const InputWorkspace* workspace,
                                                        const VisibilityData* visibility, int32_t)
{
    int32_t width = 0, height = 0;
    if (!GetOutputSize(core, width, height))
        return nullptr;
    CpuSystem* system = CreateSystem(core, workspace, visibility);
    if (system == nullptr)
        return nullptr;
    for (int32_t output = 0; output < kSystemOutputCount; ++output)
        system->AllocateOutput(output);
    return system;
}

bool MultithreadCpuUpdateManager::AddSystem(BaseSystem* system)
{
    if (system == nullptr || m_Stopped || !m_Systems.emplace(system->GetId(), system).second)
        return false;
    UpdateAll(-1);
    return true;
}

void MultithreadCpuUpdateManager::RemoveSystem(const Geo::GeoGuid& id)
{
    auto found = m_Systems.find(id);
    if (found == m_Systems.end())
        return;
    ReleaseSystem(found->second);
    m_Systems.erase(found);
}

void MultithreadCpuUpdateManager::ReleaseSystem(BaseSystem* system)
{
    Geo::GeoDelete(system);
}

BaseProbeSet* MultithreadCpuUpdateManager::AllocateProbeSet(const RadProbeSetCore* core, int32_t outputType,
                                                            float* output)
{
    return core ? Geo::GeoNew<BaseProbeSet>(core, outputType, output) : nullptr;
}

bool MultithreadCpuUpdateManager::AddProbeSet(BaseProbeSet* probeSet)
{
    if (probeSet == nullptr || m_Stopped || !m_ProbeSets.emplace(probeSet->GetId(), probeSet).second)
        return false;
    UpdateAll(-1);
    return true;
}

void MultithreadCpuUpdateManager::RemoveProbeSet(const Geo::GeoGuid& id)
{
    auto found = m_ProbeSets.find(id);
    if (found == m_ProbeSets.end())
        return;
    ReleaseProbeSet(found->second);
    m_ProbeSets.erase(found);
}

void MultithreadCpuUpdateManager::ReleaseProbeSet(BaseProbeSet* probeSet)
{
    Geo::GeoDelete(probeSet);
}

BaseCubeMap* MultithreadCpuUpdateManager::AllocateCubeMap(const RadCubeMapCore* core)
{
    if (core == nullptr || core->faceWidth <= 0)
        return nullptr;
    IGpuTexture* texture = m_Properties.m_TextureAllocator
                               ? m_Properties.m_TextureAllocator->CreateCubeMap(core->faceWidth, kTextureFormatRGBA8)
                               : nullptr;
    return Geo::GeoNew<BaseCubeMap>(core, texture);
}

bool MultithreadCpuUpdateManager::AddCubeMap(BaseCubeMap* cubeMap)
{
    if (cubeMap == nullptr || m_Stopped || !m_CubeMaps.emplace(cubeMap->GetId(), cubeMap).second)
        return false;
    UpdateAll(-1);
    return true;
}

void MultithreadCpuUpdateManager::RemoveCubeMap(const Geo::GeoGuid& id)
{
    auto found = m_CubeMaps.find(id);
    if (found == m_CubeMaps.end())
        return;
    ReleaseCubeMap(found->second);
    m_CubeMaps.erase(found);
}

void MultithreadCpuUpdateManager::ReleaseCubeMap(BaseCubeMap* cubeMap)
{
    Geo::GeoDelete(cubeMap);
}

void MultithreadCpuUpdateManager::SetLight(const Geo::GeoGuid& id, const InputLight& light, bool enabled)
{
    if (enabled)
        m_Lights[id] = light;
    else
        m_Lights.erase(id);
    UpdateAll(-1);
}

void MultithreadCpuUpdateManager::RemoveLight(const Geo::GeoGuid& id)
{
    if (m_Lights.erase(id))
        UpdateAll(-1);
}

void MultithreadCpuUpdateManager::SetEnvironment(const Geo::GeoGuid& id, int32_t resolution, const float* data)
{
    m_EnvironmentId = id;
    m_EnvironmentResolution = data ? resolution : 0;
    m_Environment = data;
    m_EnvironmentDirty = true;
}

void MultithreadCpuUpdateManager::UpdateEnvironment()
{
    m_EnvironmentDirty = true;
    UpdateAll(-1);
}

void MultithreadCpuUpdateManager::EnqueueCommand(const Command& command)
{
    if (!m_Stopped)
        m_Commands.emplace_back(command.Clone());
}

void MultithreadCpuUpdateManager::FlushCommands()
{
    while (!m_Commands.empty())
    {
        std::unique_ptr<Command> command = std::move(m_Commands.front());
        m_Commands.pop_front();
        command->Execute(*this);
        UpdateAll(-1);
    }
}

void MultithreadCpuUpdateManager::UpdateAll(int32_t frames)
{
    m_UpdateAllFrames = frames < 0 ? 1 : std::max(m_UpdateAllFrames, frames);
}

bool MultithreadCpuUpdateManager::SetWorkerProperties(const WorkerProperties& properties)
{
    if (m_Stopped)
        return false;
    m_WorkerProperties = properties;
    UpdateAll(-1);
    return true;
}

void MultithreadCpuUpdateManager::FinishWork()
{
    FlushCommands();
}

void MultithreadCpuUpdateManager::Stop()
{
    if (m_Stopped)
        return;
    m_Stopped = true;
    m_Commands.clear();
    if (m_Properties.m_ThreadGroup)
        m_Properties.m_ThreadGroup->Stop();
}

BaseSystem* MultithreadCpuUpdateManager::FindSystem(const Geo::GeoGuid& id) const
{
    auto found = m_Systems.find(id);
    return found != m_Systems.end() ? found->second : nullptr;
}

BaseProbeSet* MultithreadCpuUpdateManager::FindProbeSet(const Geo::GeoGuid& id) const
{
    auto found = m_ProbeSets.find(id);
    return found != m_ProbeSets.end() ? found->second : nullptr;
}

BaseCubeMap* MultithreadCpuUpdateManager::FindCubeMap(const Geo::GeoGuid& id) const
{
    auto found = m_CubeMaps.find(id);
    return found != m_CubeMaps.end() ? found->second : nullptr;
}

void MultithreadCpuUpdateManager::CopyInputLighting(const CopyInputLightingBufferInfo& info)
{
    const BaseSystem* system = FindSystem(info.systemId);
    if (system == nullptr || info.destination == nullptr || system->GetInputWorkspace() == nullptr)
        return;
    const int32_t instances = std::min(system->GetInputWorkspace()->header.instanceCount, info.capacity);
    for (int32_t i = 0; i < instances; ++i)
    {
        for (int c = 0; c < 3; ++c)
            info.destination[i * 4 + c] = m_Inputs.environmentMean[c] + m_Inputs.lightSum[c];
        info.destination[i * 4 + 3] = 1.0f;
    }
}

void MultithreadCpuUpdateManager::Update()
{
    if (m_Stopped)
        return;
    FlushCommands();
    if (m_UpdateAllFrames == 0 && !m_EnvironmentDirty)
        return;
    m_UpdateAllFrames = m_UpdateAllFrames > 0 ? m_UpdateAllFrames - 1 : 0;
    Solve();
}

void MultithreadCpuUpdateManager::Solve()
{
    AnalyseEnvironment(m_Environment, m_EnvironmentResolution, m_Inputs.environmentMean, m_Inputs.ambientL1);
    m_EnvironmentDirty = false;
    std::fill(m_Inputs.lightSum, m_Inputs.lightSum + 3, 0.0f);
    for (const auto& entry : m_Lights)
        for (int c = 0; c < 3; ++c)
            m_Inputs.lightSum[c] += entry.second.color[c];

    IThreadGroup* group = m_Properties.m_ThreadGroup;
    const int32_t threads = group && group->GetNumThreads() > 0 ? group->GetNumThreads() : 1;
    Worker worker(*this, threads);
    std::vector<ThreadWork> items;
    for (int32_t i = 0; i < threads; ++i)
        items.push_back({&worker, nullptr, i});
    if (group && group->GetNumThreads() > 0)
        group->Execute(items.data());
    else
        RunThreadWork(items[0]);

    // Commits and texture uploads stay on the calling thread.
    for (auto& entry : m_Systems)
        static_cast<CpuSystem*>(entry.second)->CommitOutputs();
    for (auto& entry : m_CubeMaps)
    {
        IGpuTexture* texture = entry.second->GetTexture();
        IGpuTextureUpdater* updater = texture ? texture->GetTextureUpdater() : nullptr;
        if (updater == nullptr || !updater->IsFormat(kTextureFormatRGBA8))
            continue;
        const uint8_t texel[4] = {ToByte(m_Inputs.environmentMean[0]), ToByte(m_Inputs.environmentMean[1]),
                                  ToByte(m_Inputs.environmentMean[2]), 255};
        const int32_t width = entry.second->GetFaceWidth();
        for (int32_t face = 0; face < 6; ++face)
        {
            uint8_t* data = static_cast<uint8_t*>(updater->GetFaceData(face));
            if (data == nullptr)
                continue;
            for (int32_t y = 0; y < width; ++y)
                for (int32_t x = 0; x < width; ++x)
                    std::memcpy(data + size_t(y) * size_t(updater->GetRowPitch()) + size_t(x) * 4, texel, 4);
        }
        updater->Commit();
    }
    ++m_SolveCount;
}
} // namespace Enlighten
