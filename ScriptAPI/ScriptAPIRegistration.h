#pragma once
// Makes the engine's script API classes findable by name, with the runtime's core classes.
// Calling it again changes nothing.
void RegisterScriptAPIClasses();
