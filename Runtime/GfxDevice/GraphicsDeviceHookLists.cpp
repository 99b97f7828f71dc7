#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"

GraphicsDeviceHookLists& GetGraphicsDeviceHookLists()
{
    static GraphicsDeviceHookLists lists;
    return lists;
}

void RunGraphicsDeviceHookLists()
{
    GraphicsDeviceHookLists& lists = GetGraphicsDeviceHookLists();
    lists.afterTexturesReloaded.Invoke();
    lists.afterTexturesRebuilt.Invoke();
}
