#pragma once
// The camera component seen from scripts: projection, viewport, clearing and render target,
// the conversions between world, screen and viewport space, the main and current cameras,
// and the static callbacks run around every camera's culling and rendering.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class RenderTexture;
// Two names for 2.
enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    Color = 2,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

enum class TransparencySortMode : int32_t
{
    Default = 0,
    Perspective = 1,
    Orthographic = 2,
};

enum class DepthTextureMode : int32_t
{
    None = 0,
    Depth = 1,
    DepthNormals = 2,
};

class Camera : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Camera)
public:
    // Combined callbacks run in the order they were combined.
    typedef ScriptDelegate<void(const Ref<Camera>&)> CameraCallback;

    // Null (empty) when nobody subscribed; game code assigns or combines into them.
    static CameraCallback onPreCull;
    static CameraCallback onPreRender;
    static CameraCallback onPostRender;

    // Every instance member raises NullReferenceException for a destroyed camera. Setters
    // store what they are given, unchecked.
    float get_fieldOfView() const;
    void set_fieldOfView(float value);
    float get_nearClipPlane() const;
    void set_nearClipPlane(float value);
    float get_farClipPlane() const;
    void set_farClipPlane(float value);
    float get_orthographicSize() const;
    void set_orthographicSize(float value);
    bool get_orthographic() const;
    void set_orthographic(bool value);
    TransparencySortMode get_transparencySortMode() const;
    void set_transparencySortMode(TransparencySortMode value);
    // On an active, enabled camera the render order follows at once.
    float get_depth() const;
    void set_depth(float value);
    // Setting it stops the aspect following the viewport.
    float get_aspect() const;
    void set_aspect(float value);
    int32_t get_cullingMask() const;
    void set_cullingMask(int32_t value);
    int32_t get_eventMask() const;
    void set_eventMask(int32_t value);
    // No getter in this build.
    void set_backgroundColor(Color value);
    Rect get_rect() const;
    void set_rect(Rect value);
    Rect get_pixelRect() const;
    // A RenderTexture; null renders to the screen, as a destroyed texture does.
    Ref<RenderTexture> get_targetTexture() const;
    void set_targetTexture(const Ref<RenderTexture>& value);
    Matrix4x4 get_projectionMatrix() const;
    CameraClearFlags get_clearFlags() const;
    void set_clearFlags(CameraClearFlags value);
    DepthTextureMode get_depthTextureMode() const;
    void set_depthTextureMode(DepthTextureMode value);

    // The first enabled camera (of exactly this class) tagged "MainCamera"; null when none.
    static Ref<Camera> get_main();
    // The camera being rendered, or the last one rendered; null before any.
    static Ref<Camera> get_current();
    static int32_t get_allCamerasCount();
    // Screen cameras in render order, then texture cameras; nulls after the count. A null
    // array raises NullReferenceException, a short one ArgumentException.
    static int32_t GetAllCameras(const ScriptArray<Ref<Camera>>& cameras);

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    // z is not used.
    Ray ScreenPointToRay(Vector3 position) const;

    // The pointer casts of the mouse events: the layers searched are the camera's culling and
    // event masks without layer 2, whatever layerMask says. Null without a physics world, for
    // a distance below the float epsilon or a direction too short to normalise (checked
    // before the camera itself).
    Ref<GameObject> RaycastTry(Ray ray, float distance, int32_t layerMask) const;
    Ref<GameObject> RaycastTry2D(Ray ray, float distance, int32_t layerMask) const;

private:
    void INTERNAL_set_backgroundColor(Color& value);
    void INTERNAL_get_rect(Rect& value) const;
    void INTERNAL_set_rect(Rect& value);
    void INTERNAL_get_pixelRect(Rect& value) const;
    void INTERNAL_get_projectionMatrix(Matrix4x4& value) const;
    static Vector3 INTERNAL_CALL_WorldToScreenPoint(const Ref<Camera>& self, Vector3& position);
    static Vector3 INTERNAL_CALL_WorldToViewportPoint(const Ref<Camera>& self, Vector3& position);
    static Vector3 INTERNAL_CALL_ViewportToWorldPoint(const Ref<Camera>& self, Vector3& position);
    static Vector3 INTERNAL_CALL_ScreenToWorldPoint(const Ref<Camera>& self, Vector3& position);
    static Vector3 INTERNAL_CALL_ScreenToViewportPoint(const Ref<Camera>& self, Vector3& position);
    static Ray INTERNAL_CALL_ScreenPointToRay(const Ref<Camera>& self, Vector3& position);
    static Ref<GameObject> INTERNAL_CALL_RaycastTry(const Ref<Camera>& self, Ray& ray, float distance,
                                                    int32_t layerMask);
    static Ref<GameObject> INTERNAL_CALL_RaycastTry2D(const Ref<Camera>& self, Ray& ray, float distance,
                                                      int32_t layerMask);

    // Called by the engine by name; a subscriber's exception passes to the caller.
    static void FireOnPreCull(const Ref<Camera>& cam);
    static void FireOnPreRender(const Ref<Camera>& cam);
    static void FireOnPostRender(const Ref<Camera>& cam);
};

// Defines the camera classes and installs the cameras the mouse events read.
void DefineCameraClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::CameraClearFlags)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::TransparencySortMode)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::DepthTextureMode)
