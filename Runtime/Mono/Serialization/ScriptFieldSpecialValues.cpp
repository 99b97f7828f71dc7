#include "Runtime/Mono/Serialization/ScriptFieldSpecialValues.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/Serialization/GUIStyleStoredLayout.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Rendering/Gradient.h"

namespace
{
void MakeWhenNull(ManagedClass klass, ManagedObjectRef& object)
{
    if (object.Get() != nullptr || klass == nullptr)
        return;
    object = ManagedObjectNew(klass);
    ManagedObjectRunConstructor(object.Get());
}

// The native object of a managed one of the API class (null for any other object, or once
// the native is gone).
template <class Managed, class Native> Native* NativeOf(ManagedObject object)
{
    if (object == nullptr || !ManagedClassIsSubclassOf(ManagedObjectGetClass(object), Managed::StaticClass()))
        return nullptr;
    return static_cast<Native*>(static_cast<Managed*>(object)->m_Ptr);
}

template <class Managed, class Native, class Stored, class Copy>
void FromManaged(ManagedClass klass, ManagedObjectRef& object, Stored& out, Copy copy)
{
    MakeWhenNull(klass, object);
    if (const Native* native = NativeOf<Managed, Native>(object.Get()))
        copy(*native, out);
}

template <class Managed, class Native, class Stored, class Copy>
void ToManaged(ManagedClass klass, const Stored& value, ManagedObjectRef& object, Copy copy)
{
    MakeWhenNull(klass, object);
    if (Native* native = NativeOf<Managed, Native>(object.Get()))
        copy(value, *native);
}

StoredRectOffset ToStored(const ::RectOffset& offset)
{
    return StoredRectOffset{offset.left, offset.right, offset.top, offset.bottom};
}
::RectOffset ToNative(const StoredRectOffset& offset)
{
    return ::RectOffset(offset.left, offset.right, offset.top, offset.bottom);
}

StoredGUIStyleState* StatesOf(StoredGUIStyle& style, int index)
{
    StoredGUIStyleState* const states[8] = {&style.normal,   &style.hover,   &style.active,   &style.focused,
                                            &style.onNormal, &style.onHover, &style.onActive, &style.onFocused};
    return states[index];
}

// Only the stored members: the style's run-time members stay as they are.
void CopyStyle(const ::GUIStyle& from, StoredGUIStyle& to)
{
    to.name = from.m_Name;
    for (int i = 0; i < ::GUIStyle::kStateCount; ++i)
    {
        StoredGUIStyleState& state = *StatesOf(to, i);
        state.background = from.m_States[i].background.GetInstanceID();
        const ColorRGBAf& color = from.m_States[i].textColor;
        state.textColor[0] = color.r;
        state.textColor[1] = color.g;
        state.textColor[2] = color.b;
        state.textColor[3] = color.a;
    }
    to.border = ToStored(from.m_Border);
    to.margin = ToStored(from.m_Margin);
    to.padding = ToStored(from.m_Padding);
    to.overflow = ToStored(from.m_Overflow);
    to.font = from.m_Font.GetInstanceID();
    to.fontSize = from.m_FontSize;
    to.fontStyle = from.m_FontStyle;
    to.alignment = from.m_Alignment;
    to.wordWrap = from.m_WordWrap;
    to.richText = from.m_RichText;
    to.textClipping = from.m_TextClipping;
    to.imagePosition = from.m_ImagePosition;
    to.contentOffset[0] = from.m_ContentOffset.x;
    to.contentOffset[1] = from.m_ContentOffset.y;
    to.fixedWidth = from.m_FixedWidth;
    to.fixedHeight = from.m_FixedHeight;
    to.stretchWidth = from.m_StretchWidth;
    to.stretchHeight = from.m_StretchHeight;
}

void CopyStyle(StoredGUIStyle from, ::GUIStyle& to)
{
    to.m_Name = from.name;
    for (int i = 0; i < ::GUIStyle::kStateCount; ++i)
    {
        const StoredGUIStyleState& state = *StatesOf(from, i);
        to.m_States[i].background = PPtr<Texture2D>(state.background);
        to.m_States[i].textColor = ColorRGBAf(state.textColor[0], state.textColor[1], state.textColor[2], state.textColor[3]);
    }
    to.m_Border = ToNative(from.border);
    to.m_Margin = ToNative(from.margin);
    to.m_Padding = ToNative(from.padding);
    to.m_Overflow = ToNative(from.overflow);
    to.m_Font = PPtr<Object>(from.font);
    to.m_FontSize = from.fontSize;
    to.m_FontStyle = from.fontStyle;
    to.m_Alignment = from.alignment;
    to.m_WordWrap = from.wordWrap;
    to.m_RichText = from.richText;
    to.m_TextClipping = from.textClipping;
    to.m_ImagePosition = from.imagePosition;
    to.m_ContentOffset = Vector2f(from.contentOffset[0], from.contentOffset[1]);
    to.m_FixedWidth = from.fixedWidth;
    to.m_FixedHeight = from.fixedHeight;
    to.m_StretchWidth = from.stretchWidth;
    to.m_StretchHeight = from.stretchHeight;
}

template <class V> void Assign(const V& from, V& to)
{
    to = from;
}
} // namespace

void GetNativeCurveFromManaged(ManagedClass klass, ManagedObjectRef& object, AnimationCurveTpl<float>& out)
{
    FromManaged<OrvexEngine::AnimationCurve, AnimationCurveTpl<float>>(klass, object, out, Assign<AnimationCurveTpl<float>>);
}
void GetNativeGradientFromManaged(ManagedClass klass, ManagedObjectRef& object, Gradient& out)
{
    FromManaged<OrvexEngine::Gradient, ::Gradient>(klass, object, out, Assign<::Gradient>);
}
void GetNativeRectOffsetFromManaged(ManagedClass klass, ManagedObjectRef& object, StoredRectOffset& out)
{
    FromManaged<OrvexEngine::RectOffset, ::RectOffset>(klass, object, out,
                                                       [](const ::RectOffset& from, StoredRectOffset& to) { to = ToStored(from); });
}
void GetNativeGUIStyleFromManaged(ManagedClass klass, ManagedObjectRef& object, StoredGUIStyle& out)
{
    FromManaged<OrvexEngine::GUIStyle, ::GUIStyle>(klass, object, out,
                                                   [](const ::GUIStyle& from, StoredGUIStyle& to) { CopyStyle(from, to); });
}

void GetNativeGUIStyleDefaults(StoredGUIStyle& out)
{
    CopyStyle(::GUIStyle(), out);
}

void SetManagedCurveFromNative(ManagedClass klass, const AnimationCurveTpl<float>& value, ManagedObjectRef& object)
{
    ToManaged<OrvexEngine::AnimationCurve, AnimationCurveTpl<float>>(klass, value, object, Assign<AnimationCurveTpl<float>>);
}
void SetManagedGradientFromNative(ManagedClass klass, const Gradient& value, ManagedObjectRef& object)
{
    ToManaged<OrvexEngine::Gradient, ::Gradient>(klass, value, object, Assign<::Gradient>);
}
void SetManagedRectOffsetFromNative(ManagedClass klass, const StoredRectOffset& value, ManagedObjectRef& object)
{
    ToManaged<OrvexEngine::RectOffset, ::RectOffset>(klass, value, object,
                                                     [](const StoredRectOffset& from, ::RectOffset& to) { to = ToNative(from); });
}
void SetManagedGUIStyleFromNative(ManagedClass klass, const StoredGUIStyle& value, ManagedObjectRef& object)
{
    ToManaged<OrvexEngine::GUIStyle, ::GUIStyle>(klass, value, object,
                                                 [](const StoredGUIStyle& from, ::GUIStyle& to) { CopyStyle(from, to); });
}

void CallGUIStyleAfterDeserialize(ManagedObject style)
{
    if (style == nullptr)
        return;
    ManagedMethod method = ManagedClassFindMethod(ManagedObjectGetClass(style), "InternalOnAfterDeserialize", -1);
    if (method == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.target = style;
    invocation.logException = true;
    invocation.Invoke(nullptr);
}
