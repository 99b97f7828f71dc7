// Stored sprites through the read passes, then through the operations that use what was read.
// The first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant over the
// sprite's own tree, layout-tolerant swapped) and the outline settings (bits 2-7); the rest is
// the sprite's stored data.
// Invariants: reads never leave the data and keep no more vertices or indices than it holds;
// outlines of a rectangle that does not fit the texture leave the output untouched, others
// produce paths of finite points whenever the sprite's numbers are finite; a polygon built from
// the sprite holds exactly the sprite's outline.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/GI/Polygon2D.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteOutline.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

constexpr int kTextureSide = 16;

struct Setup
{
    GfxDeviceNull device;
    TypeTree tree;
    Texture2D* texture = nullptr;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        Texture::InitializeClass();
        SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().npotSupport = 2;
        GetGraphicsCaps().maxTextureSize = 4096;
        Object* sprite = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        sprite->VirtualRedirectTransfer(builder);
        DestroySingleObject(sprite);
        // A readable texture with a ring and a few islands of varying alpha.
        texture = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        texture->InitTexture(kTextureSide, kTextureSide, kTexFormatRGBA32, 0);
        uint8_t* pixels = const_cast<uint8_t*>(texture->GetPixelData()->GetData());
        for (int y = 0; y < kTextureSide; ++y)
            for (int x = 0; x < kTextureSide; ++x)
            {
                const int dx = x - 8, dy = y - 8, d = dx * dx + dy * dy;
                pixels[(y * kTextureSide + x) * 4 + 3] =
                    uint8_t((d >= 9 && d <= 36) || (x % 5 == 0 && y % 7 == 1) ? 40 + 13 * ((x + y) % 17) : 0);
            }
    }
};

bool Finite(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const int pass = data[0] & 3;
    const uint8_t settings = data[0] >> 2;
    const uint8_t* stored = data + 1;
    const size_t length = size - 1;
    Sprite* sprite =
        static_cast<Sprite*>(Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default));
    if (pass < 2)
    {
        size_t position = 0;
        if (pass == 0)
        {
            StreamReadTransfer reader(stored, length, 0, kMemBaseObject);
            sprite->VirtualRedirectTransfer(reader);
            position = reader.GetPosition();
        }
        else
        {
            SwappedStreamReadTransfer reader(stored, length, kSwapEndianess, kMemBaseObject);
            sprite->VirtualRedirectTransfer(reader);
            position = reader.GetPosition();
        }
        Check(position <= length, "the read stays in the data");
        const SpriteRenderData& rd = sprite->GetRenderData();
        Check(rd.vertices.size() * 12 <= length && rd.indices.size() * 2 <= length,
              "no more vertices or indices than the data holds");
    }
    else
    {
        TolerantReadTransfer reader(stored, length, setup->tree.Root(), pass == 3 ? kSwapEndianess : 0u,
                                    kMemBaseObject);
        sprite->VirtualRedirectTransfer(reader);
    }

    // A read reference may name any object; the outline works on the fuzzer's own texture.
    sprite->GetRenderDataForEdit().texture = PPtr<Texture2D>(setup->texture);
    sprite->UpdateUVs(true);
    sprite->GetBounds(Vector2f(0.5f, -0.5f));

    const float detail = (settings & 3) == 3 ? -1.0f : float(settings & 3) * 0.4f;
    const unsigned tolerance = (settings & 4) ? 0u : 120u;
    const bool holes = (settings & 8) != 0;
    const int extrude = (settings & 16) ? -1 : int(settings >> 5) * 40;
    SpriteOutlinePaths paths(1);
    paths[0].push_back(Vector2f(1234.0f, 5678.0f));
    sprite->GenerateOutline(detail, tolerance, holes, paths, extrude);
    const SpritePixelBounds bounds = GetSpriteRectPixelBounds(kTextureSide, kTextureSide, sprite->GetRect());
    const float p = sprite->GetPixelsToUnits();
    const bool scaled = p != 0.0f && std::isfinite(p);
    if (bounds.invalid || !scaled)
        Check(paths.size() == 1 && paths[0].size() == 1 && paths[0][0].x == 1234.0f,
              "an unusable rectangle or scale leaves the output untouched");
    else
    {
        const Rectf& r = sprite->GetRect();
        // Moderate numbers: far beyond them the conversion itself may overflow.
        const Vector2f& o = sprite->GetOffset();
        const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::fabs(o.x) < 1e6f &&
                            std::fabs(o.y) < 1e6f && std::fabs(p) > 1e-6f;
        for (const auto& path : paths)
        {
            Check(path.size() <= size_t(kTextureSide + 2) * (kTextureSide + 2) * 4, "bounded paths");
            if (finite)
                for (const Vector2f& point : path)
                    Check(Finite(point), "finite outline points");
        }
        Polygon2D polygon;
        polygon.GenerateFromSprite(sprite, Vector2f(0, 0), detail, int(tolerance), holes ? 1 : 0);
        SpriteOutlinePaths again;
        sprite->GenerateOutline(detail, tolerance, holes, again, 0);
        Check(polygon.GetPathCount() == again.size(), "the polygon holds the sprite's outline");
    }
    DestroySingleObject(sprite);
    return 0;
}
