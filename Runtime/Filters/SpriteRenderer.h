#pragma once
// Draws one sprite with a tint colour. It keeps no mesh: each draw copies the sprite's own
// vertices and 16-bit indices into a chunk of the device's dynamic vertex buffer with the tint
// in every vertex. Runs of sprites merge into dynamic batches of at most 2048 indices.
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Filters/Renderer.h"

class Sprite;
struct SpriteRenderData;

enum
{
    kSpriteBatchMaxIndices = 2048,
};

class SpriteRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SpriteRenderer, Renderer)
public:
    explicit SpriteRenderer(MemoryLabel label);
    ~SpriteRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    bool CanDynamicBatch() const override { return true; }
    void RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                     const ChannelAssigns& channels) override;

    PPtr<Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(PPtr<Sprite> sprite);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }

    // True for a sprite with vertices and indices whose indices all name its vertices.
    bool GetRenderCounts(uint32_t& indexCount, uint32_t& vertexCount);
    // The tint as the vertices carry it: converted to linear in linear colour space.
    ColorRGBA32 GetVertexColor() const;

private:
    void UpdateTextureProperties();

    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color;
    bool m_ReportedBadIndices;
};

// The tint bytes of a colour: rgb from gamma to linear when linear is set, each component
// clamped to 0..1, times 255, plus 0.5, truncated.
ColorRGBA32 ComputeSpriteTintBytes(const ColorRGBAf& color, bool linear);
// Splits a run of (index count, vertex count) pairs into batches of at most 2048 indices: a
// pair that would overflow the batch so far ends it; one too large alone is a batch of one.
// Writes the first pair of each batch and its count; returns the number of batches.
struct SpriteBatchRange
{
    int first;
    int count;
    uint32_t indices;
    uint32_t vertices;
};
int SplitSpriteBatches(const uint32_t* indexCounts, const uint32_t* vertexCounts, int count,
                       dynamic_array<SpriteBatchRange>& batches);
// The material "Sprites-Default.mat" of the built-in resources once the engine has started,
// or null.
Material* GetDefaultSpriteMaterial();
