// The stored form of the camera: 18 fields after the behaviour's, version 2.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Serialize/BitFieldTransfer.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Graphics/SpriteTransfer.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Camera, &Camera::InitializeClass, nullptr, &Camera::CleanupClass)

namespace
{
// Fields the inspector shows in a simpler form.
constexpr uint32_t kSimplifiedFieldFlag = 0x800;
// The type-tree builder's mark on vector nodes.
constexpr uint32_t kVectorNodeFlag = 0x200000;
constexpr uint32_t kReferenceFieldFlag = 0x1;
} // namespace

template <class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kStoredVersion);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kSimplifiedFieldFlag);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kSimplifiedFieldFlag | kVectorNodeFlag);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kSimplifiedFieldFlag);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    BitField cullingMask(m_CullingMask);
    transfer.Transfer(cullingMask, "m_CullingMask");
    m_CullingMask = cullingMask.m_Bits;
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture", kReferenceFieldFlag);
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
    transfer.Transfer(m_StereoMirrorMode, "m_StereoMirrorMode");
}
