#pragma once
// Defines the scripting API's texture, drawing, light-probe and canvas-callback classes in
// their image.
namespace OrvexEngine
{
void DefineGraphicsClasses();
}
