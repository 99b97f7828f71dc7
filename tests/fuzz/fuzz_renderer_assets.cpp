// Stored mesh and sprite renderers through the read passes, then the operations that use what
// was read. The first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant over
// the class's own tree, layout-tolerant swapped) and the class (bit 2: sprite renderer); the
// rest is the renderer's stored data. The last 16 bytes also serve as the 16-bit indices of a
// 4-vertex sprite the sprite renderer then draws.
// Invariants: reads never leave the data and keep no more material slots or subset indices
// than its bytes allow; lightmap indices read back as -1 or 0..65534; subset indices follow the
// material count after the consistency check; a sprite whose indices name missing vertices
// draws nothing.
#include <cstdint>
#include <cstring>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
struct Setup
{
    GfxDeviceNull device;
    TypeTree meshTree;
    TypeTree spriteTree;
    Sprite* sprite = nullptr;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        BuildTree(ClassID(MeshRenderer), meshTree);
        BuildTree(ClassID(SpriteRenderer), spriteTree);
        sprite = static_cast<Sprite*>(Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default));
        for (int i = 0; i < 4; ++i)
        {
            SpriteVertex vertex;
            vertex.pos = Vector3f(float(i & 1), float(i >> 1), 0.0f);
            vertex.uv = Vector2f(0.0f, 0.0f);
            sprite->GetRenderDataForEdit().vertices.push_back(vertex);
        }
    }
    static void BuildTree(int classID, TypeTree& tree)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        object->VirtualRedirectTransfer(builder);
        DestroySingleObject(object);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const int pass = data[0] & 3;
    const bool isSprite = (data[0] & 4) != 0;
    const uint8_t* stored = data + 1;
    const size_t length = size - 1;
    Renderer* renderer = static_cast<Renderer*>(Object::Produce(
        isSprite ? ClassID(SpriteRenderer) : ClassID(MeshRenderer), 0, kMemBaseObject, ObjectCreationMode::Default));
    ReadStoredObjectForFuzz(*renderer, data, size, isSprite ? setup->spriteTree : setup->meshTree);
    if (pass < 2)
    {
        // A stored count is held to the bytes left at one a record; slots past a short read stay null.
        FuzzCheck(size_t(renderer->GetMaterialCount()) <= length, "no more material slots than the data has bytes");
        FuzzCheck(renderer->GetSubsetIndices().size() * 4 <= length, "no more subset indices than the data holds");
    }
    FuzzCheck(renderer->GetLightmapIndex() >= -1 && renderer->GetLightmapIndex() < 65535, "lightmap index in range");
    renderer->CheckConsistency();
    FuzzCheck(renderer->GetSubsetIndices().empty() ||
              renderer->GetSubsetIndices().size() == size_t(renderer->GetMaterialCount()),
              "subset indices follow the material count");
    for (int i = 0; i < renderer->GetMaterialCount(); ++i)
        renderer->GetSubsetIndex(i);
    // Read references may name any object: the statically batched placement would look them up.
    renderer->ClearSubsetIndices();
    renderer->SetStaticBatchRoot(PPtr<Transform>());
    renderer->GetWorldAABB();

    if (isSprite)
    {
        SpriteRenderer& sprites = *static_cast<SpriteRenderer*>(renderer);
        SpriteRenderData& rd = setup->sprite->GetRenderDataForEdit();
        rd.indices.clear();
        const size_t tail = length < 16 ? length : 16;
        for (size_t i = 0; i + 1 < tail; i += 2)
        {
            uint16_t index = 0;
            std::memcpy(&index, stored + length - tail + i, 2);
            rd.indices.push_back(index);
        }
        sprites.SetSprite(PPtr<Sprite>(setup->sprite));
        uint32_t indexCount = 0, vertexCount = 0;
        const bool drawable = sprites.GetRenderCounts(indexCount, vertexCount);
        bool inRange = !rd.indices.empty();
        for (uint16_t index : rd.indices)
            inRange = inRange && index < 4;
        FuzzCheck(drawable == inRange, "only sprites whose indices name their vertices are drawn");
        ChannelAssigns channels;
        sprites.Render(0, channels);
        RendererBatchNode node;
        node.renderer = &sprites;
        sprites.RenderBatch(&node, 1, true, channels);
        sprites.SetSprite(PPtr<Sprite>());
    }
    DestroySingleObject(renderer);
    return 0;
}
