#pragma once
// Text and bytes stored as an asset, seen from scripts.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class TextAsset : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(TextAsset)
public:
    // The data as UTF-8 text, up to its first zero byte.
    ScriptString get_text() const;
    // A copy of all of the data.
    ScriptArray<uint8_t> get_bytes() const;
    ScriptString ToString() const;
};

void DefineTextAssetClasses();
} // namespace OrvexEngine
