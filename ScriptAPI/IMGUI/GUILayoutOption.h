#pragma once
// A size, stretch or spacing wish a caller attaches to a layouted control. The value is boxed:
// a float for the six sizes, an int for the two stretches and the spacing.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace OrvexEngine
{
class GUILayoutOption final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUILayoutOption)
public:
    enum class Type : int32_t
    {
        fixedWidth = 0,
        fixedHeight = 1,
        minWidth = 2,
        maxWidth = 3,
        minHeight = 4,
        maxHeight = 5,
        stretchWidth = 6,
        stretchHeight = 7,
        alignStart = 8,
        alignMiddle = 9,
        alignEnd = 10,
        alignJustify = 11,
        equalSize = 12,
        spacing = 13,
    };

    GUILayoutOption() = default;
    GUILayoutOption(Type type, const ScriptValue& value) : type(type), value(value) {}

    // The unboxing the layout does: InvalidCastException for another boxed type,
    // NullReferenceException for no value.
    float FloatValue() const;
    int32_t IntValue() const;

    Type type = Type::fixedWidth;
    ScriptValue value;
};

typedef ScriptArray<Ref<GUILayoutOption>> GUILayoutOptions;
} // namespace OrvexEngine
