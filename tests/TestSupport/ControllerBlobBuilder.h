#pragma once
// The controller tables of the tools, under the name the tests use.
#include "Tools/AnimatorControllerWriter/ControllerBlobBuilder.h"

namespace controllertest
{
using namespace controllerrows;
}
