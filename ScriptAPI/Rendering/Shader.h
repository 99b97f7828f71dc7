#pragma once
// Shaders seen from scripts: lookup by name, device support, and property IDs.
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class Shader : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Shader)
public:
    // Null when no shader has the name.
    static Ref<Shader> Find(const ScriptString& name);
    // False when the engine found the shader unsupported or broken.
    bool get_isSupported() const;
    // Equal names give equal IDs within a run; null gives -1.
    static int32_t PropertyToID(const ScriptString& name);
};
} // namespace OrvexEngine
