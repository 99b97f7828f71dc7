#pragma once
// Defines the immediate-mode GUI's script classes in the engine image.
namespace OrvexEngine
{
void DefineIMGUIClasses();
}
