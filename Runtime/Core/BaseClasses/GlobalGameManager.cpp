#include "Runtime/Core/BaseClasses/GlobalGameManager.h"

IMPLEMENT_CLASS(GlobalGameManager)

const char* GlobalGameManager::GetName() const
{
    return Object::ClassIDToString(GetClassID());
}
