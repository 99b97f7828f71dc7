#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/IMGUI/GUITextMeshes.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

namespace
{
void StartIMGUI(void*)
{
    InitGUIManager();
    if (GetGUITextMeshes() == nullptr)
        SetGUITextMeshes(&GetCachedGUITextMeshes());
}

void StopIMGUI()
{
    if (GetGUITextMeshes() == &GetCachedGUITextMeshes())
        SetGUITextMeshes(nullptr);
    CleanupGUIClipResources();
    CleanupGUIManager();
}

void NoOperation()
{
}

void DoGUIEvents()
{
    if (GUIBehaviourManager* manager = GetGUIBehaviourManagerPtr())
        manager->DoGUIEvents();
}

void RepaintGUI()
{
    if (GUIBehaviourManager* manager = GetGUIBehaviourManagerPtr())
        manager->RepaintGUI();
}

void ClearGUIEvents()
{
    GetGUIEventManager().Clear();
}

bool GUIMouseUsed()
{
    const GUIBehaviourManager* manager = GetGUIBehaviourManagerPtr();
    return manager != nullptr && manager->GetMouseUsed();
}

void RegisterModule(ModuleCallbackTable& table)
{
    table.initialize.Register(&StartIMGUI);
    table.noOperation.Register(&NoOperation);
    table.cleanup.Register(&StopIMGUI);
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.DoGUIEvents = &DoGUIEvents;
    hooks.RepaintGUI = &RepaintGUI;
    hooks.ClearGUIEvents = &ClearGUIEvents;
    hooks.GUIMouseUsed = &GUIMouseUsed;
}
} // namespace

namespace IMGUIModule
{
void AddModuleRegistration()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    ::AddModuleRegistration(&RegisterModule);
}
} // namespace IMGUIModule
