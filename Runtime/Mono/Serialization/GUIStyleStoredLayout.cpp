#include "Runtime/Mono/Serialization/GUIStyleStoredLayout.h"
#include <type_traits>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
constexpr uint32_t kVectorNodeFlag = 0x200000;
constexpr uint32_t kHideInEditor = 1;

template <class T> constexpr bool kIsTypeTree = std::is_same_v<T, TypeTreeBuildTransfer>;
template <class T> constexpr bool kIsTolerant = std::is_same_v<T, TolerantReadTransfer>;
template <class T> constexpr bool kIsRemap = std::is_same_v<T, PPtrRemapTransfer>;

// Opens a composite member; false when a reader finds it not stored (nothing to close).
template <class T> bool Begin(T& transfer, const char* name, const char* typeName, const void* address, uint32_t metaFlags)
{
    if constexpr (kIsTypeTree<T>)
        transfer.BeginTransfer(name, typeName, address, metaFlags);
    else if constexpr (kIsTolerant<T>)
        return transfer.BeginTransfer(name, typeName, nullptr, true) != 0;
    return true;
}
template <class T> void End(T& transfer)
{
    if constexpr (kIsTypeTree<T> || kIsTolerant<T>)
        transfer.EndTransfer();
}

template <class T> void Reference(T& transfer, InstanceID& instanceID, const char* name, const char* typeName)
{
    if constexpr (kIsRemap<T>)
        transfer.RemapPPtr(instanceID);
    else if (Begin(transfer, name, typeName, &instanceID, 0))
    {
        if constexpr (kIsTypeTree<T>)
        {
            int32_t fileID = 0;
            int64_t pathID = 0;
            transfer.Transfer(fileID, "m_FileID", kHideInEditor);
            transfer.Transfer(pathID, "m_PathID", kHideInEditor);
        }
        else
            TransferPPtr(instanceID, transfer);
        End(transfer);
    }
}

template <class T> void Floats(T& transfer, float* values, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        transfer.Transfer(values[i], names[i]);
}

template <class T> void OffsetMembers(T& transfer, StoredRectOffset& offset)
{
    if constexpr (!kIsRemap<T>)
    {
        transfer.Transfer(offset.left, "m_Left");
        transfer.Transfer(offset.right, "m_Right");
        transfer.Transfer(offset.top, "m_Top");
        transfer.Transfer(offset.bottom, "m_Bottom");
    }
}

template <class T> bool Offset(T& transfer, StoredRectOffset& offset, const char* name, uint32_t metaFlags)
{
    if constexpr (kIsRemap<T>)
        return true;
    else
    {
        if (!Begin(transfer, name, "RectOffset", &offset, metaFlags))
            return false;
        OffsetMembers(transfer, offset);
        End(transfer);
        return true;
    }
}

template <class T> void State(T& transfer, StoredGUIStyleState& state, const char* name)
{
    static const char* const kColorNames[4] = {"r", "g", "b", "a"};
    if constexpr (kIsRemap<T>)
        Reference(transfer, state.background, "m_Background", "PPtr<Texture2D>");
    else if (Begin(transfer, name, "GUIStyleState", &state, 0))
    {
        Reference(transfer, state.background, "m_Background", "PPtr<Texture2D>");
        if (Begin(transfer, "m_TextColor", "ColorRGBA", state.textColor, kVectorNodeFlag))
        {
            Floats(transfer, state.textColor, kColorNames, 4);
            End(transfer);
        }
        End(transfer);
    }
}

template <class T> void Name(T& transfer, std::string& name)
{
    if constexpr (kIsTypeTree<T>)
    {
        transfer.BeginTransfer("m_Name", "string", &name, 0);
        transfer.BeginArrayTransfer("Array", "Array", nullptr, kHideInEditor);
        char character = 0;
        transfer.Transfer(character, "data");
        transfer.EndArrayTransfer();
        transfer.Align();
        transfer.EndTransfer();
    }
    else
        transfer.Transfer(name, "m_Name");
    transfer.Align();
}

template <class T> void StyleMembers(T& transfer, StoredGUIStyle& style)
{
    StoredGUIStyleState* const states[8] = {&style.normal,   &style.hover,   &style.active,   &style.focused,
                                            &style.onNormal, &style.onHover, &style.onActive, &style.onFocused};
    static const char* const kStateNames[8] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                               "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    if constexpr (kIsRemap<T>)
    {
        for (StoredGUIStyleState* state : states)
            State(transfer, *state, nullptr);
        Reference(transfer, style.font, "m_Font", "PPtr<Font>");
    }
    else
    {
        Name(transfer, style.name);
        for (int i = 0; i < 8; ++i)
            State(transfer, *states[i], kStateNames[i]);
        Offset(transfer, style.border, "m_Border", 0);
        Offset(transfer, style.margin, "m_Margin", 0);
        Offset(transfer, style.padding, "m_Padding", 0);
        Offset(transfer, style.overflow, "m_Overflow", 0);
        Reference(transfer, style.font, "m_Font", "PPtr<Font>");
        transfer.Transfer(style.fontSize, "m_FontSize");
        transfer.Transfer(style.fontStyle, "m_FontStyle");
        transfer.Transfer(style.alignment, "m_Alignment");
        transfer.Transfer(style.wordWrap, "m_WordWrap");
        transfer.Transfer(style.richText, "m_RichText");
        transfer.Align();
        transfer.Transfer(style.textClipping, "m_TextClipping");
        transfer.Transfer(style.imagePosition, "m_ImagePosition");
        static const char* const kOffsetNames[2] = {"x", "y"};
        if (Begin(transfer, "m_ContentOffset", "Vector2f", style.contentOffset, kVectorNodeFlag))
        {
            Floats(transfer, style.contentOffset, kOffsetNames, 2);
            End(transfer);
        }
        transfer.Transfer(style.fixedWidth, "m_FixedWidth");
        transfer.Transfer(style.fixedHeight, "m_FixedHeight");
        transfer.Transfer(style.stretchWidth, "m_StretchWidth");
        transfer.Transfer(style.stretchHeight, "m_StretchHeight");
        transfer.Align();
    }
}

template <class T> bool Style(T& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags)
{
    if constexpr (kIsRemap<T>)
    {
        if (metaFlags != 0)
            transfer.PushMetaFlag(metaFlags);
        StyleMembers(transfer, style);
        if (metaFlags != 0)
            transfer.PopMetaFlag();
        return true;
    }
    else
    {
        if (!Begin(transfer, name, "GUIStyle", &style, metaFlags))
            return false;
        StyleMembers(transfer, style);
        End(transfer);
        return true;
    }
}
} // namespace

#define ORVEX_GUISTYLE_PASS(Pass)                                                                            \
    bool TransferGUIStyleValue(Pass& transfer, StoredGUIStyle& style, const char* name, uint32_t metaFlags)  \
    {                                                                                                        \
        return Style(transfer, style, name, metaFlags);                                                      \
    }                                                                                                        \
    bool TransferRectOffsetValue(Pass& transfer, StoredRectOffset& offset, const char* name, uint32_t metaFlags) \
    {                                                                                                        \
        return Offset(transfer, offset, name, metaFlags);                                                    \
    }                                                                                                        \
    void TransferGUIStyleMembers(Pass& transfer, StoredGUIStyle& style)                                      \
    {                                                                                                        \
        StyleMembers(transfer, style);                                                                       \
    }                                                                                                        \
    void TransferRectOffsetMembers(Pass& transfer, StoredRectOffset& offset)                                 \
    {                                                                                                        \
        OffsetMembers(transfer, offset);                                                                     \
    }
ORVEX_GUISTYLE_PASS(StreamWriteTransfer)
ORVEX_GUISTYLE_PASS(StreamReadTransfer)
ORVEX_GUISTYLE_PASS(SwappedStreamReadTransfer)
ORVEX_GUISTYLE_PASS(TolerantReadTransfer)
ORVEX_GUISTYLE_PASS(TypeTreeBuildTransfer)
ORVEX_GUISTYLE_PASS(PPtrRemapTransfer)
#undef ORVEX_GUISTYLE_PASS
