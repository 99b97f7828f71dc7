#pragma once
// The scripting library's registration call, after the player module's: the runtime's
// core classes and the engine's managed exception class. Calling it again changes nothing.
void RegisterScriptingLibrary();
