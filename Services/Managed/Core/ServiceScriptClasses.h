#pragma once
// Defines the framework's script classes (the persistent component and the managers) in the
// game's image, so the script host lists them with the game's own.
namespace kvinternal
{
void DefineServiceScriptClasses();
}
