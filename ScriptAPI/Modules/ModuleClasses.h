#pragma once
// Defines the scripting API's classes of the engine modules in their image.
namespace OrvexEngine
{
void DefineModuleClasses();
}
