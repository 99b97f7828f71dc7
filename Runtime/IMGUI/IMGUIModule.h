#pragma once
// The immediate-mode GUI's place in engine start-up, shutdown and the frame loop.
namespace IMGUIModule
{
// Once per run: adds the module's start (InitGUIManager) and cleanup to the module table and
// its passes to the frame loop's hooks.
void AddModuleRegistration();
}
