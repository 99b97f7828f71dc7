#pragma once
// A 2D image asset: a rectangle of a 2D texture with its pivot, a pixels-to-units scale and the
// ready-made geometry the sprite renderer draws. The render thread may read that geometry after
// the main thread moved on; the render fence a batch leaves in the sprite guards its release.
#include <cstdint>
#include <vector>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Graphics/SpriteRenderData.h"

struct AABB;
class Sprite;

// One path per traced outline, in sprite units around the pivot.
typedef std::vector<dynamic_array<Vector2f>> SpriteOutlinePaths;

// A link from a sprite to an object that must hear when the sprite's data goes away. Nodes
// unlink themselves when destroyed.
class SpriteUser
{
public:
    typedef void (*Notify)(Object* owner, int argument);
    SpriteUser(Object* owner, Notify notify) : m_Owner(owner), m_Notify(notify) {}
    ~SpriteUser() { Unlink(); }
    SpriteUser(const SpriteUser&) = delete;
    SpriteUser& operator=(const SpriteUser&) = delete;

    void Unlink();
    bool IsLinked() const { return m_Sprite != nullptr; }
    Sprite* GetSprite() const { return m_Sprite; }
    Object* GetOwner() const { return m_Owner; }

private:
    friend class Sprite;
    Object* m_Owner;
    Notify m_Notify;
    Sprite* m_Sprite = nullptr;
    SpriteUser* m_Previous = nullptr;
    SpriteUser* m_Next = nullptr;
};

class Sprite : public NamedObject
{
    REGISTER_DERIVED_CLASS(Sprite, NamedObject)
public:
    explicit Sprite(MemoryLabel label);
    ~Sprite() override;

    // Waits for the render thread to pass the sprite's fence, then tells every user and
    // unlinks them all.
    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;

    // Recomputes the vertices' texture coordinates from the texture's upload size when they are
    // dirty (or force is set); without a usable texture they stay dirty.
    void UpdateUVs(bool force);
    void MarkUVsDirty() { m_RD.uvDirty = true; }

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    // For builders of sprites: the stored render data as it is.
    SpriteRenderData& GetRenderDataForEdit() { return m_RD; }

    // The local bounding box of the sprite rectangle, moved by offset.
    AABB GetBounds(const Vector2f& offset) const;

    // Traces the opaque pixels of the sprite's texture rectangle into closed outlines. An
    // extrude of -1 or less takes the sprite's own.
    void GenerateOutline(float detail, unsigned alphaTolerance, bool holeDetection, SpriteOutlinePaths& paths,
                         int extrude) const;

    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float pixelsToUnits) { m_PixelsToUnits = pixelsToUnits; }
    uint32_t GetExtrude() const { return m_Extrude; }
    void SetExtrude(uint32_t extrude) { m_Extrude = extrude; }

    // The sprite renderer leaves the fence after which the render thread no longer reads the
    // geometry it batched.
    void SetRenderFence(uint32_t fence);
    uint32_t GetRenderFence() const { return m_RenderFence; }
    bool IsRenderFencePending() const { return m_FencePending; }

    // Links the user at the front of the user list (unlinking it from any list first).
    void AddUser(SpriteUser& user);
    size_t GetUserCount() const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    friend class SpriteUser;
    void UnlinkAllUsers(bool notify);

    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    uint32_t m_RenderFence = 0;
    bool m_FencePending = false;
    SpriteUser* m_FirstUser = nullptr;
};

// Marks the UVs of every live sprite dirty, in instance-ID order; texture reloads call it.
void MarkAllSpriteUVsDirty();

// The vertex channels a sprite offers a pass: position, colour and the first texture
// coordinate, plus normal and tangent when the pass's source mask asks for them.
inline uint32_t GetSpriteVertexChannelMask(uint32_t sourceChannelMask)
{
    return (sourceChannelMask & 0x82u) | 0x0Du;
}
