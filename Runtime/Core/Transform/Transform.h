#pragma once
// Local rotation, position and scale relative to a parent transform, the parent and the
// ordered children. Every change is pushed at once down the subtree.
#include <cstdint>
#include "Runtime/Core/Allocator/TempString.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/TransformType.h"
#include "Runtime/Core/Math/Vector3.h"

struct MessageIdentifier;
struct MessageData;

enum TransformChangeMask : uint8_t
{
    kTransformChangePosition = 0x01,
    kTransformChangeRotation = 0x02,
    kTransformChangeScale = 0x08,
    kTransformChangeAnimated = 0x10,
    kTransformChangeParent = 0x20,
    kTransformChangeInternal = 0x40,
    kTransformChangeParentLike = 0x80,
    kTransformChangeTRS = kTransformChangePosition | kTransformChangeRotation | kTransformChangeScale,
};

namespace transformdetail
{
// Meta flags of the stored local rotation, position and scale (0x200000 marks the node).
constexpr uint32_t kLocalTRSMetaFlags = 0x800 | 0x200000;
constexpr uint32_t kChildrenMetaFlags = 0x10041;
constexpr uint32_t kFatherMetaFlags = 0x10001;
} // namespace transformdetail

class Transform : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(Transform, Orvex::Component)
public:
    enum SetParentOption
    {
        kWorldPositionStays = 1 << 0,
        kDisableTransformMessage = 1 << 3,
    };

    explicit Transform(MemoryLabel label);
    ~Transform() override;

    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetMessageMask() override;
    void SupportedMessagesDidChange(uint32_t newMask) override;

    // The Component part, rotation, position and scale, then (except for in-memory copies)
    // the children and the parent as references.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    // Normalised first; the identity when the length is below 1e-5.
    void SetLocalRotationSafe(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    // Degrees.
    Vector3f GetLocalEulerAngles() const;

    // World values, walking up the parents (positions are never cached).
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    // World rotation removed from the world rotation-and-scale matrix.
    Matrix3x3f GetWorldScaleMatrix() const;
    // Exact only without skew.
    Vector3f GetLossyScale() const;

    // The cached full matrix; the answer is the combined scale kind of the chain. Fills the
    // caches of the uncached part of the chain, so readers on other threads must not call it
    // while a cache may be invalid.
    TransformType GetLocalToWorldMatrix(Matrix4x4f& out) const;
    Matrix4x4f GetLocalToWorldMatrixCopy() const;
    // Recomputed on every call; no cache.
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    Matrix4x4f GetWorldScaleOnlyMatrix() const;
    // TRS of the local values (TR when the own scale kind is NoScale).
    Matrix4x4f CalculateLocalMatrix() const;

    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& worldPoint) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& worldDirection) const;

    // World setters; each sends its change when the stored local value changes.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationSafe(const Quaternionf& rotation);
    // Always sends Position and Rotation.
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    // World axis, angle in radians.
    void RotateAround(const Vector3f& worldAxis, float angle);

    // Writes for callers that send the changes themselves (animation, UI layout).
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);
    // These record the change in the pending mask unless it is below 1e-5.
    void SetLocalPositionWithoutNotification(const Vector3f& position);
    void SetLocalRotationWithoutNotification(const Quaternionf& rotation);
    void SetLocalScaleWithoutNotification(const Vector3f& scale);
    // Sends the pending masks of the subtree; a sent transform covers its descendants.
    void SendPendingTransformChanged();
    // Sends this transform's pending change when that reaches nothing else: no children, no
    // change message wanted, no parent change pending. False (nothing done) otherwise; true
    // also when nothing is pending. Touches only this transform, so a job may call it.
    bool SendPendingChangeIfSilent();

    // Path lookup: "a/b/c" below this transform, ".." and "../" for the parent, a leading
    // "/" searches from the roots. activeOnly applies to the first segment only.
    Transform* Find(const char* path, bool activeOnly = false);

    Transform* GetParent() const { return m_Father; }
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const { return *m_Children[size_t(index)]; }
    Transform* GetChildPtr(int index) const { return m_Children[size_t(index)]; }
    Transform& GetRoot();
    bool IsChildOf(const Transform& other) const;
    int GetDepth() const;

    // Options are SetParentOption bits; true when the hierarchy has the requested shape.
    bool SetParent(Transform* newParent, int options = kWorldPositionStays);
    // Destruction: out of the parent's child list; the parent link itself stays.
    void RemoveFromParent(bool notify);

    bool GetHasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool changed) { m_HasChanged = changed; }
    uint8_t GetPendingChangeMask() const { return m_PendingChangeMask; }
    TransformType GetScaleKind() const { return static_cast<TransformType>(m_InternalTransformType); }
    bool HasCachedMatrix() const { return m_HasCachedTransformMatrix; }
    bool WantsChangeMessage() const { return m_WantsChangeMessage; }

    void UpdateScaleKind();
    void SendTransformChanged(int mask);
    // Cache and changed flag of the whole subtree, nothing sent.
    void InvalidateCachedTransforms();
    void SendBeforeTransformParentChanged();
    // The message to this transform's game object, then to the subtree in child order.
    void BroadcastMessage(const MessageIdentifier& message, MessageData& data);

    void CopyLocalTRS(const Transform& source);
    // Takes over the other's parent link and children (its children it already has are
    // not added twice); with takeLocalTRS also its local rotation, position and scale.
    void MergeFrom(Transform& other, bool takeLocalTRS);

protected:
    // For RectTransform, which moves its own pivot and always wants the change message.
    void StoreLocalPositionInternal(const Vector3f& position) { m_LocalPosition = position; }
    void AddPendingChange(uint8_t mask) { m_PendingChangeMask |= mask; }
    void SetWantsChangeMessageInternal(bool wants) { m_WantsChangeMessage = wants; }

private:
    template <class TransferFunction> void TransferHierarchy(TransferFunction& transfer);
    void SetParentLink(Transform* newParent);
    void UpdateCachedMatrix() const;
    // Fills this transform's cache in one walk up to the first cached ancestor or the root.
    void GetLocalToWorldMatrixDeep() const;

    // A write and the change it records, and the send that follows, meet the same few
    // lines: the local values, the flags and the child list come before the cached matrix.
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    mutable uint8_t m_CachedTransformType;
    mutable bool m_HasCachedTransformMatrix;
    bool m_HasChanged;
    uint8_t m_PendingChangeMask;
    uint8_t m_InternalTransformType;
    bool m_WantsChangeMessage;
    dynamic_array<Transform*> m_Children;
    Transform* m_Father;
    // Written by readers of the matrix.
    mutable Matrix4x4f m_CachedTransformMatrix;
};

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", transformdetail::kLocalTRSMetaFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", transformdetail::kLocalTRSMetaFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", transformdetail::kLocalTRSMetaFlags);
    if (transfer.IsReading())
        UpdateScaleKind();
    // A copy takes over the local pose, never the hierarchy.
    if (!transfer.IsCloningObject())
        TransferHierarchy(transfer);
}

template <class TransferFunction> void Transform::TransferHierarchy(TransferFunction& transfer)
{
    dynamic_array<PPtr<Transform>> children(kMemTempAlloc);
    PPtr<Transform> father(m_Father);
    children.reserve(m_Children.size());
    for (Transform* child : m_Children)
        children.push_back(PPtr<Transform>(child));
    transfer.Transfer(children, "m_Children", transformdetail::kChildrenMetaFlags);
    transfer.Transfer(father, "m_Father", transformdetail::kFatherMetaFlags);
    if (!transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
        return;
    // Entries that do not resolve stay null; CheckConsistency drops and reports them.
    if (!m_Children.resize_uninitialized(children.size()))
        return;
    for (size_t i = 0; i < children.size(); ++i)
        m_Children[i] = ResolvePPtrAs<Transform>(children[i].GetInstanceID(), transfer.GetFlags());
    m_Father = ResolvePPtrAs<Transform>(father.GetInstanceID(), transfer.GetFlags());
}

// The parity-corrected kind of the chain: parent chain's kind OR the local kind.
TransformType CombineTransformType(int type, const Transform& transform);

// "/name/b": roots only; "name/b": any game object of the active lists; the rest of the path
// is searched with Transform::Find (active only). The first answer wins.
Transform* FindGameObjectByPath(const char* path);
// Names from just below root down to transform, joined by "/"; empty when transform is root.
TempString CalculateTransformPath(const Transform& transform, const Transform* root);
