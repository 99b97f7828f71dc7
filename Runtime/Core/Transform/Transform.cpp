#include "Runtime/Core/Transform/Transform.h"
#include <cmath>
#include <cstring>
#include <string_view>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Transform/RectTransform.h"

IMPLEMENT_CLASS(Transform)

namespace
{
constexpr float kScaleKindEpsilon = 1e-4f;
constexpr float kRotationEpsilon = 1e-5f;
constexpr float kInverseScaleEpsilon = 1e-5f;
constexpr float kPendingChangeEpsilon = 1e-5f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kMatrixStackSize = 31;
constexpr int kMaxFindDepth = 2000;

// Nesting of path lookups, which can recurse through "/" and "../" segments.
int gFindDepth = 0;
struct FindDepthGuard
{
    FindDepthGuard() { ++gFindDepth; }
    ~FindDepthGuard() { --gFindDepth; }
    FindDepthGuard(const FindDepthGuard&) = delete;
    FindDepthGuard& operator=(const FindDepthGuard&) = delete;
};

Transform* FindInChildren(Transform& transform, std::string_view path, bool activeOnly);
Transform* FindByPathFromActiveLists(std::string_view path);

Quaternionf NormalizeSafe(const Quaternionf& q)
{
    const float length = Magnitude(q);
    if (length < kRotationEpsilon)
        return Quaternionf::identity();
    return q * (1.0f / length);
}

bool IsNonFinite(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) == 0x7F800000u;
}

float InverseScale(float s)
{
    return std::fabs(s) > kInverseScaleEpsilon ? 1.0f / s : 0.0f;
}

Matrix3x3f RotationAndScale(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    Matrix3x3f s;
    s.SetScale(scale);
    return r * s;
}

Vector3f InverseScale(const Vector3f& s)
{
    return Vector3f(InverseScale(s.x), InverseScale(s.y), InverseScale(s.z));
}

// Only main-thread objects; a transform without a game object has no name to match.
bool ChildNameEquals(const Transform& child, std::string_view name)
{
    return child.GetGameObjectPtr() != nullptr && std::string_view(child.GetGameObjectPtr()->GetName()) == name;
}

Transform* FindInChildren(Transform& transform, std::string_view path, bool activeOnly)
{
    FindDepthGuard guard;
    if (gFindDepth > kMaxFindDepth)
        return nullptr;
    if (path.empty())
        return &transform;
    if (path.front() == '/')
        return FindByPathFromActiveLists(path);
    if (path == "..")
        return transform.GetParent();
    if (path.substr(0, 3) == "../")
    {
        Transform* parent = transform.GetParent();
        return parent != nullptr ? FindInChildren(*parent, path.substr(3), false) : nullptr;
    }

    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform* child = transform.GetChildPtr(i);
        if (child == nullptr || !ChildNameEquals(*child, segment))
            continue;
        if (activeOnly && !child->GetGameObjectPtr()->IsActiveInHierarchy())
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A later child of the same name is tried when this one has no match deeper down.
        if (Transform* found = FindInChildren(*child, path.substr(slash + 1), false))
            return found;
    }
    return nullptr;
}

Transform* FindByPathFromActiveLists(std::string_view path)
{
    bool rootsOnly = false;
    if (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
        rootsOnly = true;
    }
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    for (int list = Orvex::GameObject::kTaggedActiveList; list <= Orvex::GameObject::kUntaggedActiveList; ++list)
    {
        Orvex::ActiveGameObjectNode* head = Orvex::GetActiveGameObjectList(list);
        if (head == nullptr)
            continue;
        for (Orvex::ActiveGameObjectNode* node = head->next; node != nullptr && node != head; node = node->next)
        {
            Orvex::GameObject* gameObject = node->owner;
            if (gameObject == nullptr || std::string_view(gameObject->GetName()) != segment)
                continue;
            Transform* transform = gameObject->GetTransformPtr();
            if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
                continue;
            if (slash == std::string_view::npos)
                return transform;
            if (Transform* found = FindInChildren(*transform, path.substr(slash + 1), true))
                return found;
        }
    }
    return nullptr;
}
} // namespace

Transform::Transform(MemoryLabel label)
    : Component(label), m_CachedTransformType(0), m_HasCachedTransformMatrix(false), m_HasChanged(true),
      m_PendingChangeMask(kTransformChangeTRS), m_InternalTransformType(NoScale), m_WantsChangeMessage(false),
      m_Children(label), m_Father(nullptr)
{
}

Transform::~Transform() {}

void Transform::AfterLoad(AfterLoadMode mode)
{
    Component::AfterLoad(mode);
    if (mode != AfterLoadMode::Default)
        return;
    InvalidateCachedTransforms();
    UpdateScaleKind();
    SendTransformChanged(kTransformChangeTRS | kTransformChangeInternal);
}

void Transform::Reset()
{
    Component::Reset();
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateScaleKind();
    m_HasCachedTransformMatrix = false;
    m_HasChanged = true;
    if (GetGameObjectPtr() != nullptr)
        SendTransformChanged(kTransformChangeTRS);
}

uint32_t Transform::GetMessageMask()
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kTransformChanged) ? 8u : 0u;
}

void Transform::SupportedMessagesDidChange(uint32_t newMask)
{
    m_WantsChangeMessage = (newMask & 8u) != 0;
}

void Transform::CheckConsistency()
{
    Component::CheckConsistency();

    float* values[] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                       &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x,
                       &m_LocalScale.y,    &m_LocalScale.z};
    for (float* value : values)
    {
        if (IsNonFinite(*value))
            *value = 0.0f;
    }
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    if (m_Father != nullptr)
    {
        bool listed = false;
        for (Transform* child : m_Father->m_Children)
            listed = listed || child == this;
        if (!listed)
            m_Father->m_Children.push_back(this);
    }

    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", this);
            continue;
        }
        if (child->m_Father != this)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child has another parent", child);
            continue;
        }
        bool removedDuplicate = false;
        for (size_t j = i + 1; j < m_Children.size();)
        {
            if (m_Children[j] == child)
            {
                m_Children.erase(m_Children.begin() + j);
                removedDuplicate = true;
            }
            else
            {
                ++j;
            }
        }
        if (removedDuplicate)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child);
        ++i;
    }
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    if (position == m_LocalPosition)
        return;
    m_LocalPosition = position;
    SendTransformChanged(kTransformChangePosition);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (rotation == m_LocalRotation)
        return;
    m_LocalRotation = rotation;
    SendTransformChanged(kTransformChangeRotation);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeSafe(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (scale == m_LocalScale)
        return;
    m_LocalScale = scale;
    UpdateScaleKind();
    SendTransformChanged(kTransformChangeTRS);
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kRadiansToDegrees;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetLocalPosition(m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetLocalRotation(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation);
}

void Transform::SetRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(
        NormalizeSafe(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation));
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationWithoutNotification(position, rotation);
    SendTransformChanged(kTransformChangePosition | kTransformChangeRotation);
}

void Transform::RotateAround(const Vector3f& worldAxis, float angle)
{
    Vector3f axis = InverseTransformDirection(worldAxis);
    const float lengthSquared = SqrMagnitude(axis);
    if (lengthSquared <= kRotationEpsilon)
        return;
    const float half = angle * 0.5f;
    axis = axis / std::sqrt(lengthSquared);
    const float s = std::sin(half);
    const Quaternionf r(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    m_LocalRotation = Normalize(m_LocalRotation * r);
    SendTransformChanged(kTransformChangeRotation);
}

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    m_LocalPosition = m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position;
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    m_LocalRotation = m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation;
}

void Transform::SetLocalPositionWithoutNotification(const Vector3f& position)
{
    if (SqrMagnitude(position - m_LocalPosition) > kPendingChangeEpsilon * kPendingChangeEpsilon)
        m_PendingChangeMask |= kTransformChangePosition;
    m_LocalPosition = position;
}

void Transform::SetLocalRotationWithoutNotification(const Quaternionf& rotation)
{
    // q and -q are the same rotation: a change needs both distances to be large.
    const Quaternionf difference = rotation - m_LocalRotation;
    const Quaternionf sum = rotation + m_LocalRotation;
    const float threshold = kPendingChangeEpsilon * kPendingChangeEpsilon;
    if (Dot(difference, difference) > threshold && Dot(sum, sum) > threshold)
        m_PendingChangeMask |= kTransformChangeRotation;
    m_LocalRotation = rotation;
}

void Transform::SetLocalScaleWithoutNotification(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) > kPendingChangeEpsilon * kPendingChangeEpsilon)
        m_PendingChangeMask |= kTransformChangeScale;
    m_LocalScale = scale;
    UpdateScaleKind();
}

void Transform::SendPendingTransformChanged()
{
    if (m_PendingChangeMask != 0)
    {
        SendTransformChanged(0);
        return;
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->SendPendingTransformChanged();
}

Vector3f Transform::GetPosition() const
{
    Vector3f p = m_LocalPosition;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
        p = a->m_LocalPosition + RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p));
    return p;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
        q = a->m_LocalRotation * q;
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
    {
        p = a->m_LocalPosition + RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p));
        q = a->m_LocalRotation * q;
    }
    position = p;
    rotation = q;
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f m = RotationAndScale(m_LocalRotation, m_LocalScale);
    if (m_Father != nullptr)
        m = m_Father->GetWorldRotationAndScale() * m;
    return m;
}

Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetLossyScale() const
{
    const Matrix3x3f m = GetWorldScaleMatrix();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Matrix4x4f Transform::CalculateLocalMatrix() const
{
    Matrix4x4f local;
    if (m_InternalTransformType == NoScale)
        local.SetTR(m_LocalPosition, m_LocalRotation);
    else
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return local;
}

TransformType Transform::GetLocalToWorldMatrix(Matrix4x4f& out) const
{
    if (!m_HasCachedTransformMatrix)
        UpdateCachedMatrix();
    CopyMatrix4x4(&m_CachedTransformMatrix, &out);
    return static_cast<TransformType>(m_CachedTransformType);
}

Matrix4x4f Transform::GetLocalToWorldMatrixCopy() const
{
    Matrix4x4f m;
    GetLocalToWorldMatrix(m);
    return m;
}

void Transform::UpdateCachedMatrix() const
{
    // The uncached part of the chain, this transform first; no allocation.
    const Transform* stack[kMatrixStackSize];
    int count = 0;
    const Transform* above = this;
    while (above != nullptr && !above->m_HasCachedTransformMatrix && count < kMatrixStackSize)
    {
        stack[count++] = above;
        above = above->m_Father;
    }
    if (above != nullptr && !above->m_HasCachedTransformMatrix)
        above->GetLocalToWorldMatrixDeep();

    const Matrix4x4f* parentMatrix = above != nullptr ? &above->m_CachedTransformMatrix : nullptr;
    int parentType = above != nullptr ? above->m_CachedTransformType : 0;
    for (int i = count - 1; i >= 0; --i)
    {
        const Transform& t = *stack[i];
        const Matrix4x4f local = t.CalculateLocalMatrix();
        int type = t.m_InternalTransformType;
        if (parentMatrix != nullptr)
        {
            MultiplyMatrices4x4(parentMatrix, &local, &t.m_CachedTransformMatrix);
            type |= parentType;
        }
        else
        {
            CopyMatrix4x4(&local, &t.m_CachedTransformMatrix);
        }
        type = CombineTransformType(type, t);
        t.m_CachedTransformType = static_cast<uint8_t>(type);
        t.m_HasCachedTransformMatrix = true;
        parentMatrix = &t.m_CachedTransformMatrix;
        parentType = type;
    }
}

void Transform::GetLocalToWorldMatrixDeep() const
{
    Matrix4x4f m = CalculateLocalMatrix();
    int type = m_InternalTransformType;
    const Transform* a = m_Father;
    for (; a != nullptr && !a->m_HasCachedTransformMatrix; a = a->m_Father)
    {
        const Matrix4x4f local = a->CalculateLocalMatrix();
        MultiplyMatrices4x4(&local, &m, &m);
        type |= a->m_InternalTransformType;
    }
    if (a != nullptr)
    {
        MultiplyMatrices4x4(&a->m_CachedTransformMatrix, &m, &m);
        type |= a->m_CachedTransformType;
    }
    type = CombineTransformType(type, *this);
    CopyMatrix4x4(&m, &m_CachedTransformMatrix);
    m_CachedTransformType = static_cast<uint8_t>(type);
    m_HasCachedTransformMatrix = true;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_InternalTransformType != NoScale)
    {
        Matrix4x4f scale;
        scale.SetScale(InverseScale(m_LocalScale));
        MultiplyMatrices4x4(&scale, &m, &m);
    }
    if (m_Father != nullptr)
    {
        const Matrix4x4f parent = m_Father->GetWorldToLocalMatrix();
        MultiplyMatrices4x4(&m, &parent, &m);
    }
    return m;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTRInverse(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldScaleOnlyMatrix() const
{
    Matrix4x4f localToWorld;
    const TransformType type = GetLocalToWorldMatrix(localToWorld);
    Matrix4x4f m;
    if ((type & (UniformScale | NonUniformScale)) == 0)
        return m.SetIdentity();
    const Matrix4x4f worldToLocalNoScale = GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&worldToLocalNoScale, &localToWorld, &m);
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    return m;
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
    return p;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& worldDirection) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), worldDirection);
}

Vector3f Transform::InverseTransformPoint(const Vector3f& worldPoint) const
{
    Vector3f p = m_Father != nullptr ? m_Father->InverseTransformPoint(worldPoint) : worldPoint;
    p = RotateVectorByQuat(Conjugate(m_LocalRotation), p - m_LocalPosition);
    if (m_InternalTransformType != NoScale)
        p = Vector3f(p.x * InverseScale(m_LocalScale.x), p.y * InverseScale(m_LocalScale.y),
                     p.z * InverseScale(m_LocalScale.z));
    return p;
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation)
{
    if (m_Father != nullptr)
    {
        m_LocalPosition = m_Father->InverseTransformPoint(position);
        m_LocalRotation = NormalizeSafe(Conjugate(m_Father->GetRotation()) * rotation);
    }
    else
    {
        m_LocalPosition = position;
        m_LocalRotation = NormalizeSafe(rotation);
    }
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f m = inverse * worldRotationAndScale;
    m_LocalScale = Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
    UpdateScaleKind();
}

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (root->m_Father != nullptr)
        root = root->m_Father;
    return *root;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
    {
        if (t == &other)
            return true;
    }
    return false;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* t = m_Father; t != nullptr; t = t->m_Father)
        ++depth;
    return depth;
}

Transform* Transform::Find(const char* path, bool activeOnly)
{
    return FindInChildren(*this, path != nullptr ? path : "", activeOnly);
}

Transform* FindGameObjectByPath(const char* path)
{
    FindDepthGuard guard;
    if (gFindDepth > kMaxFindDepth)
        return nullptr;
    return FindByPathFromActiveLists(path != nullptr ? path : "");
}

TempString CalculateTransformPath(const Transform& transform, const Transform* root)
{
    TempString path;
    for (const Transform* t = &transform; t != nullptr && t != root; t = t->GetParent())
    {
        TempString name(t->GetName());
        if (!path.empty())
            name += '/';
        path.insert(0, name);
    }
    return path;
}

void Transform::UpdateScaleKind()
{
    const Vector3f& s = m_LocalScale;
    if (std::fabs(s.x - s.y) > kScaleKindEpsilon || std::fabs(s.y - s.z) > kScaleKindEpsilon)
    {
        m_InternalTransformType = NonUniformScale;
        if (s.x * s.y * s.z < 0.0f)
            m_InternalTransformType |= OddNegativeScale;
    }
    else if (std::fabs(s.x - 1.0f) <= kScaleKindEpsilon)
    {
        m_InternalTransformType = NoScale;
    }
    else
    {
        m_InternalTransformType = s.x >= 0.0f ? UniformScale : (NonUniformScale | OddNegativeScale);
    }
}

TransformType CombineTransformType(int type, const Transform& transform)
{
    int result = type;
    if (result & OddNegativeScale)
    {
        bool odd = false;
        for (const Transform* t = &transform; t != nullptr; t = t->GetParent())
            odd = odd != ((t->GetScaleKind() & OddNegativeScale) != 0);
        result = odd ? (result | OddNegativeScale) : (result & ~OddNegativeScale);
    }
    if (result & NonUniformScale)
        result &= ~UniformScale;
    return static_cast<TransformType>(result);
}

void Transform::SendTransformChanged(int mask)
{
    mask |= m_PendingChangeMask;
    m_PendingChangeMask = 0;
    m_HasCachedTransformMatrix = false;
    m_HasChanged = true;

    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (m_WantsChangeMessage && gameObject != nullptr)
    {
        MessageData data;
        data.SetInt(mask);
        gameObject->SendMessageToComponents(kTransformChanged, data);
    }
    if ((mask & (kTransformChangeParent | kTransformChangeParentLike)) != 0 && gameObject != nullptr)
    {
        gameObject->ReevaluateActivation();
        MessageData data;
        gameObject->SendMessageToComponents(kTransformParentChanged, data);
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->SendTransformChanged(mask | kTransformChangePosition);
}

void Transform::InvalidateCachedTransforms()
{
    m_HasCachedTransformMatrix = false;
    m_HasChanged = true;
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->InvalidateCachedTransforms();
}

void Transform::SendBeforeTransformParentChanged()
{
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
    {
        MessageData data;
        gameObject->SendMessageToComponents(kBeforeTransformParentChanged, data);
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->SendBeforeTransformParentChanged();
}

void Transform::BroadcastMessage(const MessageIdentifier& message, MessageData& data)
{
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageToComponents(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->BroadcastMessage(message, data);
}

void Transform::SetParentLink(Transform* newParent)
{
    if (m_Father != nullptr)
    {
        dynamic_array<Transform*>& siblings = m_Father->m_Children;
        for (size_t i = 0; i < siblings.size(); ++i)
        {
            if (siblings[i] == this)
            {
                siblings.erase(siblings.begin() + i);
                break;
            }
        }
    }
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    m_Father = newParent;
}

bool Transform::SetParent(Transform* newParent, int options)
{
    if (newParent == m_Father)
        return true;

    Orvex::GameObject* gameObject = GetGameObjectPtr();
    Orvex::GameObject* newParentObject = newParent != nullptr ? newParent->GetGameObjectPtr() : nullptr;
    Orvex::GameObject* oldParentObject = m_Father != nullptr ? m_Father->GetGameObjectPtr() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newParentObject != nullptr && newParentObject->IsDestroying()))
        return false;
    if ((oldParentObject != nullptr && oldParentObject->IsActivating()) ||
        (newParentObject != nullptr && newParentObject->IsActivating()))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.", this);
        return false;
    }
    for (const Transform* t = newParent; t != nullptr; t = t->m_Father)
    {
        if (t == this)
            return false;
    }

    const bool notify = (options & kDisableTransformMessage) == 0;
    const bool keepWorldPose = (options & kWorldPositionStays) != 0;
    if (notify)
        SendBeforeTransformParentChanged();

    Vector3f worldPosition;
    Quaternionf worldRotation;
    Matrix3x3f worldRotationAndScale;
    if (keepWorldPose)
    {
        worldPosition = GetPosition();
        worldRotation = GetRotation();
        worldRotationAndScale = GetWorldRotationAndScale();
    }

    RectTransform* rectTransform = AsRectTransform(this);
    Vector3f rectWorldPosition;
    Rectf rect;
    if (rectTransform != nullptr)
        rectTransform->GetWorldState(rectWorldPosition, rect);

    Transform* formerParent = m_Father;
    SetParentLink(newParent);

    if (notify)
    {
        if (keepWorldPose)
        {
            SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
            SetWorldRotationAndScale(worldRotationAndScale);
            if (rectTransform != nullptr)
                rectTransform->RestoreWorldState(rectWorldPosition, rect);
            SendTransformChanged(kTransformChangeParent);
        }
        else
        {
            SendTransformChanged(kTransformChangeTRS | kTransformChangeParent);
        }
        MessageData data;
        if (formerParent != nullptr && formerParent->GetGameObjectPtr() != nullptr)
            formerParent->GetGameObjectPtr()->SendMessageToComponents(kTransformChildrenChanged, data);
        if (newParent != nullptr && newParent->GetGameObjectPtr() != nullptr)
            newParent->GetGameObjectPtr()->SendMessageToComponents(kTransformChildrenChanged, data);
    }
    InvalidateCachedTransforms();
    return true;
}

void Transform::RemoveFromParent(bool notify)
{
    if (m_Father == nullptr)
        return;
    const bool send = notify && GetGameObjectPtr() != nullptr;
    if (send)
        SendBeforeTransformParentChanged();
    dynamic_array<Transform*>& siblings = m_Father->m_Children;
    if (!siblings.empty() && siblings.back() == this)
    {
        siblings.pop_back();
    }
    else
    {
        for (size_t i = 0; i < siblings.size(); ++i)
        {
            if (siblings[i] == this)
            {
                siblings.erase(siblings.begin() + i);
                break;
            }
        }
    }
    if (send)
    {
        SendTransformChanged(kTransformChangeParent);
        if (Orvex::GameObject* parentObject = m_Father->GetGameObjectPtr())
        {
            MessageData data;
            parentObject->SendMessageToComponents(kTransformChildrenChanged, data);
        }
    }
}

void Transform::CopyLocalTRS(const Transform& source)
{
    m_LocalRotation = source.m_LocalRotation;
    m_LocalPosition = source.m_LocalPosition;
    m_LocalScale = source.m_LocalScale;
    m_InternalTransformType = source.m_InternalTransformType;
}

void Transform::MergeFrom(Transform& other, bool takeLocalTRS)
{
    if (&other == this)
        return;
    Transform* otherParent = other.m_Father;
    other.SetParentLink(nullptr);
    if (otherParent != nullptr && otherParent != this && m_Father == nullptr)
        SetParentLink(otherParent);
    for (size_t i = 0; i < other.m_Children.size(); ++i)
    {
        Transform* child = other.m_Children[i];
        if (child == nullptr || child == this)
            continue;
        bool present = false;
        for (Transform* mine : m_Children)
            present = present || mine == child;
        if (!present)
            m_Children.push_back(child);
        child->m_Father = this;
    }
    other.m_Children.clear();
    if (takeLocalTRS)
    {
        CopyLocalTRS(other);
        SendTransformChanged(kTransformChangeTRS);
    }
    InvalidateCachedTransforms();
}
