#pragma once
// The pointer component: survives scene loads and keeps the camera of the top-most
// interface of the current scene. Showing and hiding have no effect on this host.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Camera;
class SpriteRenderer;
}

namespace Game
{
class Cursor : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Cursor)
public:
    static Ref<Cursor> get_Instance() { return Instance; }
    void set_Show(bool) {}
    bool get_Show() const { return show; }
    // "CameraMenu", else "GUI Camera", else "Camera"; none when none exists.
    static Ref<OrvexEngine::Camera> FindTopCamera();
    void Destroy() { Instance = nullptr; }
    void OnShow() {}
    void OnHide() {}

    void Awake();
    void OnLevelWasLoaded(int32_t level);

    bool show = false;
    Ref<OrvexEngine::SpriteRenderer> cursorRenderer;
    static Ref<OrvexEngine::Camera> usedCamera;
    static Ref<Cursor> Instance;
};
} // namespace Game
