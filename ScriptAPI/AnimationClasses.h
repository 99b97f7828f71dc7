#pragma once
// The animation classes of the scripting API, defined in their image.
namespace OrvexEngine
{
void DefineAnimationClasses();
}
