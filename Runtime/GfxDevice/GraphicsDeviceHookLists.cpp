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

void ReloadGraphicsResources(uint32_t flags)
{
    GraphicsDeviceHookLists& lists = GetGraphicsDeviceHookLists();
    if ((flags & kReloadRenderTextures) != 0)
        lists.releaseRenderTextures.Invoke();
    if ((flags & kReloadShaders) != 0)
        lists.reloadShaders.Invoke();
    if ((flags & kReloadTextures) != 0)
        lists.reloadTextures.Invoke();
}
