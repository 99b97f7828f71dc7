#pragma once
// The text form of numbers in the layout's debugging output.
#include <string>

namespace OrvexEngine
{
std::string LayoutFloatText(float value);
}
