#include "Game/Input/Cursor.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
Ref<OrvexEngine::Camera> Cursor::usedCamera;
Ref<Cursor> Cursor::Instance;

Ref<OrvexEngine::Camera> Cursor::FindTopCamera()
{
    for (const char* name : {"CameraMenu", "GUI Camera", "Camera"})
    {
        Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(ScriptString(name));
        if (holder)
            return holder->GetComponent<OrvexEngine::Camera>();
    }
    return Ref<OrvexEngine::Camera>();
}

void Cursor::Awake()
{
    Instance = this;
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
    usedCamera = FindTopCamera();
}

void Cursor::OnLevelWasLoaded(int32_t)
{
    usedCamera = FindTopCamera();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::Cursor;
ORVEX_SCRIPT_CLASS(Cursor, kGameImageName, "", "Cursor", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnLevelWasLoaded);
    ORVEX_METHOD(OnShow);
    ORVEX_METHOD(OnHide);
    ORVEX_FIELD(show);
    ORVEX_FIELD(cursorRenderer);
}
