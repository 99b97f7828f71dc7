#include "Runtime/Core/BaseClasses/GameManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"

IMPLEMENT_CLASS(GameManager)

void GameManager::CleanupBeforeDelete()
{
    ManagerTable& table = GetManagerTable();
    for (int i = 0; i < kManagerCount; ++i)
    {
        if (table.managers[i] == this)
            table.managers[i] = nullptr;
    }
}

void GameManager::ManagerHook1() {}

void GameManager::ManagerHook2() {}

bool GameManager::IsCollectedWithScene() const
{
    return false;
}
