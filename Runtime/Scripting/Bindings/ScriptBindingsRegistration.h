#pragma once
// Registers every native of the scripting API under its full name, before the API's
// wrappers resolve them.
void RegisterScriptBindings();
