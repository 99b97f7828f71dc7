#pragma once
// Renderers and renderer lists for the culling tests: a renderer placed at a point with a unit
// box, lists of scene nodes over them, and the planes of an axis-aligned view volume.
#include <memory>
#include <vector>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/SceneNode.h"

// Placed by its position; UpdateTransformInfo (run when a dirty flag is set) counts its calls.
class TestCullRenderer : public BaseRenderer
{
public:
    explicit TestCullRenderer(const Vector3f& position, int layer = 0)
        : BaseRenderer(kRendererMesh), m_Position(position), m_Layer(layer)
    {
    }
    void Render(int, const ChannelAssigns&) override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterialReference(int) const override { return PPtr<Material>(); }
    int GetSubsetIndex(int index) const override { return index; }
    void UpdateTransformInfo() override
    {
        ++updates;
        m_TransformInfo.worldMatrix.SetTranslate(m_Position);
        m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        m_TransformInfo.worldAABB = AABB(m_Position, Vector3f(0.5f, 0.5f, 0.5f));
    }
    // Moves the renderer and marks its transform dirty, as a transform change does.
    void MoveTo(const Vector3f& position)
    {
        m_Position = position;
        m_TransformDirty = true;
    }
    const Vector3f& GetPosition() const { return m_Position; }
    void SetLightmapIndex(uint16_t index) { m_LightmapIndex = index; }

    int updates = 0;

private:
    Vector3f m_Position;
    int m_Layer;
};

// Nodes and bounds of one renderer list, kept alive for a test.
struct TestRendererList
{
    std::vector<std::unique_ptr<TestCullRenderer>> renderers;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;

    TestCullRenderer& Add(const Vector3f& position, int layer = 0)
    {
        renderers.push_back(std::make_unique<TestCullRenderer>(position, layer));
        SceneNode node;
        node.renderer = renderers.back().get();
        node.layer = layer;
        nodes.push_back(node);
        bounds.push_back(AABB(position, Vector3f(0.5f, 0.5f, 0.5f)));
        return *renderers.back();
    }
    RendererCullData CullData() const
    {
        RendererCullData data;
        data.nodes = nodes.data();
        data.bounds = bounds.data();
        data.count = int32_t(nodes.size());
        return data;
    }
};

// The six inward planes of the box |x|, |y| <= half, 0 <= z <= depth, in the order
// left, right, bottom, top, near, far.
inline void SetBoxViewPlanes(SceneCullingParameters& parameters, float half, float depth)
{
    const Plane planes[6] = {
        Plane(1, 0, 0, half), Plane(-1, 0, 0, half), Plane(0, 1, 0, half),
        Plane(0, -1, 0, half), Plane(0, 0, 1, 0), Plane(0, 0, -1, depth),
    };
    SetCullingPlanes(parameters, planes, 6);
}
