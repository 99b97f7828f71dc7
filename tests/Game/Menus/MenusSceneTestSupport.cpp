#include "MenusSceneTestSupport.h"
#include "Game/Menus/OverlayController.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/GameObject.h"

namespace menutest
{
ScriptingObject* MenusSceneTest::AddScriptTo(const Ref<OrvexEngine::GameObject>& go, ScriptingClass* klass)
{
    MonoBehaviour& added = AddScript(*static_cast<Orvex::GameObject*>(go->GetCachedPtr()), klass);
    return reinterpret_cast<ScriptingObject*>(added.GetInstance());
}

void MenusSceneTest::SetUp()
{
    PadSceneTest::SetUp();
    Ref<OrvexEngine::GameObject> holder = New("NGUICamera");
    holder->get_transform()->set_position(OrvexEngine::Vector3(3.0f, 2.0f, -10.0f));
    nguiCamera = holder->AddComponent<OrvexEngine::Camera>();
    nguiCamera->set_orthographic(true);
    nguiCamera->set_orthographicSize(1.0f);
    nguiCamera->set_depth(2.0f);
}

void MenusSceneTest::TearDown()
{
    nguiCamera = nullptr;
    Game::OverlayController::Destroy();
    PadSceneTest::TearDown();
    for (int32_t id : m_Sprites)
    {
        if (Object* made = Object::IDToPointer(id))
            DestroySingleObject(made);
    }
    m_Sprites.clear();
    for (int32_t id : m_Clips)
    {
        if (Object* made = Object::IDToPointer(id))
            DestroySingleObject(made);
    }
    m_Clips.clear();
}

Ref<OrvexEngine::GameObject> MenusSceneTest::Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
{
    Ref<OrvexEngine::GameObject> child = New(name);
    child->get_transform()->set_parent(parent->get_transform());
    return child;
}

Ref<OrvexEngine::Sprite> MenusSceneTest::NewSprite(float width)
{
    Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
    made->Reset();
    static_cast<Sprite*>(made)->SetRect(Rectf(0.0f, 0.0f, 32.0f * width, 16.0f * width));
    static_cast<Sprite*>(made)->SetPixelsToUnits(32.0f);
    made->AfterLoad(AfterLoadMode::CreatedFromCode);
    m_Sprites.push_back(made->GetInstanceID());
    return Ref<OrvexEngine::Sprite>(dynamic_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(made)));
}

Ref<OrvexEngine::AudioClip> MenusSceneTest::NewClip()
{
    Object* made = Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default);
    m_Clips.push_back(made->GetInstanceID());
    return Ref<OrvexEngine::AudioClip>(dynamic_cast<OrvexEngine::AudioClip*>(GetManagedWrapperOfObject(made)));
}
} // namespace menutest
