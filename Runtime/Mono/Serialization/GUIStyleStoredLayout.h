#pragma once
// The stored form of GUIStyle and RectOffset values in script fields: the members a style
// stores (name, eight states, four offsets, font, the layout block), their names, types,
// order and alignment, in every transfer pass.
#include <cstdint>
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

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

// One style or offset value under the name, in the pass's way; the meta flags are the
// field's. Readers leave members that are not stored as they are.
void TransferGUIStyleValue(StreamWriteTransfer& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags);
void TransferGUIStyleValue(StreamReadTransfer& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags);
void TransferGUIStyleValue(SwappedStreamReadTransfer& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags);
void TransferGUIStyleValue(TolerantReadTransfer& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags);
void TransferGUIStyleValue(TypeTreeBuildTransfer& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags);
// The nine references through the pass's functor: the eight state backgrounds, then the font.
void TransferGUIStyleValue(PPtrRemapTransfer& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags);

void TransferRectOffsetValue(StreamWriteTransfer& transfer, StoredRectOffset& offset, const char* name, uint32_t metaFlags);
void TransferRectOffsetValue(StreamReadTransfer& transfer, StoredRectOffset& offset, const char* name, uint32_t metaFlags);
void TransferRectOffsetValue(SwappedStreamReadTransfer& transfer, StoredRectOffset& offset, const char* name,
                             uint32_t metaFlags);
void TransferRectOffsetValue(TolerantReadTransfer& transfer, StoredRectOffset& offset, const char* name, uint32_t metaFlags);
void TransferRectOffsetValue(TypeTreeBuildTransfer& transfer, StoredRectOffset& offset, const char* name, uint32_t metaFlags);
