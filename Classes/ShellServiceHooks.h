#pragma once
// The shell's answers to the platform services' wrappers: view-controller notifications and
// touch modes for the ad views, the key window and status bar for the web view, the root
// view for movies. Installed by the application delegate while it lives.

void InstallShellServiceHooks();
void RemoveShellServiceHooks();
