// Stored cameras through the read passes, then the operations that use what was read. The
// first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant over the class's
// own tree, layout-tolerant swapped); the rest is the camera's stored data.
// Invariants: after the consistency check the rendering path is -1..3 and the far plane lies
// beyond the near plane (for finite planes); the matrices, rects and conversions run on any
// values read, and a camera that passes the viewport test yields finite frustum planes or says
// the frustum is unusable.
#include <cmath>
#include <cstdint>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
struct Setup
{
    GfxDeviceNull device;
    TypeTree tree;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        CreateCameraManager();
        GetCameraManager().SetWindowRect(Rectf(0, 0, 64, 48));
        Object* camera = Object::Produce(ClassID(Camera), 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        camera->VirtualRedirectTransfer(builder);
        DestroySingleObject(camera);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    Camera* camera =
        static_cast<Camera*>(Object::Produce(ClassID(Camera), 0, kMemBaseObject, ObjectCreationMode::Default));
    camera->Reset();
    ReadStoredObjectForFuzz(*camera, data, size, setup->tree);
    camera->CheckConsistency();
    FuzzCheck(camera->GetRenderingPath() >= -1 && camera->GetRenderingPath() <= 3, "rendering path in range");
    if (std::isfinite(camera->GetNear()) && std::isfinite(camera->GetFar()) && std::fabs(camera->GetNear()) < 1e30f)
        FuzzCheck(camera->GetFar() >= camera->GetNear(), "far beyond near");
    camera->ResetAspect();
    const Rectf rect = camera->GetScreenViewportRect();
    FuzzCheck(!(rect.width < 0.0f) && !(rect.height < 0.0f), "no negative pixel size");
    const int path = CalculateRenderingPath(*camera);
    FuzzCheck(path >= 0 && path <= 3, "resolved path in range");
    camera->WorldToScreenPoint(Vector3f(1.0f, 2.0f, 3.0f));
    camera->ScreenPointToRay(Vector3f(10.0f, 10.0f, 0.0f));
    camera->ViewportToCameraPoint(Vector3f(0.5f, 0.5f, 1.0f));
    if (IsValidToRender(*camera))
    {
        Plane planes[6];
        float base = 0.0f;
        if (camera->CalculateFrustumPlanes(planes, camera->GetWorldToClipMatrix(), camera->GetFar(), base, false))
        {
            for (const Plane& plane : planes)
                FuzzCheck(!std::isnan(plane.normal.x) && !std::isnan(plane.normal.y) && !std::isnan(plane.normal.z),
                          "usable planes have a direction");
        }
    }
    DestroySingleObject(camera);
    return 0;
}
