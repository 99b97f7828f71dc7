#pragma once
// A light component as scripts see it: its colour.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
class Light : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Light)
public:
    // Both raise NullReferenceException for a destroyed light.
    Color get_color() const;
    void set_color(const Color& value);

private:
    void INTERNAL_get_color(Color& value) const;
    void INTERNAL_set_color(const Color& value);
};
} // namespace OrvexEngine
