#pragma once
// The stored form of GUIStyle and RectOffset values in script fields: the members a style
// stores (name, eight states, four offsets, font, the layout block), their names, types,
// order and alignment, in every transfer pass.
#include <cstdint>
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Serialize/SerializeTraits.h"

class StreamWriteTransfer;
class StreamReadTransfer;
class SwappedStreamReadTransfer;
class TolerantReadTransfer;
class TypeTreeBuildTransfer;
class PPtrRemapTransfer;

struct StoredRectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

struct StoredGUIStyleState
{
    // Texture2D.
    InstanceID background = 0;
    float textColor[4] = {0, 0, 0, 0};
};

// The stored members of a style, in stored order, zero by default (the native style's own
// defaults and run-time caches belong to the GUI module).
struct StoredGUIStyle
{
    std::string name;
    StoredGUIStyleState normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
    StoredRectOffset border, margin, padding, overflow;
    // Font.
    InstanceID font = 0;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    int32_t alignment = 0;
    bool wordWrap = false;
    bool richText = false;
    int32_t textClipping = 0;
    int32_t imagePosition = 0;
    float contentOffset[2] = {0, 0};
    float fixedWidth = 0;
    float fixedHeight = 0;
    bool stretchWidth = false;
    bool stretchHeight = false;
};

// One style or offset value as a node under the name, in the pass's way; the meta flags are
// the field's. Readers leave members that are not stored as they are. False when a
// tolerant read finds no such member (nothing was read).
#define ORVEX_GUISTYLE_LAYOUT_PASS(Pass)                                                                     \
    bool TransferGUIStyleValue(Pass& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags); \
    bool TransferRectOffsetValue(Pass& transfer, StoredRectOffset& offset, const char* name, uint32_t metaFlags); \
    void TransferGUIStyleMembers(Pass& transfer, StoredGUIStyle& style);                                      \
    void TransferRectOffsetMembers(Pass& transfer, StoredRectOffset& offset);
ORVEX_GUISTYLE_LAYOUT_PASS(StreamWriteTransfer)
ORVEX_GUISTYLE_LAYOUT_PASS(StreamReadTransfer)
ORVEX_GUISTYLE_LAYOUT_PASS(SwappedStreamReadTransfer)
ORVEX_GUISTYLE_LAYOUT_PASS(TolerantReadTransfer)
ORVEX_GUISTYLE_LAYOUT_PASS(TypeTreeBuildTransfer)
// The remap pass visits the nine references: the eight state backgrounds, then the font
// (an offset holds none).
ORVEX_GUISTYLE_LAYOUT_PASS(PPtrRemapTransfer)
#undef ORVEX_GUISTYLE_LAYOUT_PASS

// As elements of stored arrays: the members without a node of their own (the pass opens the
// element's node). The sizes are the fewest bytes one stored value takes.
template <> struct SerializeTraits<StoredRectOffset>
{
    static const char* GetTypeString() { return "RectOffset"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 16;
    template <class TransferFunction> static void Transfer(StoredRectOffset& data, TransferFunction& transfer)
    {
        TransferRectOffsetMembers(transfer, data);
    }
};

template <> struct SerializeTraits<StoredGUIStyle>
{
    static const char* GetTypeString() { return "GUIStyle"; }
    static constexpr bool kIsBasicType = false;
    // The name's count, eight states of a reference and a colour, four offsets, the font.
    static constexpr uint32_t kMinimumStoredSize = 4 + 8 * (12 + 16) + 4 * 16 + 12;
    template <class TransferFunction> static void Transfer(StoredGUIStyle& data, TransferFunction& transfer)
    {
        TransferGUIStyleMembers(transfer, data);
    }
};
