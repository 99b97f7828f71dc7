#pragma once
// The natives of the scripting API's PlayerPrefs over the shell's preference store.
void RegisterPlayerPrefsNatives();
