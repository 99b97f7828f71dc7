#pragma once
// A camera's per-render context: what the loops read of the camera (matrices, rect, position,
// sort mode), the culling results being drawn, the opaque and transparent queues, the image
// filters and the built-in temporary render textures. Created by the camera's constructor,
// deleted with the camera's owned data.
#include <cstdint>
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"

class Camera;
struct CameraCullingResults;
class ImageFilters;
class RenderTexture;
struct ShadowCullingData;
struct ShadowMapCache;

enum
{
    kBuiltinRenderTextureCount = 15,
    kBuiltinRenderTextureCurrentActive = 1, // answers the active render texture, not the table
    kBuiltinRenderTextureCameraTarget = 2,
};

class CameraRenderLoop
{
public:
    Camera* camera = nullptr;
    CameraCullingResults* cullResults = nullptr;
    ShadowCullingData* shadowCullData = nullptr;
    ShadowMapCache* shadowMapCache = nullptr;
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    Rectf cameraRect;
    Vector3f cameraPosition = Vector3f(0.0f, 0.0f, 0.0f);
    bool orthographicSort = false;
    uint8_t renderFlags = 0;
    bool hasReplacementShader = false;
    int32_t queueFirst = 0;
    int32_t queueLast = kTransparentQueueFirst;
    CameraRenderLoop* self = nullptr;
    int32_t loopState[2] = {0, -1};
    dynamic_array<RenderObjectEntry> opaqueObjects;
    dynamic_array<RenderObjectEntry> transparentObjects;
    // Owned; made with the context when the image-filter code is linked in.
    ImageFilters* imageFilters = nullptr;
    RenderTexture* builtinTextures[kBuiltinRenderTextureCount] = {};

    CameraRenderLoop();
    ~CameraRenderLoop();
    CameraRenderLoop(const CameraRenderLoop&) = delete;
    CameraRenderLoop& operator=(const CameraRenderLoop&) = delete;

    // Copies the camera's matrices, rect, position and sort mode; empties both queues and the
    // built-in texture table.
    void Prepare(uint8_t flags, bool replacementShader);
    void SetBuiltinTexture(int index, RenderTexture* texture);
    // Index 1 answers the active render texture; out of range answers null.
    RenderTexture* GetBuiltinTexture(int index) const;
    // Returns every table entry to the temporary pool, then the grab-pass textures.
    void ReleaseTemporaryTextures();
};

CameraRenderLoop* CreateRenderLoop(Camera& camera);
void DeleteRenderLoop(CameraRenderLoop* loop);
