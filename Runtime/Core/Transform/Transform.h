#pragma once
// Local rotation, position and scale relative to a parent transform, the parent and the
// ordered children. Every change is pushed at once down the subtree.
#include <cstdint>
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

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetMessageMask() override;
    void SupportedMessagesDidChange(uint32_t newMask) override;

    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    // Normalised first; the identity when the length is below 1e-5.
    void SetLocalRotationSafe(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);

    // World values, walking up the parents.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Vector3f InverseTransformPoint(const Vector3f& worldPoint) const;
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);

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

private:
    void SetParentLink(Transform* newParent);

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedTransformMatrix;
    uint8_t m_CachedTransformType;
    bool m_HasCachedTransformMatrix;
    bool m_HasChanged;
    uint8_t m_PendingChangeMask;
    uint8_t m_InternalTransformType;
    bool m_WantsChangeMessage;
    dynamic_array<Transform*> m_Children;
    Transform* m_Father;
};

// The parity-corrected kind of the chain: parent chain's kind OR the local kind.
TransformType CombineTransformType(int type, const Transform& transform);
