#pragma once
// How a control looks, as handles over the engine's style records: GUIStyle, one of its
// states (GUIStyleState) and its offset records (RectOffset). Drawing and measuring happen in
// the engine; handles a style hands out borrow its memory and keep it alive.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Texture2D.h"

class GUIStyle;
struct GUIStyleState;
struct RectOffset;

namespace OrvexEngine
{
class GUIContent;
class GUIStyle;

enum class ImagePosition : int32_t
{
    ImageLeft = 0,
    ImageAbove = 1,
    ImageOnly = 2,
    TextOnly = 3,
};

struct Internal_DrawArguments
{
    void* target = nullptr;
    Rect position;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
};

class GUIStyleState final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUIStyleState)
public:
    GUIStyleState();
    GUIStyleState(const Ref<GUIStyle>& sourceStyle, void* source);
    ~GUIStyleState() override;
    GUIStyleState(const GUIStyleState&) = delete;
    GUIStyleState& operator=(const GUIStyleState&) = delete;

    void set_textColor(const Color& value);
    Ref<Texture2D> get_background() const { return m_Background; }

    ::GUIStyleState* m_Ptr = nullptr;
    Ref<GUIStyle> m_SourceStyle;
    Ref<Texture2D> m_Background;

private:
    friend class GUIStyle;
    void Init();
    void Cleanup();
    Ref<Texture2D> GetBackgroundInternal() const;
};

class RectOffset final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(RectOffset)
public:
    RectOffset();
    RectOffset(const Ref<GUIStyle>& sourceStyle, void* source);
    RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
    ~RectOffset() override;
    RectOffset(const RectOffset&) = delete;
    RectOffset& operator=(const RectOffset&) = delete;

    int32_t get_left() const;
    void set_left(int32_t value);
    int32_t get_right() const;
    void set_right(int32_t value);
    int32_t get_top() const;
    void set_top(int32_t value);
    int32_t get_bottom() const;
    void set_bottom(int32_t value);
    int32_t get_horizontal() const;
    int32_t get_vertical() const;
    Rect Add(const Rect& rect) const;
    Rect Remove(const Rect& rect) const;
    ScriptString ToString() const;

    ::RectOffset* m_Ptr = nullptr;
    Ref<GUIStyle> m_SourceStyle;

private:
    void Init();
    void Cleanup();
};

class GUIStyle final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUIStyle)
public:
    GUIStyle();
    ~GUIStyle() override;
    GUIStyle(const GUIStyle&) = delete;
    GUIStyle& operator=(const GUIStyle&) = delete;

    ScriptString get_name() const;
    void set_name(const ScriptString& value);
    Ref<GUIStyleState> get_normal();
    Ref<RectOffset> get_margin();
    Ref<RectOffset> get_padding();
    ImagePosition get_imagePosition() const;
    bool get_wordWrap() const;
    float get_fixedWidth() const;
    float get_fixedHeight() const;
    bool get_stretchWidth() const;
    void set_stretchWidth(bool value);
    bool get_stretchHeight() const;
    void set_stretchHeight(bool value);
    float get_lineHeight() const;
    bool get_isHeightDependantOnWidth() const;

    void Draw(const Rect& position, const Ref<GUIContent>& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus);
    void Draw(const Rect& position, const Ref<GUIContent>& content, int32_t controlID);
    void Draw(const Rect& position, const Ref<GUIContent>& content, int32_t controlID, bool on);
    Vector2 GetCursorPixelPosition(const Rect& position, const Ref<GUIContent>& content, int32_t cursorStringIndex);
    Vector2 CalcSize(const Ref<GUIContent>& content) const;
    float CalcHeight(const Ref<GUIContent>& content, float width) const;
    void CalcMinMaxWidth(const Ref<GUIContent>& content, float& minWidth, float& maxWidth) const;
    ScriptString ToString() const;

    // A read replaced the native record: what the handles read once is read again.
    void InternalOnAfterDeserialize();

    static void SetDefaultFont(const Ref<Object>& font);
    static Ref<GUIStyle> get_none();

    ::GUIStyle* m_Ptr = nullptr;
    static bool showKeyboardFocus;
    static Ref<GUIStyle> s_None;

    // Handles a style hands out keep the style alive, so the style knows them only weakly:
    // a handle forgets itself here when it goes.
    void ForgetHandle(const ScriptingObject* handle);

private:
    void Init();
    void Cleanup();
    void* GetStyleStatePtr(int32_t index);
    void* GetRectOffsetPtr(int32_t index);

    GUIStyleState* m_Normal = nullptr;
    RectOffset* m_Margin = nullptr;
    RectOffset* m_Padding = nullptr;
};

void DefineGUIStyleClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::ImagePosition)
