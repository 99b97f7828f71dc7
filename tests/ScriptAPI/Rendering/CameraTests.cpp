#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Modules/RaycastHit.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
class CameraApiTest : public renderingtest::RenderingApiTest
{
protected:
    Ref<api::Camera> NewCamera(const char* name, float depth = 0.0f)
    {
        Ref<api::GameObject> object = New(name);
        Ref<api::Camera> camera = object->AddComponent<api::Camera>();
        camera->set_depth(depth);
        return camera;
    }
    static std::vector<std::string> Names(const ScriptArray<Ref<api::Camera>>& cameras, int32_t count)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i)
            names.emplace_back(cameras.Get(i) == nullptr ? "null" : std::string(cameras.Get(i)->get_name().View()));
        return names;
    }
    static std::vector<std::string> RenderOrder()
    {
        auto cameras = ScriptArray<Ref<api::Camera>>::New(api::Camera::get_allCamerasCount());
        return Names(cameras, api::Camera::GetAllCameras(cameras));
    }
};

using Strings = std::vector<std::string>;
} // namespace

TEST_F(CameraApiTest, ANewCameraHasTheEngineDefaults)
{
    Ref<api::Camera> camera = NewCamera("Cam");
    EXPECT_FLOAT_EQ(60.0f, camera->get_fieldOfView());
    EXPECT_FLOAT_EQ(0.3f, camera->get_nearClipPlane());
    EXPECT_FLOAT_EQ(1000.0f, camera->get_farClipPlane());
    EXPECT_FLOAT_EQ(5.0f, camera->get_orthographicSize());
    EXPECT_FALSE(camera->get_orthographic());
    EXPECT_EQ(api::CameraClearFlags::Skybox, camera->get_clearFlags());
    EXPECT_EQ(api::TransparencySortMode::Default, camera->get_transparencySortMode());
    EXPECT_EQ(-1, camera->get_cullingMask());
    EXPECT_EQ(-1, camera->get_eventMask());
    const api::Rect rect = camera->get_rect();
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), (std::vector<float>{rect.m_XMin, rect.m_YMin, rect.m_Width, rect.m_Height}));
    EXPECT_EQ(nullptr, camera->get_targetTexture().Get());
    EXPECT_EQ(int32_t(api::CameraClearFlags::Color), int32_t(api::CameraClearFlags::SolidColor));
}

TEST_F(CameraApiTest, SettingsReadBackAsStored)
{
    Ref<api::Camera> camera = NewCamera("Cam");
    camera->set_fieldOfView(45.0f);
    camera->set_nearClipPlane(2.0f);
    camera->set_farClipPlane(50.0f);
    camera->set_orthographic(true);
    camera->set_orthographicSize(3.5f);
    camera->set_cullingMask(0x13);
    camera->set_eventMask(0x7);
    camera->set_transparencySortMode(api::TransparencySortMode::Orthographic);
    camera->set_depthTextureMode(api::DepthTextureMode::DepthNormals);
    // Clear flags are not checked against the enumeration.
    camera->set_clearFlags(api::CameraClearFlags(9));
    EXPECT_FLOAT_EQ(45.0f, camera->get_fieldOfView());
    EXPECT_FLOAT_EQ(2.0f, camera->get_nearClipPlane());
    EXPECT_FLOAT_EQ(50.0f, camera->get_farClipPlane());
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_FLOAT_EQ(3.5f, camera->get_orthographicSize());
    EXPECT_EQ(0x13, camera->get_cullingMask());
    EXPECT_EQ(0x7, camera->get_eventMask());
    EXPECT_EQ(api::TransparencySortMode::Orthographic, camera->get_transparencySortMode());
    EXPECT_EQ(api::DepthTextureMode::DepthNormals, camera->get_depthTextureMode());
    EXPECT_EQ(9, int32_t(camera->get_clearFlags()));
    camera->set_backgroundColor(api::Color(0.1f, 0.2f, 0.3f, 0.4f));
    const ColorRGBAf& background = static_cast<Camera*>(NativeOf(camera))->GetBackgroundColor();
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}),
              (std::vector<float>{background.r, background.g, background.b, background.a}));
    // An orthographic projection of size 3.5 scales y by 1 / 3.5.
    EXPECT_NEAR(1.0f / 3.5f, camera->get_projectionMatrix().m11, 1e-5f);
}

TEST_F(CameraApiTest, SettingTheAspectStopsItFollowingTheViewport)
{
    Ref<api::Camera> camera = NewCamera("Cam");
    EXPECT_FLOAT_EQ(kWindowWidth / kWindowHeight, camera->get_aspect());
    camera->set_rect(api::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(0.5f * kWindowWidth / kWindowHeight, camera->get_aspect());
    camera->set_aspect(2.0f);
    camera->set_rect(api::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(2.0f, camera->get_aspect());
}

TEST_F(CameraApiTest, SettingDepthOnALiveCameraReordersTheManagerAtOnce)
{
    Ref<api::Camera> a = NewCamera("A", 0.0f);
    Ref<api::Camera> b = NewCamera("B", 1.0f);
    EXPECT_EQ((Strings{"A", "B"}), RenderOrder());
    a->set_depth(2.0f);
    EXPECT_EQ((Strings{"B", "A"}), RenderOrder());
    // A disabled camera is out of the lists; its depth is only stored.
    a->set_enabled(false);
    a->set_depth(-1.0f);
    EXPECT_FLOAT_EQ(-1.0f, a->get_depth());
    EXPECT_EQ((Strings{"B"}), RenderOrder());
    a->set_enabled(true);
    EXPECT_EQ((Strings{"A", "B"}), RenderOrder());
}

TEST_F(CameraApiTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    EXPECT_EQ(nullptr, api::Camera::get_main());
    Ref<api::Camera> untagged = NewCamera("Untagged");
    Ref<api::Camera> first = NewCamera("First");
    Ref<api::Camera> second = NewCamera("Second");
    EXPECT_EQ(nullptr, api::Camera::get_main());
    first->get_gameObject()->set_tag(ScriptString("MainCamera"));
    second->get_gameObject()->set_tag(ScriptString("MainCamera"));
    Ref<api::Camera> main = api::Camera::get_main();
    ASSERT_NE(nullptr, main);
    EXPECT_TRUE(main == first || main == second);
    // A disabled camera is skipped.
    main->set_enabled(false);
    Ref<api::Camera> other = api::Camera::get_main();
    ASSERT_NE(nullptr, other);
    EXPECT_FALSE(other == main);
    EXPECT_TRUE(other == first || other == second);
    other->set_enabled(false);
    EXPECT_EQ(nullptr, api::Camera::get_main());
}

TEST_F(CameraApiTest, GetAllCamerasChecksTheArrayAndNullsTheRest)
{
    NewCamera("A", 1.0f);
    NewCamera("B", 0.0f);
    EXPECT_EQ(2, api::Camera::get_allCamerasCount());
    auto shortArray = ScriptArray<Ref<api::Camera>>::New(1);
    EXPECT_EQ("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
              "Camera.allCamerasCount to get the needed size.",
              RaisedMessage<ArgumentException>([&] { api::Camera::GetAllCameras(shortArray); }));
    EXPECT_EQ(nullptr, shortArray.Get(0)) << "untouched on failure";
    EXPECT_EQ("(null)", RaisedMessage<NullReferenceException>(
                            [] { api::Camera::GetAllCameras(ScriptArray<Ref<api::Camera>>()); }));
    Ref<api::Camera> stale = NewCamera("Stale");
    auto longArray = ScriptArray<Ref<api::Camera>>::New(5);
    for (int32_t i = 0; i < 5; ++i)
        longArray.Set(i, stale);
    api::Object::DestroyImmediate(stale->get_gameObject());
    EXPECT_EQ(2, api::Camera::GetAllCameras(longArray));
    EXPECT_EQ((Strings{"B", "A", "null", "null", "null"}), Names(longArray, 5));
}

TEST_F(CameraApiTest, ATargetTextureMovesTheCameraOffTheScreenAndADestroyedOneBringsItBack)
{
    NewCamera("Screen", 1.0f);
    Ref<api::Camera> camera = NewCamera("Target", 0.0f);
    Ref<api::RenderTexture> texture = NewScriptObject<api::RenderTexture>(16, 16, 0);
    camera->set_targetTexture(texture);
    EXPECT_EQ(texture.Get(), camera->get_targetTexture().Get());
    // The cameras that render into a texture come after those that render to the screen.
    EXPECT_EQ((Strings{"Screen", "Target"}), RenderOrder());
    EXPECT_NE(nullptr, static_cast<Camera*>(NativeOf(camera))->GetTargetTexture());

    Ref<api::RenderTexture> destroyed = NewScriptObject<api::RenderTexture>(16, 16, 0);
    api::Object::DestroyImmediate(destroyed);
    camera->set_targetTexture(destroyed);
    EXPECT_EQ(nullptr, camera->get_targetTexture().Get());
    EXPECT_EQ(nullptr, static_cast<Camera*>(NativeOf(camera))->GetTargetTexture());
    EXPECT_EQ((Strings{"Target", "Screen"}), RenderOrder());
    api::Object::DestroyImmediate(texture);
}

TEST_F(CameraApiTest, ScreenAndViewportConversionsFollowThePixelRect)
{
    Ref<api::Camera> camera = NewCamera("Cam");
    camera->set_rect(api::Rect(0.25f, 0.5f, 0.5f, 0.5f));
    const api::Rect pixels = camera->get_pixelRect();
    EXPECT_EQ((std::vector<float>{160, 240, 320, 240}),
              (std::vector<float>{pixels.m_XMin, pixels.m_YMin, pixels.m_Width, pixels.m_Height}));
    const api::Vector3 corner = camera->ScreenToViewportPoint(api::Vector3(pixels.m_XMin, pixels.m_YMin, 7.0f));
    EXPECT_EQ((std::vector<float>{0, 0, 7}), (std::vector<float>{corner.x, corner.y, corner.z}));
    const api::Vector3 far = camera->ScreenToViewportPoint(api::Vector3(480.0f, 480.0f, 1.0f));
    EXPECT_FLOAT_EQ(1.0f, far.x);
    EXPECT_FLOAT_EQ(1.0f, far.y);

    // The centre of the view lies straight ahead; a world point comes back where it was.
    camera->set_orthographic(true);
    const api::Vector3 ahead = camera->ViewportToWorldPoint(api::Vector3(0.5f, 0.5f, 10.0f));
    EXPECT_NEAR(0.0f, ahead.x, 1e-4f);
    EXPECT_NEAR(0.0f, ahead.y, 1e-4f);
    EXPECT_NEAR(10.0f, ahead.z, 1e-4f);
    const api::Vector3 screen = camera->WorldToScreenPoint(api::Vector3(1.0f, -2.0f, 5.0f));
    const api::Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(1.0f, back.x, 1e-3f);
    EXPECT_NEAR(-2.0f, back.y, 1e-3f);
    EXPECT_NEAR(5.0f, back.z, 1e-3f);
    const api::Vector3 viewport = camera->WorldToViewportPoint(api::Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_NEAR(0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(0.5f, viewport.y, 1e-5f);
    const api::Ray ray = camera->ScreenPointToRay(api::Vector3(320.0f, 360.0f, 99.0f));
    EXPECT_NEAR(1.0f, ray.m_Direction.z, 1e-5f);
}

TEST_F(CameraApiTest, ADestroyedCameraRaisesButItsPointerCastsCheckTheirInputFirst)
{
    Ref<api::Camera> camera = NewCamera("Cam");
    api::Object::DestroyImmediate(camera);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { camera->get_fieldOfView(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { camera->set_depth(1.0f); }));
    api::Ray still;
    still.m_Direction = api::Vector3(0.0f, 0.0f, 0.0f);
    // No physics module provides casts here: null, whatever the camera.
    EXPECT_EQ(nullptr, camera->RaycastTry(still, 100.0f, -1).Get());
    EXPECT_EQ(nullptr, camera->RaycastTry2D(still, 100.0f, -1).Get());
}

namespace
{
// A 3D cast service that records what it was asked and answers a hit on one object.
class RecordingRaycast final : public IRaycast
{
public:
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float distance, uint32_t mask,
                 RaycastHit&) override
    {
        asked.push_back({origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, distance, float(mask)});
        return hit != nullptr;
    }
    Orvex::GameObject* GetHitGameObject(const RaycastHit&) override { return hit; }
    std::vector<std::vector<float>> asked;
    Orvex::GameObject* hit = nullptr;
};
} // namespace

TEST_F(CameraApiTest, PointerCastsNormaliseTheRayAndSearchTheCameraLayers)
{
    RecordingRaycast raycast;
    IRaycast* previous = GetRaycastInterface();
    SetRaycastInterface(&raycast);
    Ref<api::Camera> camera = NewCamera("Cam");
    camera->set_cullingMask(0x0F);
    camera->set_eventMask(0x16);
    api::Ray ray;
    ray.m_Origin = api::Vector3(1.0f, 2.0f, 3.0f);
    ray.m_Direction = api::Vector3(0.0f, 0.0f, 4.0f);
    EXPECT_EQ(nullptr, camera->RaycastTry(ray, 50.0f, 0).Get());
    // Layer 2 is never searched; the layer mask argument is not consulted.
    ASSERT_EQ(1u, raycast.asked.size());
    EXPECT_EQ((std::vector<float>{1, 2, 3, 0, 0, 1, 50, float(0x0F & 0x16 & ~4)}), raycast.asked[0]);
    // Too short a distance or direction asks nothing.
    EXPECT_EQ(nullptr, camera->RaycastTry(ray, 1e-8f, 0).Get());
    ray.m_Direction = api::Vector3(0.0f, 1e-6f, 0.0f);
    EXPECT_EQ(nullptr, camera->RaycastTry(ray, 50.0f, 0).Get());
    EXPECT_EQ(1u, raycast.asked.size());
    // A hit gives the game object the service names.
    Ref<api::GameObject> target = New("Target");
    raycast.hit = static_cast<Orvex::GameObject*>(NativeOf(target));
    ray.m_Direction = api::Vector3(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(camera->RaycastTry(ray, 50.0f, 0) == target);
    SetRaycastInterface(previous);
}

TEST_F(CameraApiTest, TheEngineCameraEventsRunTheStaticCallbacksInOrder)
{
    Ref<api::Camera> camera = NewCamera("Cam");
    std::vector<std::string> calls;
    auto record = [&calls](const char* what) {
        return api::Camera::CameraCallback::OfCallable([&calls, what](const Ref<api::Camera>& cam) {
            calls.push_back(std::string(what) + " " + std::string(cam->get_name().View()));
        });
    };
    auto first = record("first");
    auto second = record("second");
    api::Camera::onPreCull += first;
    api::Camera::onPreCull += second;
    api::Camera::onPostRender += record("post");
    Camera& native = *static_cast<Camera*>(NativeOf(camera));
    FireCameraScriptEvent(kCameraScriptPreCull, native);
    FireCameraScriptEvent(kCameraScriptPreRender, native);
    FireCameraScriptEvent(kCameraScriptPostRender, native);
    api::Camera::onPreCull -= first;
    FireCameraScriptEvent(kCameraScriptPreCull, native);
    api::Camera::onPreCull.Clear();
    api::Camera::onPostRender.Clear();
    EXPECT_EQ((Strings{"first Cam", "second Cam", "post Cam", "second Cam"}), calls);
}
