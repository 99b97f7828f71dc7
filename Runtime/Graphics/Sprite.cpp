#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/SpriteOutline.h"
#include "Runtime/Graphics/SpriteTransfer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

template <class TransferFunction> void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset", kSpriteVectorMetaFlags);
    transfer.Transfer(m_Border, "m_Border", kSpriteVectorMetaFlags);
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
}

IMPLEMENT_SERIALIZED_CLASS(Sprite)

void SpriteUser::Unlink()
{
    if (m_Sprite == nullptr)
        return;
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        m_Sprite->m_FirstUser = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Sprite = nullptr;
    m_Previous = m_Next = nullptr;
}

Sprite::Sprite(MemoryLabel label) : NamedObject(label) {}

Sprite::~Sprite()
{
    // Cleanup emptied the list already; a node left over must not point at freed memory.
    UnlinkAllUsers(false);
}

void Sprite::CleanupBeforeDelete()
{
    if (m_FencePending)
    {
        if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
            device->WaitOnCPUFence(m_RenderFence);
        m_FencePending = false;
    }
    UnlinkAllUsers(true);
    Super::CleanupBeforeDelete();
}

void Sprite::UnlinkAllUsers(bool notify)
{
    while (SpriteUser* user = m_FirstUser)
    {
        user->Unlink();
        // Told after unlinking, so a user may relink itself elsewhere or destroy its node.
        if (notify && user->m_Notify != nullptr)
            user->m_Notify(user->m_Owner, 0);
    }
}

void Sprite::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    UpdateUVs(false);
}

void Sprite::UpdateUVs(bool force)
{
    if (!m_RD.uvDirty && !force)
        return;
    const Texture2D* texture = m_RD.texture.Get();
    if (texture == nullptr)
        return;
    const int width = texture->GetGLWidth(), height = texture->GetGLHeight();
    // A texture without a size yet gives no coordinates: they wait for a later call.
    if (width <= 0 || height <= 0)
        return;
    const Vector4f& t = m_RD.uvTransform;
    for (SpriteVertex& vertex : m_RD.vertices)
    {
        vertex.uv.x = (t.x * vertex.pos.x + t.y) / float(width);
        vertex.uv.y = (t.z * vertex.pos.y + t.w) / float(height);
    }
    m_RD.uvDirty = false;
}

AABB Sprite::GetBounds(const Vector2f& offset) const
{
    const float p = m_PixelsToUnits;
    const float minX = offset.x + (-m_Rect.width * 0.5f - m_Offset.x) / p;
    const float maxX = offset.x + (m_Rect.width * 0.5f - m_Offset.x) / p;
    const float minY = offset.y + (-m_Rect.height * 0.5f - m_Offset.y) / p;
    const float maxY = offset.y + (m_Rect.height * 0.5f - m_Offset.y) / p;
    return AABB(Vector3f((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0.0f),
                Vector3f((maxX - minX) * 0.5f, (maxY - minY) * 0.5f, 0.1f));
}

void Sprite::GenerateOutline(float detail, unsigned alphaTolerance, bool holeDetection, SpriteOutlinePaths& paths,
                             int extrude) const
{
    const unsigned extrusion = extrude <= -1 ? m_Extrude : unsigned(extrude);
    GenerateSpriteShape(m_RD.texture, m_PixelsToUnits, m_Rect, m_Offset, detail, alphaTolerance, holeDetection,
                        extrusion, paths);
}

void Sprite::SetRenderFence(uint32_t fence)
{
    m_RenderFence = fence;
    m_FencePending = true;
}

void Sprite::AddUser(SpriteUser& user)
{
    user.Unlink();
    user.m_Sprite = this;
    user.m_Next = m_FirstUser;
    if (m_FirstUser != nullptr)
        m_FirstUser->m_Previous = &user;
    m_FirstUser = &user;
}

size_t Sprite::GetUserCount() const
{
    size_t count = 0;
    for (const SpriteUser* user = m_FirstUser; user != nullptr; user = user->m_Next)
        ++count;
    return count;
}

void MarkAllSpriteUVsDirty()
{
    dynamic_array<Object*> sprites(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(Sprite), &sprites, true);
    for (Object* sprite : sprites)
        static_cast<Sprite*>(sprite)->MarkUVsDirty();
}
