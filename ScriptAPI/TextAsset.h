#pragma once
// Text and bytes stored as an asset, seen from scripts.
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class TextAsset : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(TextAsset)
};

void DefineTextAssetClasses();
} // namespace OrvexEngine
