#pragma once
// 2D physics materials from the sources' asset files: the material's stored fields
// ("friction", "bounciness") on a new object of the class.
#include <string>
#include "Tools/PlayerDataBuilder/ContentSource.h"

class Object;

// The made material named `name`, or null with the reason.
Object* MakePhysicsMaterial2DAsset(const std::string& name, const ContentFields& fields, std::string& reason);
