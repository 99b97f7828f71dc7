// Per-object light lists: 1,000 visible renderers and 8 point lights through the camera's
// per-object light jobs (range split, sphere tests against each node's world and local
// bounds, importance, sort, combine), beside a plain loop doing the same sphere tests and
// sort on one thread.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CameraLightCulling.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Sphere.h"
#include "Runtime/GI/Light.h"

namespace
{
constexpr int kNodes = 1000;
constexpr int kLights = 8;

class BenchRenderer : public BaseRenderer
{
public:
    BenchRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterialReference(int) const override { return PPtr<Material>(); }
    int GetSubsetIndex(int index) const override { return index; }
    void UpdateTransformInfo() override {}
};

// Nodes on a 40 x 25 grid of unit boxes, lights spread over it with a range of 6.
struct Scene
{
    std::vector<std::unique_ptr<BenchRenderer>> renderers;
    CameraCullingResults results;
    Scene()
    {
        for (int i = 0; i < kNodes; ++i)
        {
            renderers.push_back(std::make_unique<BenchRenderer>());
            VisibleNode node;
            node.renderer = renderers.back().get();
            const Vector3f centre(float(i % 40), float(i / 40), 0.0f);
            node.transformInfo.worldMatrix.SetTranslate(centre);
            node.transformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
            node.transformInfo.worldAABB = AABB(centre, Vector3f(0.5f, 0.5f, 0.5f));
            results.visibleNodes.push_back(node);
        }
        CulledLightList& lights = results.activeLights;
        for (int l = 0; l < kLights; ++l)
        {
            CulledLight light;
            light.type = kLightKindPoint;
            light.cullingMask = 0xFFFFFFFFu;
            light.range = 6.0f;
            light.position[0] = float(5 * l);
            light.position[1] = float(3 * l);
            light.position[2] = 1.0f;
            light.sphere[0] = light.position[0];
            light.sphere[1] = light.position[1];
            light.sphere[2] = light.position[2];
            light.sphere[3] = light.range;
            light.importance = 1.0f;
            lights.lights.push_back(light);
        }
        lights.pointCount = kLights;
    }
};

void BM_PerObjectLightJobs(benchmark::State& state)
{
    if (GetJobQueue() == nullptr)
        CreateJobQueue(3);
    Scene scene;
    for (auto _ : state)
    {
        SchedulePerObjectLights(scene.results, 1);
        SyncFence(scene.results.perObjectLightFence);
        benchmark::DoNotOptimize(scene.results.perObjectLights.data());
    }
    state.counters["pairs"] = double(scene.results.perObjectLights.size());
}
BENCHMARK(BM_PerObjectLightJobs);

void BM_PlainSphereTestsAndSort(benchmark::State& state)
{
    Scene scene;
    std::vector<PerObjectLight> pairs;
    std::vector<int32_t> offsets(kNodes + 1);
    pairs.reserve(size_t(kNodes) * 5);
    for (auto _ : state)
    {
        pairs.clear();
        for (int i = 0; i < kNodes; ++i)
        {
            const VisibleNode& node = scene.results.visibleNodes[size_t(i)];
            offsets[size_t(i)] = int32_t(pairs.size());
            const size_t first = pairs.size();
            for (int l = 0; l < kLights; ++l)
            {
                const CulledLight& light = scene.results.activeLights.lights[size_t(l)];
                const Sphere sphere(Vector3f(light.sphere[0], light.sphere[1], light.sphere[2]), light.sphere[3]);
                if (!IntersectAABBSphere(node.transformInfo.worldAABB, sphere) ||
                    !IntersectTransformedAABBSphere(node.transformInfo.localAABB, node.transformInfo.worldMatrix,
                                                    int(node.transformInfo.transformType), sphere))
                    continue;
                const Vector3f d = Vector3f(light.position[0], light.position[1], light.position[2]) -
                                   node.transformInfo.worldAABB.m_Center;
                pairs.push_back(PerObjectLight{l, light.importance / (1.0f + 25.0f * SqrMagnitude(d) / 36.0f)});
            }
            std::sort(pairs.begin() + long(first), pairs.end(),
                      [](const PerObjectLight& a, const PerObjectLight& b) { return a.importance > b.importance; });
        }
        offsets[kNodes] = int32_t(pairs.size());
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs"] = double(pairs.size());
}
BENCHMARK(BM_PlainSphereTestsAndSort);
} // namespace
