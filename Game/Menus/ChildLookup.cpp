#include "Game/Menus/ChildLookup.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<OrvexEngine::GameObject> FindChildObject(const Ref<OrvexEngine::GameObject>& parent, const char* path)
{
    Ref<OrvexEngine::Transform> found = parent ? parent->get_transform()->Find(path) : Ref<OrvexEngine::Transform>();
    return found ? found->get_gameObject() : Ref<OrvexEngine::GameObject>();
}
} // namespace Game
