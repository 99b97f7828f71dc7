#pragma once
// Makes the API's maths value types findable by name.

namespace OrvexEngine
{
void DefineMathClasses();
} // namespace OrvexEngine
