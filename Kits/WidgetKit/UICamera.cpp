#include "Kits/WidgetKit/UICamera.h"
#include <algorithm>
#include <map>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Touch.h"
#include "ScriptAPI/Transform.h"

Ref<UICamera::MouseOrTouch> UICamera::currentTouch;
int32_t UICamera::currentTouchID = kMouseID;
Ref<OrvexEngine::Camera> UICamera::currentCamera;

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;

struct EventState
{
    // Enabled event cameras in the order they were enabled.
    std::vector<UICamera*> cameras;
    std::map<int32_t, Ref<UICamera::MouseOrTouch>> touches;
    int32_t lastFrame = -1;
    // The last click, by any finger: a second one on the same widget soon after is double.
    Ref<GameObject> clicked;
    float clickTime = 0.0f;
};

EventState& State()
{
    static EventState state;
    return state;
}

void Notify(const Ref<GameObject>& target, const char* message, const ScriptValue& value)
{
    if (target && target->get_activeInHierarchy())
        target->SendMessage(ScriptString(message), value, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void Press(int32_t id, const Ref<UICamera::MouseOrTouch>& touch, const Vector2& position)
{
    touch->pos = touch->lastPos = position;
    touch->delta = touch->totalDelta = Vector2();
    UICamera::currentTouch = touch;
    UICamera::currentTouchID = id;
    touch->pressed = touch->current = UICamera::Raycast(position);
    Notify(touch->pressed, "OnPress", ScriptValue(true));
}

void Move(int32_t id, const Ref<UICamera::MouseOrTouch>& touch, const Vector2& position)
{
    touch->lastPos = touch->pos;
    touch->pos = position;
    touch->delta = Vector2(position.x - touch->lastPos.x, position.y - touch->lastPos.y);
    if (touch->delta.x == 0.0f && touch->delta.y == 0.0f)
        return;
    touch->totalDelta = Vector2(touch->totalDelta.x + touch->delta.x, touch->totalDelta.y + touch->delta.y);
    UICamera::currentTouch = touch;
    UICamera::currentTouchID = id;
    Notify(touch->pressed, "OnDrag", ScriptValue::Struct(ScriptClassOf<Vector2>(), &touch->delta));
}

void Release(int32_t id, const Ref<UICamera::MouseOrTouch>& touch, const Vector2& position, bool canceled)
{
    Move(id, touch, position);
    UICamera::currentTouch = touch;
    UICamera::currentTouchID = id;
    Ref<GameObject> pressed = touch->pressed;
    Notify(pressed, "OnPress", ScriptValue(false));
    if (!canceled && pressed && UICamera::Raycast(position).Get() == pressed.Get())
    {
        Notify(pressed, "OnClick", ScriptValue());
        const float now = OrvexEngine::Time::get_unscaledTime();
        EventState& state = State();
        if (state.clicked.Get() == pressed.Get() && now - state.clickTime < UICamera::kDoubleClickTime)
        {
            Notify(pressed, "OnDoubleClick", ScriptValue());
            state.clicked = nullptr;
        }
        else
        {
            state.clicked = pressed;
            state.clickTime = now;
        }
        touch->clicked = pressed;
        touch->clickTime = now;
    }
    touch->pressed = nullptr;
}

Ref<UICamera::MouseOrTouch> RecordOf(int32_t id)
{
    Ref<UICamera::MouseOrTouch>& touch = State().touches[id];
    if (!touch)
        touch = NewScriptObject<UICamera::MouseOrTouch>();
    return touch;
}

void ProcessTouches()
{
    const int32_t count = OrvexEngine::Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(i);
        const int32_t id = touch.get_fingerId();
        Ref<UICamera::MouseOrTouch> record = RecordOf(id);
        switch (touch.get_phase())
        {
        case OrvexEngine::TouchPhase::Began: Press(id, record, touch.get_position()); break;
        case OrvexEngine::TouchPhase::Moved:
        case OrvexEngine::TouchPhase::Stationary: Move(id, record, touch.get_position()); break;
        case OrvexEngine::TouchPhase::Ended:
        case OrvexEngine::TouchPhase::Canceled:
            Release(id, record, touch.get_position(), touch.get_phase() == OrvexEngine::TouchPhase::Canceled);
            break;
        }
    }
}

void ProcessMouse()
{
    const OrvexEngine::Vector3 mouse = OrvexEngine::Input::get_mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    Ref<UICamera::MouseOrTouch> record = RecordOf(UICamera::kMouseID);
    if (OrvexEngine::Input::GetMouseButtonDown(0))
        Press(UICamera::kMouseID, record, position);
    else if (OrvexEngine::Input::GetMouseButtonUp(0) && record->pressed)
        Release(UICamera::kMouseID, record, position, false);
    else if (OrvexEngine::Input::GetMouseButton(0) && record->pressed)
        Move(UICamera::kMouseID, record, position);
}
} // namespace

void UICamera::Awake()
{
    mCam = GetComponent<OrvexEngine::Camera>();
}

void UICamera::OnEnable()
{
    std::vector<UICamera*>& cameras = State().cameras;
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end())
        cameras.push_back(this);
}

void UICamera::OnDisable()
{
    EventState& state = State();
    state.cameras.erase(std::remove(state.cameras.begin(), state.cameras.end(), this), state.cameras.end());
    if (state.cameras.empty())
    {
        state.touches.clear();
        state.clicked = nullptr;
        currentTouch = nullptr;
        currentTouchID = kMouseID;
        currentCamera = nullptr;
    }
}

Ref<OrvexEngine::Camera> UICamera::get_cachedCamera()
{
    if (!mCam)
        mCam = GetComponent<OrvexEngine::Camera>();
    return mCam;
}

void UICamera::Update()
{
    EventState& state = State();
    if (state.cameras.empty() || state.cameras.front() != this)
        return;
    const int32_t frame = OrvexEngine::Time::get_frameCount();
    if (frame == state.lastFrame)
        return;
    state.lastFrame = frame;
    bool fingerDown = false;
    for (const auto& [id, touch] : state.touches)
        fingerDown = fingerDown || (id != kMouseID && touch->pressed);
    if (useTouch)
        ProcessTouches();
    if (useMouse && !fingerDown && OrvexEngine::Input::get_touchCount() == 0)
        ProcessMouse();
    currentTouch = nullptr;
    currentTouchID = kMouseID;
}

Ref<OrvexEngine::Camera> UICamera::get_mainCamera()
{
    const std::vector<UICamera*>& cameras = State().cameras;
    return cameras.empty() ? Ref<OrvexEngine::Camera>() : cameras.front()->get_cachedCamera();
}

Ref<GameObject> UICamera::Raycast(const Vector2& screenPoint)
{
    std::vector<UICamera*> cameras = State().cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](UICamera* a, UICamera* b) {
        return a->get_cachedCamera()->get_depth() > b->get_cachedCamera()->get_depth();
    });
    ScriptArray<OrvexEngine::RaycastHit2D> hits = ScriptArray<OrvexEngine::RaycastHit2D>::New(16);
    for (UICamera* eventCamera : cameras)
    {
        Ref<OrvexEngine::Camera> camera = eventCamera->get_cachedCamera();
        if (!camera || !camera->get_enabled())
            continue;
        const OrvexEngine::Ray ray = camera->ScreenPointToRay(OrvexEngine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
        const int32_t count = OrvexEngine::Physics2D::GetRayIntersectionNonAlloc(ray, hits);
        const float cameraZ = camera->get_transform()->get_position().z;
        Ref<GameObject> nearest;
        float nearestDepth = 0.0f;
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<OrvexEngine::Collider2D> collider = hits.Get(i).get_collider();
            if (!collider)
                continue;
            const float depth = collider->get_transform()->get_position().z - cameraZ;
            if (!nearest || depth < nearestDepth)
            {
                nearest = collider->get_gameObject();
                nearestDepth = depth;
            }
        }
        if (nearest)
        {
            currentCamera = camera;
            return nearest;
        }
    }
    return nullptr;
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(UICamera::MouseOrTouch, kGameImageName, "", "UICamera/MouseOrTouch", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(pos);
    ORVEX_FIELD(lastPos);
    ORVEX_FIELD(delta);
    ORVEX_FIELD(totalDelta);
    ORVEX_FIELD(pressed);
    ORVEX_FIELD(current);
    ORVEX_FIELD(clicked);
    ORVEX_FIELD(clickTime);
}
ORVEX_SCRIPT_CLASS(UICamera, kGameImageName, "", "UICamera", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(get_cachedCamera);
    ORVEX_METHOD(get_mainCamera);
    ORVEX_METHOD(Raycast);
    ORVEX_STATIC_FIELD(currentTouch);
    ORVEX_STATIC_FIELD(currentTouchID);
    ORVEX_STATIC_FIELD(currentCamera);
    ORVEX_FIELD(useMouse);
    ORVEX_FIELD(useTouch);
}
