#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"
#include <cmath>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

const char* const kShippedSpriteNames[kShippedSpriteCount] = {"Badge"};

Sprite* CreateSpriteAsset(const char* name, Texture2D& texture, const Rectf& rect, const Vector2f& pivot,
                          float pixelsToUnits)
{
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !(pixelsToUnits > 0.0f) || !std::isfinite(pixelsToUnits) ||
        rect.x < 0.0f || rect.y < 0.0f || rect.x + rect.width > float(texture.GetDataWidth()) ||
        rect.y + rect.height > float(texture.GetDataHeight()))
        return nullptr;
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(ClassID(Sprite), 0, kMemBaseObject,
                                                          ObjectCreationMode::Default));
    if (sprite == nullptr)
        return nullptr;
    sprite->SetName(name);
    sprite->SetRect(rect);
    // The pivot relative to the rectangle's centre, in pixels.
    sprite->SetOffset(Vector2f((pivot.x - 0.5f) * rect.width, (pivot.y - 0.5f) * rect.height));
    sprite->SetPixelsToUnits(pixelsToUnits);
    const float pivotX = rect.x + pivot.x * rect.width, pivotY = rect.y + pivot.y * rect.height;

    SpriteRenderData& rd = sprite->GetRenderDataForEdit();
    rd.texture = PPtr<Texture2D>(&texture);
    const float left = (rect.x - pivotX) / pixelsToUnits, right = (rect.x + rect.width - pivotX) / pixelsToUnits;
    const float bottom = (rect.y - pivotY) / pixelsToUnits, top = (rect.y + rect.height - pivotY) / pixelsToUnits;
    // Top left, top right, bottom left, bottom right.
    const float corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (const auto& corner : corners)
    {
        SpriteVertex vertex;
        vertex.pos = Vector3f(corner[0], corner[1], 0.0f);
        rd.vertices.push_back(vertex);
    }
    for (uint16_t index : {0, 1, 3, 3, 2, 0})
        rd.indices.push_back(index);
    rd.textureRect = rect;
    rd.uvTransform = Vector4f(pixelsToUnits, pivotX, pixelsToUnits, pivotY);
    sprite->UpdateUVs(true);
    return sprite;
}

bool AddShippedSprites(SerializedFileWriter& writer, Texture2D& badge, int64_t badgePathID, int64_t firstPathID)
{
    const float width = float(badge.GetDataWidth()), height = float(badge.GetDataHeight());
    Sprite* sprites[kShippedSpriteCount] = {
        CreateSpriteAsset(kShippedSpriteNames[0], badge, Rectf(0, 0, width, height), Vector2f(0.5f, 0.5f), 12.0f)};
    bool written = true;
    {
        WriteReferenceMapping mapping;
        mapping.Map(badge, 0, badgePathID);
        for (int i = 0; i < kShippedSpriteCount && written; ++i)
        {
            written = sprites[i] != nullptr;
            if (written)
            {
                mapping.Map(*sprites[i], 0, firstPathID + i);
                written = writer.AddObject(firstPathID + i, *sprites[i], kPPtrFileReferenceFlag);
            }
        }
    }
    for (Sprite* sprite : sprites)
        if (sprite != nullptr)
            DestroySingleObject(sprite);
    return written;
}

Sprite* CreatePictureSpriteAsset(const char* name, int side, const uint8_t* rgba, std::vector<Object*>& made,
                                 Texture2D*& texture, bool mipMaps)
{
    texture = nullptr;
    if (side <= 0 || rgba == nullptr)
        return nullptr;
    texture = CreateTexture2DAsset(name, side, side, kTexFormatRGBA32, rgba, mipMaps);
    if (texture == nullptr)
        return nullptr;
    made.push_back(texture);
    Sprite* sprite = CreateSpriteAsset(name, *texture, Rectf(0, 0, float(side), float(side)),
                                       Vector2f(0.5f, 0.5f), float(side));
    if (sprite != nullptr)
        made.push_back(sprite);
    return sprite;
}

Sprite* CreateSolidSpriteAsset(const char* name, int side, const uint8_t rgba[4], std::vector<Object*>& made,
                               Texture2D*& texture)
{
    texture = nullptr;
    if (side <= 0)
        return nullptr;
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = rgba[i % 4];
    return CreatePictureSpriteAsset(name, side, pixels.data(), made, texture);
}
