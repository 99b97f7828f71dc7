#include "Runtime/Core/Transform/RectTransform.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Math/Matrix4x4.h"

IMPLEMENT_CLASS_WITH_CALLBACKS(RectTransform, &RectTransform::InitializeClass, nullptr, nullptr)

namespace
{
const Vector2f kDefaultAnchor(0.5f, 0.5f);
const Vector2f kDefaultSizeDelta(100.0f, 100.0f);
const Vector2f kDefaultPivot(0.5f, 0.5f);

SpriteRendererSpriteQuery gSpriteQuery = nullptr;
ReapplyDrivenPropertiesCall gReapplyDrivenPropertiesCall = nullptr;

bool IsUnset(const Rectf& rect)
{
    return rect.x == 0.0f && rect.y == 0.0f && rect.width == 0.0f && rect.height == 0.0f;
}

void HandleTransformChanged(Object* receiver, int, MessageData* data)
{
    static_cast<RectTransform*>(receiver)->OnTransformChanged(data != nullptr ? data->GetInt() : 0);
}

void SendDimensionsChange(Transform& transform)
{
    if (Orvex::GameObject* gameObject = transform.GetGameObjectPtr())
    {
        MessageData data;
        gameObject->SendMessageToComponents(kRectTransformDimensionsChange, data);
    }
}
} // namespace

void SetSpriteRendererSpriteQuery(SpriteRendererSpriteQuery query)
{
    gSpriteQuery = query;
}

void SetReapplyDrivenPropertiesCall(ReapplyDrivenPropertiesCall call)
{
    gReapplyDrivenPropertiesCall = call;
}

RectTransform* AsRectTransform(Transform* transform)
{
    return transform != nullptr && transform->IsDerivedFrom(ClassID(RectTransform))
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

bool CompareApproximately(const Vector2f& a, const Vector2f& b)
{
    for (int i = 0; i < 2; ++i)
    {
        const float tolerance = std::max(1e-6f * std::max(std::fabs(a[i]), std::fabs(b[i])), 8e-5f);
        if (!(std::fabs(a[i] - b[i]) < tolerance))
            return false;
    }
    return true;
}

RectTransform::RectTransform(MemoryLabel label)
    : Transform(label), m_AnchorMin(kDefaultAnchor), m_AnchorMax(kDefaultAnchor), m_AnchoredPosition(0.0f, 0.0f),
      m_SizeDelta(kDefaultSizeDelta), m_Pivot(kDefaultPivot)
{
    // Its own class handles "OnTransformChanged".
    SetWantsChangeMessageInternal(true);
}

RectTransform::~RectTransform() {}

void RectTransform::InitializeClass()
{
    RegisterMessageHandler(ClassID(RectTransform), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
}

void RectTransform::AfterLoad(AfterLoadMode mode)
{
    Transform::AfterLoad(mode);
    UpdateRectTransform();
    SendReapplyDrivenProperties();
}

void RectTransform::Reset()
{
    Transform::Reset();
    m_AnchorMin = kDefaultAnchor;
    m_AnchorMax = kDefaultAnchor;
    m_AnchoredPosition = Vector2f(0.0f, 0.0f);
    m_SizeDelta = kDefaultSizeDelta;
    m_Pivot = kDefaultPivot;
}

void RectTransform::ResetAfterAdd()
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    Orvex::Component* renderer = gameObject->GetComponentByExactClassID(ClassID(SpriteRenderer));
    if (renderer == nullptr)
        return;
    RectTransformSpriteInfo sprite;
    // A sprite without a positive pixels-per-unit has no size to fit.
    if (gSpriteQuery == nullptr || !gSpriteQuery(*renderer, sprite) || !(sprite.pixelsPerUnit > 0.0f))
    {
        SetSizeDelta(Vector2f(1.0f, 1.0f));
        return;
    }
    const Vector2f size = sprite.rectSize / sprite.pixelsPerUnit;
    SetSizeDelta(size);
    if (size.x != 0.0f && size.y != 0.0f)
    {
        // The pivot where the sprite's origin is.
        const Vector2f lowerLeft = sprite.boundsCenter - sprite.boundsExtents;
        SetPivot(Vector2f(-lowerLeft.x / size.x, -lowerLeft.y / size.y));
    }
}

void RectTransform::SupportedMessagesDidChange(uint32_t)
{
    SetWantsChangeMessageInternal(true);
}

void RectTransform::Deactivate(Orvex::DeactivateOperation operation)
{
    if (operation == Orvex::kWillDestroySingleComponentDeactivate)
    {
        MessageData data;
        BroadcastMessage(kRectTransformRemoved, data);
    }
    SendReapplyDrivenProperties();
}

const Rectf& RectTransform::GetRect()
{
    if (IsUnset(m_Rect))
        UpdateRectTransformSilently();
    return m_Rect;
}

void RectTransform::SetVector(Vector2f& field, const Vector2f& value)
{
    if (CompareApproximately(field, value))
        return;
    field = value;
    UpdateRectTransform();
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    SetVector(m_AnchorMin, value);
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    SetVector(m_AnchorMax, value);
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    SetVector(m_AnchoredPosition, value);
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    SetVector(m_SizeDelta, value);
}

void RectTransform::SetPivot(const Vector2f& value)
{
    SetVector(m_Pivot, value);
}

Rectf RectTransform::GetParentRect()
{
    RectTransform* parent = AsRectTransform(GetParent());
    return parent != nullptr ? parent->GetRect() : Rectf();
}

Rectf RectTransform::CalculateParentSpaceRect()
{
    const Rectf parent = GetParentRect();
    const float left = parent.x + parent.width * m_AnchorMin.x;
    const float bottom = parent.y + parent.height * m_AnchorMin.y;
    Rectf rect;
    rect.width = m_SizeDelta.x + (parent.x + parent.width * m_AnchorMax.x - left);
    rect.height = m_SizeDelta.y + (parent.y + parent.height * m_AnchorMax.y - bottom);
    rect.x = left + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    rect.y = bottom + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    return rect;
}

Vector3f RectTransform::CalculatePivotPosition(const Rectf& rect) const
{
    return Vector3f(rect.x + rect.width * m_Pivot.x, rect.y + rect.height * m_Pivot.y, GetLocalPosition().z);
}

int RectTransform::UpdateRectTransformSilently()
{
    int result = 0;
    const Rectf parentSpace = CalculateParentSpaceRect();
    const Vector3f pivot = CalculatePivotPosition(parentSpace);
    const Vector3f& position = GetLocalPosition();
    if (pivot.x != position.x || pivot.y != position.y || pivot.z != position.z)
    {
        StoreLocalPositionInternal(pivot);
        AddPendingChange(kTransformChangePosition);
        SendTransformChanged(kTransformChangePosition | kTransformChangeInternal);
        result |= kPositionChanged;
    }
    const Rectf local(parentSpace.x - pivot.x, parentSpace.y - pivot.y, parentSpace.width, parentSpace.height);
    if (local != m_Rect)
    {
        m_Rect = local;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateRectTransform()
{
    if ((UpdateRectTransformSilently() & kRectChanged) == 0)
        return;
    UpdateChildRectTransforms(*this);
    SendDimensionsChange(*this);
}

void RectTransform::UpdateChildRectTransforms(Transform& transform)
{
    // Plain transforms stop the walk: their subtrees keep their rectangles.
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        RectTransform* child = AsRectTransform(transform.GetChildPtr(i));
        if (child == nullptr)
            continue;
        if ((child->UpdateRectTransformSilently() & kRectChanged) == 0)
            continue;
        UpdateChildRectTransforms(*child);
        SendDimensionsChange(*child);
    }
}

void RectTransform::OnTransformChanged(int mask)
{
    if ((mask & kTransformChangeParent) != 0)
    {
        UpdateRectTransform();
        return;
    }
    // Only Position, without Internal or ParentLike: moved from outside the rectangle system.
    constexpr int kOwnChangeBits = kTransformChangePosition | kTransformChangeInternal | kTransformChangeParentLike;
    if ((mask & kOwnChangeBits) != kTransformChangePosition)
        return;
    const Rectf parentSpace = CalculateParentSpaceRect();
    const Vector3f& position = GetLocalPosition();
    const Vector2f pivot(parentSpace.x + parentSpace.width * m_Pivot.x, parentSpace.y + parentSpace.height * m_Pivot.y);
    SetAnchoredPosition(m_AnchoredPosition + (Vector2f(position.x, position.y) - pivot));
}

void RectTransform::GetWorldState(Vector3f& worldPosition, Rectf& rect)
{
    rect = GetRect();
    worldPosition = GetPosition();
}

void RectTransform::RestoreWorldState(const Vector3f& worldPosition, const Rectf& rect)
{
    UpdateRectTransformSilently();
    m_SizeDelta += Vector2f(rect.width - m_Rect.width, rect.height - m_Rect.height);
    UpdateRectTransformSilently();

    const Vector3f delta = worldPosition - GetPosition();
    const Transform* space = GetParent() != nullptr ? GetParent() : this;
    const Vector3f localDelta = space->GetWorldToLocalMatrix().MultiplyVector3(delta);
    m_AnchoredPosition += Vector2f(localDelta.x, localDelta.y);
    UpdateRectTransform();
}

void RectTransform::SendReapplyDrivenProperties()
{
    if (!IsManagerPresent(kMonoManager) || gReapplyDrivenPropertiesCall == nullptr)
        return;
    gReapplyDrivenPropertiesCall(*this);
}
