#include "Runtime/Core/BaseClasses/LevelGameManager.h"

IMPLEMENT_CLASS(LevelGameManager)

const char* LevelGameManager::GetName() const
{
    return Object::ClassIDToString(GetClassID());
}

bool LevelGameManager::IsCollectedWithScene() const
{
    return true;
}
