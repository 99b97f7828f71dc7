#include "Runtime/Core/BaseClasses/EditorExtension.h"

IMPLEMENT_CLASS(EditorExtension)
