// The camera's cached matrices: rebuilt from the parameters only when dirty and implicit.
#include <cmath>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"

namespace
{
bool HasObliqueNearPlane(const Matrix4x4f& m)
{
    return m[2] != 0.0f || m[6] != 0.0f;
}

float Length3(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

void Camera::TransformChanged()
{
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_DirtyWorldToCameraMatrix && m_ImplicitWorldToCamera)
    {
        Orvex::GameObject* object = GetGameObjectPtr();
        Transform* transform = object != nullptr ? object->GetTransformPtr() : nullptr;
        m_WorldToCameraMatrix.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        if (transform != nullptr)
        {
            const Matrix4x4f worldToLocal = transform->GetWorldToLocalMatrixNoScale();
            m_WorldToCameraMatrix.MultiplyInPlace(worldToLocal);
        }
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_DirtyProjectionMatrix && m_ImplicitProjection)
    {
        GetImplicitProjectionMatrix(m_NearClip, m_FarClip, m_ProjectionMatrix);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_DirtyWorldToClipMatrix)
    {
        MultiplyMatrices4x4(&GetProjectionMatrix(), &GetWorldToCameraMatrix(), &m_WorldToClipMatrix);
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f out;
    InvertMatrix4x4Full(GetWorldToCameraMatrix().GetPtr(), out.GetPtr());
    return out;
}

void Camera::GetImplicitProjectionMatrix(float nearPlane, float farPlane, Matrix4x4f& out) const
{
    if (m_Orthographic)
    {
        const float halfWidth = m_OrthographicSize * m_Aspect;
        out.SetOrtho(-halfWidth, halfWidth, -m_OrthographicSize, m_OrthographicSize, nearPlane, farPlane);
    }
    else
    {
        out.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
    }
}

void Camera::GetSkyboxProjectionMatrix(float nearPlane, Matrix4x4f& out) const
{
    if (m_ImplicitNonObliqueProjection)
    {
        if (m_DirtyNonObliqueProjection)
        {
            GetImplicitProjectionMatrix(m_NearClip, m_FarClip, m_NonObliqueProjection);
            m_DirtyNonObliqueProjection = false;
        }
        GetImplicitProjectionMatrix(nearPlane, m_FarClip, out);
        return;
    }
    const Matrix4x4f& p = m_NonObliqueProjection;
    const float n = m_NearClip;
    const float k = n != 0.0f ? nearPlane / n : 1.0f;
    const float width = 2.0f * n / p[0];
    const float height = 2.0f * n / p[5];
    const float left = width * ((p[8] + 1.0f) * 0.5f - 1.0f);
    const float right = width * (p[8] + 1.0f) * 0.5f;
    const float bottom = height * ((p[9] + 1.0f) * 0.5f - 1.0f);
    const float top = height * (p[9] + 1.0f) * 0.5f;
    // SetFrustum takes the top before the bottom.
    out.SetFrustum(k * left, k * right, k * top, k * bottom, nearPlane, m_FarClip);
}

float Camera::GetProjectionNear() const
{
    if (m_ImplicitProjection)
        return m_NearClip;
    const Matrix4x4f& p = GetProjectionMatrix();
    if (p[1] != 0.0f || p[2] != 0.0f || p[4] != 0.0f || p[6] != 0.0f || p[8] != 0.0f || p[9] != 0.0f)
        return m_NearClip;
    return -(p[14] + p[15]) / Length3(p[2] + p[3], p[6] + p[7], p[10] + p[11]);
}

float Camera::GetProjectionFar() const
{
    if (m_ImplicitProjection)
        return m_FarClip;
    const Matrix4x4f& p = GetProjectionMatrix();
    if (p[1] != 0.0f || p[2] != 0.0f || p[4] != 0.0f || p[6] != 0.0f || p[8] != 0.0f || p[9] != 0.0f)
        return m_FarClip;
    return (p[15] - p[14]) / Length3(p[3] - p[2], p[7] - p[6], p[11] - p[10]);
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClipMatrix = true;
    if (!HasObliqueNearPlane(matrix))
    {
        m_NonObliqueProjection = matrix;
        m_ImplicitNonObliqueProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitNonObliqueProjection = true;
    m_DirtyProjectionMatrix = true;
    m_DirtyNonObliqueProjection = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::GetMatrixState(MatrixState& state) const
{
    state.worldToCamera = m_WorldToCameraMatrix;
    state.projection = m_ProjectionMatrix;
    state.nonObliqueProjection = m_NonObliqueProjection;
    state.implicitWorldToCamera = m_ImplicitWorldToCamera;
    state.implicitProjection = m_ImplicitProjection;
    state.implicitNonObliqueProjection = m_ImplicitNonObliqueProjection;
}

void Camera::SetMatrixState(const MatrixState& state)
{
    m_WorldToCameraMatrix = state.worldToCamera;
    m_ProjectionMatrix = state.projection;
    m_NonObliqueProjection = state.nonObliqueProjection;
    m_ImplicitWorldToCamera = state.implicitWorldToCamera;
    m_ImplicitProjection = state.implicitProjection;
    m_ImplicitNonObliqueProjection = state.implicitNonObliqueProjection;
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = m_DirtyNonObliqueProjection =
        true;
}
