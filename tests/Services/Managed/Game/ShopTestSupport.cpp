#include "ShopTestSupport.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/Host/HostMainQueue.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace servicestest
{
void ShopTest::TearDown()
{
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        if (Object* object = Object::IDToPointer(*it))
            DestroyObjectImmediate(object);
    m_Made.clear();
    Game::MenuControllerParent::currentMenuController = nullptr;
    Game::ButtonBase::set_buttonsAllowed(true);
    GameServicesTest::TearDown();
}

Ref<OrvexEngine::GameObject> ShopTest::New(const char* name, const Ref<OrvexEngine::GameObject>& parent)
{
    Ref<OrvexEngine::GameObject> made = NewScriptObject<OrvexEngine::GameObject>(ScriptString(name));
    m_Made.push_back(made->GetInstanceID());
    if (parent)
        made->get_transform()->set_parent(parent->get_transform());
    return made;
}

ScriptingObject* ShopTest::AddScriptTo(const Ref<OrvexEngine::GameObject>& go, ScriptingClass* klass)
{
    MonoBehaviour& added = AddScript(*static_cast<Orvex::GameObject*>(go->GetCachedPtr()), klass);
    return reinterpret_cast<ScriptingObject*>(added.GetInstance());
}

void ShopTest::Frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
    {
        for (int round = 0; round < 20 && DrainHostMainQueue() > 0; ++round)
        {
        }
        RunFrame(seconds);
    }
}
} // namespace servicestest
