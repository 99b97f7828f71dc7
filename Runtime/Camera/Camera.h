#pragma once
// The component that turns its game object's transform into a view of the scene: view
// parameters, cached matrices with dirty and implicit flags, point conversions, and the
// per-camera state that culling and rendering use. Main thread only: the getters fill the
// caches lazily.
#include <cstdint>
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"

class Camera;
class CameraRenderLoop;
class IntermediateRenderers;
class RenderTexture;
class RenderingCommandBuffer;
class Shader;
class Material;
struct CameraCullingResults;
struct SceneCullingParameters;
struct ShadowMapCache;
struct GlobalShaderState;
struct RenderSurfaceBase;
struct Plane;
struct Ray;
struct RectInt;
class CommandBufferEventLists;

// Bits of the flags passed down a render.
enum CameraRenderFlag : uint32_t
{
    kRenderFlagExplicitlyRendered = 0x01,   // even when the camera is disabled
    kRenderFlagSetRenderTarget = 0x02,      // bind the target and the viewport in SetupRender
    kRenderFlagPrepareImageFilters = 0x04,  // added by Render itself
    kRenderFlagStandalone = 0x08,           // leave the device state unsaved
    kRenderFlagSetRenderTargetFinal = 0x10, // bind the opaque-stage target of the image filters
    kRenderFlagReplacementShader = 0x20,    // no pre/post-render callbacks and no GUI layer
    kRenderFlagDontClearIntermediate = 0x40 // keep the intermediate renderers (first stereo eye)
};

enum CameraClearFlags : uint32_t
{
    kClearSkybox = 1,
    kClearSolidColor = 2,
    kClearDepthOnly = 3,
    kClearNothing = 4,
};

enum RenderingPath : int32_t
{
    kRenderPathUsePlayerSettings = -1,
    kRenderPathVertex = 0,
    kRenderPathForward = 1,
    kRenderPathPrePass = 2,
    kRenderPathDeferred = 3,
    kRenderPathCount = 4,
};

// Indices of the camera's command-buffer event lists that Render fires itself.
enum
{
    kCameraEventBeforeSkybox = 14,
    kCameraEventAfterSkybox = 15,
    kCameraEventAfterEverything = 20,
};

enum
{
    kTargetColorSurfaceCount = 8,
    kLayerCount = 32,
};

// Bits of the culling request's flags.
enum CullFlag : uint32_t
{
    kCullFlagForceEvenIfCameraIsNotActive = 0x1,
    kCullFlagOcclusionCull = 0x2,
    kCullFlagNeedsLighting = 0x4,
};

// What a culling caller asks of Camera::CustomCull.
struct CullingRequest
{
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr; // null: the camera's own
    int32_t replacementTag = -1;         // tag name identifier; -1 none
    uint32_t flags = 0;
    int32_t requestWord0 = 0;
    int32_t requestWord1 = 0;
};
// A null shader leaves the request's shader null and the tag -1.
void SetReplacementShaderRequest(CullingRequest& request, Shader* shader, const char* replacementTag);

class Camera : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(Camera, Orvex::Behaviour)
public:
    typedef void (*CustomRenderFunction)(Camera& camera, CameraRenderLoop& loop, CameraCullingResults& results);

    // The matrices and implicit flags the render loops save around temporary changes.
    struct MatrixState
    {
        Matrix4x4f worldToCamera;
        Matrix4x4f projection;
        Matrix4x4f nonObliqueProjection;
        bool implicitWorldToCamera;
        bool implicitProjection;
        bool implicitNonObliqueProjection;
    };

    explicit Camera(MemoryLabel label);
    ~Camera() override;

    static void InitializeClass();
    static void CleanupClass();

    // Object, Component and Behaviour roles.
    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override { RegisterInManagers(); }
    void RemoveFromManager() override { UnregisterFromManagers(); }
    void Cleanup();
    void RegisterInManagers();
    void UnregisterFromManagers();
    void ReleaseOwnedData();

    static constexpr int kStoredVersion = 2;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Setters (the scripting API's setters land here).
    void SetFieldOfView(float degrees);
    void SetNear(float distance);
    void SetFar(float distance);
    void SetOrthographicSize(float size);
    void SetOrthographic(bool orthographic);
    void SetAspect(float aspect);
    void ResetAspect();
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    void SetDepth(float depth);
    void SetTargetTexture(RenderTexture* texture);
    // Null texture: the given surfaces (the device's back buffer when they are too).
    void SetTargetBuffers(RenderTexture* texture, int colorCount, RenderSurfaceBase* const* colorSurfaces,
                          RenderSurfaceBase* depthSurface);
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    void SetOcclusionCulling(bool on) { m_OcclusionCulling = on; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    void SetLayerCullDistances(const float distances[kLayerCount]);
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    void SetReplacementShader(Shader* shader, const char* tag);
    void ResetReplacementShader();
    void SetStereoSeparation(float separation) { m_StereoSeparation = separation; }
    void SetStereoConvergence(float convergence) { m_StereoConvergence = convergence; }
    void SetStereoMirrorMode(bool mirror) { m_StereoMirrorMode = mirror; }

    // Getters read the fields.
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    bool IsAspectImplicit() const { return m_ImplicitAspect; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    uint32_t GetEventMask() const { return m_EventMask; }
    float GetDepth() const { return m_Depth; }
    PPtr<RenderTexture> GetTargetTexturePPtr() const { return m_TargetTexture; }
    RenderTexture* GetTargetTexture() const;
    int GetTargetColorSurfaceCount() const { return m_TargetColorBufferCount; }
    RenderSurfaceBase* GetTargetColorSurface(int index) const { return m_TargetColorBuffer[index]; }
    RenderSurfaceBase* GetTargetDepthSurface() const { return m_TargetDepthBuffer; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    void SetDepthTexture(RenderTexture* texture) { m_DepthTexture = texture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    void SetDepthNormalsTexture(RenderTexture* texture) { m_DepthNormalsTexture = texture; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    PPtr<Shader> GetReplacementShaderPPtr() const { return m_ReplacementShader; }
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }
    int GetRenderingPath() const { return m_RenderingPath; }
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    bool GetHDR() const { return m_HDR; }
    bool GetUsingHDR() const { return m_UsingHDR; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    bool GetStereoMirrorMode() const { return m_StereoMirrorMode; }
    bool GetStereoEnabled() const;
    bool IsCurrentlyRendering() const { return m_IsRendering; }
    bool IsRenderingStereo() const { return m_IsRenderingStereo; }
    bool IsCulling() const { return m_IsCulling; }
    CameraRenderLoop* GetRenderLoop() const { return m_RenderLoop; }
    ShadowMapCache* GetShadowMapCache() const { return m_ShadowCache; }
    IntermediateRenderers& GetIntermediateRenderers() const { return *m_IntermediateRenderers; }
    CommandBufferEventLists& GetCommandBuffers() const { return *m_RenderEvents; }
    Vector3f GetPosition() const;

    // Matrices: references to the caches, rebuilt when dirty and implicit.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    void GetImplicitProjectionMatrix(float nearPlane, float farPlane, Matrix4x4f& out) const;
    void GetSkyboxProjectionMatrix(float nearPlane, Matrix4x4f& out) const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    bool IsProjectionImplicit() const { return m_ImplicitProjection; }
    bool IsWorldToCameraImplicit() const { return m_ImplicitWorldToCamera; }
    void GetMatrixState(MatrixState& state) const;
    void SetMatrixState(const MatrixState& state);
    // The "OnTransformChanged" handler's effect.
    void TransformChanged();

    // Rects in pixels.
    Rectf GetScreenViewportRect(bool ignoreWindowOffset = false) const;
    RectInt GetScreenViewportRectInt() const;
    Rectf GetCameraRect() const;

    // Conversions.
    Vector3f WorldToScreenPoint(const Vector3f& p, bool* canProject = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& p) const;
    Vector3f ScreenToViewportPoint(const Vector3f& p) const;
    Vector3f ViewportToWorldPoint(const Vector3f& p) const;
    Vector3f ScreenToWorldPoint(const Vector3f& p) const;
    Vector3f ViewportToScreenPoint(const Vector3f& p) const;
    Ray ScreenPointToRay(const Vector3f& p) const;
    Ray ViewportPointToRay(const Vector3f& p) const;
    float GetFarPlaneWorldWidth() const;
    Vector3f ViewportToCameraPoint(const Vector3f& p) const;

    float GetShadowDistance() const;
    bool CanUseScreenSpaceShadows() const;

    // Depth textures: "_CameraDepthTexture" and "_CameraDepthNormalsTexture" rendered before the
    // main pass when the depth texture mode, soft particles or screen-space shadows ask; they
    // go back to the pool with ReleaseDepthTextures (CleanupAfterRender).
    void UpdateDepthTextures(CameraCullingResults& results, GlobalShaderState& passContext);
    void RenderDepthTexture(CameraCullingResults& results, GlobalShaderState& passContext);
    void RenderDepthNormalsTexture(CameraCullingResults& results, GlobalShaderState& passContext);
    void ReleaseDepthTextures();

    // Culling.
    void Cull(CameraCullingResults& results);
    void CullWithReplacement(Shader* shader, const char* replacementTag, CameraCullingResults& results);
    void CustomCull(const CullingRequest& request, CameraCullingResults& results);
    // Both answer false when the frustum is unusable (see CalculateFrustumPlanes).
    bool PrepareCullingParameters(const CullingRequest& request, int renderingPath, CameraCullingResults& results);
    bool SetupSceneCullingParameters(SceneCullingParameters& parameters) const;
    void SetupLODParameters(SceneCullingParameters& parameters, const Plane* planes, int planeCount) const;
    // False when a plane comes out of the matrix without a direction: nothing can be culled
    // against such a frustum, so the camera is unusable for that render.
    bool CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float farDistance,
                                float& baseDistance, bool forceRebuild) const;

    // Rendering.
    void Render(CameraCullingResults& results, GlobalShaderState& passContext, uint32_t renderFlags);
    void StereoRender(uint32_t renderFlags);
    void StandaloneRender(uint32_t renderFlags, Shader* replacementShader, const char* replacementTag);
    // Renders the faces of the mask (bit i: face i) into a readable cube map or a cube render texture.
    bool RenderToCubemap(class Texture* texture, int faceMask, void (*cullCallback)(const struct SceneNode*, const struct AABB*, struct IndexList&, void*) = nullptr, void* cullData = nullptr);
    void SetupRender(GlobalShaderState& passContext, uint32_t renderFlags);
    void SetCameraShaderProps(GlobalShaderState& passContext);
    bool CalculateUsingHDR() const;
    void LogHDRWarnings() const;
    void Clear(bool colorOnly = false);
    void RenderSkybox();
    Material* GetSkyboxMaterial() const;
    void DoRender(CameraCullingResults& results, CustomRenderFunction customRender, uint32_t renderFlags);
    void CleanupAfterRender(CameraCullingResults* results);
    bool NeedsIntermediateTarget(int renderingPath) const;
    int GetIntermediateSampleCount(int renderingPath) const;
    bool RendersDirectlyToBackBuffer(int renderingPath) const;

private:
    void SetDirtyProjection();

    // The caches are filled by the const getters.
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    mutable Matrix4x4f m_NonObliqueProjection;
    CameraRenderLoop* m_RenderLoop;
    ShadowMapCache* m_ShadowCache;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceBase* m_TargetColorBuffer[kTargetColorSurfaceCount];
    int32_t m_TargetColorBufferCount;
    RenderSurfaceBase* m_TargetDepthBuffer;
    RenderTexture* m_DepthTexture;
    RenderTexture* m_DepthNormalsTexture;
    RenderTexture* m_CurrentTargetTexture;
    uint32_t m_TargetDisplay;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    IntermediateRenderers* m_IntermediateRenderers;
    uint32_t m_ClearFlags;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    uint32_t m_CullingMask;
    uint32_t m_EventMask;
    float m_Depth;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_OrthographicSize;
    float m_FieldOfView;
    float m_NearClip;
    float m_FarClip;
    int32_t m_RenderingPath;
    float m_LayerCullDistances[kLayerCount];
    float m_Aspect;
    int32_t m_TransparencySortMode;
    uint32_t m_DepthTextureMode;
    mutable bool m_DirtyWorldToCameraMatrix;
    mutable bool m_DirtyProjectionMatrix;
    mutable bool m_DirtyWorldToClipMatrix;
    mutable bool m_DirtyNonObliqueProjection;
    bool m_ImplicitWorldToCamera;
    bool m_ImplicitProjection;
    bool m_ImplicitNonObliqueProjection;
    bool m_ImplicitAspect;
    bool m_Orthographic;
    bool m_OcclusionCulling;
    bool m_LayerCullSpherical;
    bool m_HDR;
    bool m_UsingHDR;
    bool m_IsRendering;
    bool m_IsRenderingStereo;
    bool m_IsCulling;
    float m_StereoSeparation;
    float m_StereoConvergence;
    bool m_StereoMirrorMode;
    CommandBufferEventLists* m_RenderEvents;
};

// What the script host runs for the camera's managed events ("OnPreCull", "OnPreRender" and
// "OnPostRender" for the scripts' static camera callbacks). Installed by the script host; until
// then nothing runs.
enum CameraScriptEvent
{
    kCameraScriptPreCull = 0,
    kCameraScriptPreRender = 1,
    kCameraScriptPostRender = 2,
};
typedef void (*CameraScriptEventFunction)(CameraScriptEvent event, Camera& camera);
void SetCameraScriptEventFunction(CameraScriptEventFunction function);
void FireCameraScriptEvent(CameraScriptEvent event, Camera& camera);

// The player settings' rendering path, installed by the player module; forward without one.
typedef int (*PlayerRenderingPathFunction)();
void SetPlayerRenderingPathFunction(PlayerRenderingPathFunction function);

// Gives render textures and the temporary pool the current camera's pixel rect and the back
// buffer's viewport; done once when the graphics library registers.
void InstallCameraRenderTextureAccess();

// The background as cleared: r, g and b to linear in linear colour space, alpha as it is.
ColorRGBAf ConvertClearColor(const ColorRGBAf& color, bool linearColorSpace);

// Displays a camera can target: the shell's connected displays once it answers, else the main
// screen alone.
typedef int (*CameraDisplayCountFunction)();
void SetCameraDisplayCountFunction(CameraDisplayCountFunction function);
int GetCameraDisplayCount();

// The viewport test shared by culling, rendering and the depth textures.
bool IsValidToRender(const Camera& camera);
// 0..3: the path this camera renders with on this device.
int CalculateRenderingPath(const Camera& camera);

// The camera's persistent references; null for a null reference or a missing object.
RenderTexture* PPtrToRenderTexture(PPtr<RenderTexture> reference);
Shader* PPtrToShader(PPtr<Shader> reference);
Camera* PPtrToCamera(PPtr<Camera> reference);
