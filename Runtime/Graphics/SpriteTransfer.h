#pragma once
// The stored form of a sprite's render data: the texture reference, the vertex positions (the
// texture coordinates are derived), the 16-bit indices, then the texture rectangle, its offset,
// the packing settings and the UV transform. For the sources that run the passes.
#include "Runtime/Graphics/SpriteRenderData.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/SerializeTraits.h"

// Marks the vector nodes of the stored layout.
constexpr uint32_t kSpriteVectorMetaFlags = 0x200000;

template <>
struct SerializeTraits<Rectf>
{
    static const char* GetTypeString() { return "Rectf"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 16;
    template <class TransferFunction>
    static void Transfer(Rectf& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.width, "width");
        transfer.Transfer(data.height, "height");
    }
};

template <>
struct SerializeTraits<SpriteVertex>
{
    static const char* GetTypeString() { return "SpriteVertex"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 12;
    template <class TransferFunction>
    static void Transfer(SpriteVertex& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

template <class TransferFunction> void SpriteVertex::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(pos, "pos", kSpriteVectorMetaFlags);
    // Vertices of version 1 stored their texture coordinate too.
    if (transfer.IsOldVersion(1))
        transfer.Transfer(uv, "uv");
}

template <class TransferFunction> void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset", kSpriteVectorMetaFlags);
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform", kSpriteVectorMetaFlags);
}
