#pragma once
// The natives of the scripting API's TouchScreenKeyboard over the shell's keyboard.
void RegisterTouchScreenKeyboardNatives();
