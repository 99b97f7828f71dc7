#pragma once
// A GUI manager for one test (made and destroyed by the fixture when the engine has none),
// scripts whose OnGUI is a test's lambda, and a text double that measures 10 units per
// character and 16 per line.
#include <functional>
#include <string>
#include <vector>
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUITextMeshes.h"

class TestGUIScript : public GUIScript
{
public:
    explicit TestGUIScript(std::function<void(ImmediateGUIState&)> body, bool layout = true)
        : m_Body(std::move(body)), m_Layout(layout)
    {
    }
    // The script host's steps around OnGUI: clip stack and GUI state begin, the body, the ends.
    bool CallOnGUI(int layoutMode, int skin) override;
    bool UsesGUILayout() const override { return m_Layout; }
    ObjectGUIState& GetObjectGUIState() override { return m_State; }

    // The event types the body saw, in order.
    std::vector<int> seen;

private:
    std::function<void(ImmediateGUIState&)> m_Body;
    bool m_Layout;
    ObjectGUIState m_State;
};

class GUIManagerScope
{
public:
    GUIManagerScope();
    ~GUIManagerScope();
    GUIManagerScope(const GUIManagerScope&) = delete;
    GUIManagerScope& operator=(const GUIManagerScope&) = delete;

private:
    bool m_Created;
    int m_Hot = 0;
    int m_Keyboard = 0;
};

class FixedWidthText : public GUITextMeshes
{
public:
    bool GetTextSize(const GUITextSettings& settings, Vector2f& size) override;
    void DrawText(const GUITextSettings& settings, const Rectf& textRect) override;
    Vector2f GetCursorPosition(const GUITextSettings& settings, const Rectf& rect, int index) override;
    float GetLineHeight(Object*, int) override { return 16.0f; }
    Object* GetBuiltinFont() override { return font; }

    Object* font = nullptr;
    std::vector<Rectf> drawn;
};

// Installs the double for its lifetime.
class TextMeshesScope
{
public:
    explicit TextMeshesScope(GUITextMeshes* meshes) : m_Previous(GetGUITextMeshes()) { SetGUITextMeshes(meshes); }
    ~TextMeshesScope() { SetGUITextMeshes(m_Previous); }
    TextMeshesScope(const TextMeshesScope&) = delete;
    TextMeshesScope& operator=(const TextMeshesScope&) = delete;

private:
    GUITextMeshes* m_Previous;
};

GUIEvent MakeMouseEvent(int type, float x, float y);
