#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/GenericStack.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include "ScriptAPI/IMGUI/GUILayoutSizers.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/Screen.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(int32_t, Rect&)> gGetWindowRect(
    "OrvexEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32)");
InternalCallBinding<void(int32_t, const Rect&)> gMoveWindow(
    "OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,OrvexEngine.Rect&)");

EventType CurrentType()
{
    const Ref<Event>& event = Event::get_current();
    if (event.Get() == nullptr)
        throw NullReferenceException("Object reference not set to an instance of an object");
    return event->get_type();
}

float ClampSize(float v, float lo, float hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

Ref<GUILayoutGroup> AsGroup(const Ref<ScriptingObject>& object)
{
    if (object && !object->GetScriptingClass()->IsSubclassOf(GUILayoutGroup::StaticClass()))
        throw InvalidCastException("Specified cast is not valid.");
    return Ref<GUILayoutGroup>(static_cast<GUILayoutGroup*>(object.Get()));
}

// A group of a later event: the entry the layout event made in its place, which must be one.
Ref<GUILayoutGroup> FetchGroup(GUILayoutGroup& parent)
{
    Ref<GUILayoutEntry> entry = parent.GetNext();
    if (!entry || !entry->GetScriptingClass()->IsSubclassOf(GUILayoutGroup::StaticClass()))
    {
        const std::string message = "GUILayout: Mismatched LayoutGroup." +
                                    std::string(EventTypeName(Event::get_current()->get_type()).View());
        throw ArgumentException(ScriptString(std::string_view(message)));
    }
    Ref<GUILayoutGroup> group(static_cast<GUILayoutGroup*>(entry.Get()));
    group->ResetCursor();
    return group;
}

// A fresh tree root in the cache and in the working view.
void RenewTree(LayoutCache& cache, const Ref<GUILayoutGroup>& top)
{
    cache.topLevel = CurrentLayoutCache().topLevel = top;
    cache.layoutGroups->Clear();
    cache.layoutGroups->Push(top);
    cache.windows = CurrentLayoutCache().windows = NewScriptObject<GUILayoutGroup>();
}
} // namespace

std::map<int32_t, Ref<LayoutCache>> GUILayoutUtility::storedLayouts;
std::map<int32_t, Ref<LayoutCache>> GUILayoutUtility::storedWindows;
Ref<LayoutCache> GUILayoutUtility::current;
Rect GUILayoutUtility::kDummyRect = Rect(0, 0, 1, 1);
Ref<GUIStyle> GUILayoutUtility::s_SpaceStyle;

LayoutCache& CurrentLayoutCache()
{
    if (GUILayoutUtility::current.Get() == nullptr)
        GUILayoutUtility::current = NewScriptObject<LayoutCache>();
    return *GUILayoutUtility::current;
}

LayoutCache::LayoutCache()
    : topLevel(NewScriptObject<GUILayoutGroup>()), layoutGroups(NewScriptObject<GenericStack>()),
      windows(NewScriptObject<GUILayoutGroup>())
{
    layoutGroups->Push(topLevel);
}

Ref<LayoutCache> GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    std::map<int32_t, Ref<LayoutCache>>& stored = isWindow ? storedWindows : storedLayouts;
    Ref<LayoutCache>& cache = stored[instanceID];
    if (!cache)
        cache = NewScriptObject<LayoutCache>();
    LayoutCache& working = CurrentLayoutCache();
    working.topLevel = cache->topLevel;
    working.layoutGroups = cache->layoutGroups;
    working.windows = cache->windows;
    return cache;
}

void GUILayoutUtility::Begin(int32_t instanceID)
{
    Ref<LayoutCache> cache = SelectIDList(instanceID, false);
    if (CurrentType() == EventType::Layout)
        RenewTree(*cache, NewScriptObject<GUILayoutGroup>());
}

void GUILayoutUtility::BeginWindow(int32_t windowID, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    Ref<LayoutCache> cache = SelectIDList(windowID, true);
    if (CurrentType() != EventType::Layout)
        return;
    Ref<GUILayoutGroup> top = NewScriptObject<GUILayoutGroup>();
    top->set_style(style);
    top->windowID = windowID;
    if (!options.IsNull())
        top->ApplyOptions(options);
    RenewTree(*cache, top);
}

void GUILayoutUtility::EndGroup(const ScriptString& /*groupName*/)
{
}

void GUILayoutUtility::Layout()
{
    GUILayoutGroup& top = *CurrentLayoutCache().topLevel;
    if (top.windowID == -1)
    {
        top.CalcWidth();
        top.SetHorizontal(0, std::min(float(Screen::get_width()), top.maxWidth));
        top.CalcHeight();
        top.SetVertical(0, std::min(float(Screen::get_height()), top.maxHeight));
    }
    else
        LayoutSingleGroup(CurrentLayoutCache().topLevel);
    LayoutFreeGroup(CurrentLayoutCache().windows);
}

void GUILayoutUtility::LayoutFromEditorWindow()
{
    GUILayoutGroup& top = *CurrentLayoutCache().topLevel;
    top.CalcWidth();
    top.SetHorizontal(0, float(Screen::get_width()));
    top.CalcHeight();
    top.SetVertical(0, float(Screen::get_height()));
    LayoutFreeGroup(CurrentLayoutCache().windows);
}

void GUILayoutUtility::LayoutFreeGroup(const Ref<GUILayoutGroup>& toplevel)
{
    for (const Ref<GUILayoutEntry>& entry : toplevel->entries)
        LayoutSingleGroup(AsGroup(entry));
    toplevel->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(const Ref<GUILayoutGroup>& i)
{
    if (!i->isWindow)
    {
        float savedMin = i->minWidth, savedMax = i->maxWidth;
        i->CalcWidth();
        i->SetHorizontal(i->rect.m_XMin, ClampSize(i->maxWidth, savedMin, savedMax));
        savedMin = i->minHeight;
        savedMax = i->maxHeight;
        i->CalcHeight();
        i->SetVertical(i->rect.m_YMin, ClampSize(i->maxHeight, savedMin, savedMax));
        return;
    }
    i->CalcWidth();
    const Rect r = Internal_GetWindowRect(i->windowID);
    i->SetHorizontal(r.m_XMin, ClampSize(r.m_Width, i->minWidth, i->maxWidth));
    i->CalcHeight();
    i->SetVertical(r.m_YMin, ClampSize(r.m_Height, i->minHeight, i->maxHeight));
    Internal_MoveWindow(i->windowID, i->rect);
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    Rect result;
    gGetWindowRect(windowID, result);
    return result;
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, const Rect& r)
{
    const Rect copy = r;
    gMoveWindow(windowID, copy);
}

Ref<GUILayoutGroup> GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(ScriptingClass* LayoutType)
{
    if (LayoutType == nullptr || !LayoutType->IsSubclassOf(GUILayoutGroup::StaticClass()) ||
        LayoutType->GetFactory() == nullptr)
        throw ArgumentException("LayoutType needs to be of type GUILayoutGroup");
    Ref<ScriptingObject> made(LayoutType->GetFactory()(LayoutType));
    return Ref<GUILayoutGroup>(static_cast<GUILayoutGroup*>(made.Get()));
}

Ref<GUILayoutGroup> GUILayoutUtility::BeginLayoutGroup(const Ref<GUIStyle>& style, const GUILayoutOptions& options,
                                                       ScriptingClass* LayoutType)
{
    const EventType type = CurrentType();
    Ref<GUILayoutGroup> g;
    if (type == EventType::Layout || type == EventType::Used)
    {
        g = CreateGUILayoutGroupInstanceOfType(LayoutType);
        g->set_style(style);
        if (!options.IsNull())
            g->ApplyOptions(options);
        CurrentLayoutCache().topLevel->Add(g);
    }
    else
        g = FetchGroup(*CurrentLayoutCache().topLevel);
    CurrentLayoutCache().layoutGroups->Push(g);
    CurrentLayoutCache().topLevel = g;
    return g;
}

void GUILayoutUtility::EndLayoutGroup()
{
    CurrentType();
    CurrentLayoutCache().layoutGroups->Pop();
    CurrentLayoutCache().topLevel = AsGroup(CurrentLayoutCache().layoutGroups->Peek());
}

Ref<GUILayoutGroup> GUILayoutUtility::BeginLayoutArea(const Ref<GUIStyle>& style, ScriptingClass* LayoutType)
{
    const EventType type = CurrentType();
    Ref<GUILayoutGroup> g;
    if (type == EventType::Layout || type == EventType::Used)
    {
        g = CreateGUILayoutGroupInstanceOfType(LayoutType);
        g->set_style(style);
        CurrentLayoutCache().windows->Add(g);
    }
    else
        g = FetchGroup(*CurrentLayoutCache().windows);
    CurrentLayoutCache().layoutGroups->Push(g);
    CurrentLayoutCache().topLevel = g;
    return g;
}

Rect GUILayoutUtility::GetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style,
                               const GUILayoutOptions& options)
{
    return DoGetRect(content, style, options);
}

Rect GUILayoutUtility::DoGetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style,
                                 const GUILayoutOptions& options)
{
    GUIUtility::CheckOnGUI();
    const EventType type = CurrentType();
    if (type == EventType::Layout)
    {
        GUIStyle& s = LayoutStyle(style);
        if (s.get_isHeightDependantOnWidth())
            CurrentLayoutCache().topLevel->Add(NewScriptObject<GUIWordWrapSizer>(style, content, options));
        else
        {
            const Vector2 size = s.CalcSize(content);
            CurrentLayoutCache().topLevel->Add(NewScriptObject<GUILayoutEntry>(size.x, size.x, size.y, size.y, style, options));
        }
        return kDummyRect;
    }
    if (type == EventType::Used)
        return kDummyRect;
    return CurrentLayoutCache().topLevel->GetNext()->rect;
}

Ref<GUIStyle> GUILayoutUtility::get_spaceStyle()
{
    if (!s_SpaceStyle)
        s_SpaceStyle = NewScriptObject<GUIStyle>();
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::LayoutCache, "OrvexEngine.dll", "OrvexEngine", "LayoutCache", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_FIELD(topLevel);
    ORVEX_FIELD(layoutGroups);
    ORVEX_FIELD(windows);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::GUILayoutUtility, "OrvexEngine.dll", "OrvexEngine", "GUILayoutUtility",
                   ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(EndGroup);
    ORVEX_METHOD(GetRect);
    ORVEX_STATIC_FIELD(current);
    ORVEX_STATIC_FIELD(kDummyRect);
    ORVEX_STATIC_FIELD(s_SpaceStyle);
}
