#include "Runtime/IMGUI/GUIStyle.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIRect.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUITextMeshes.h"

namespace
{
PPtr<Object> gDefaultFont;
GUITextMeshes* gTextMeshes = nullptr;

const float kHorizontalFactor[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
const float kVerticalFactor[9] = {0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1};

float RoundHalfUp(float v)
{
    return std::floor(v + 0.5f);
}

bool Resolves(const GUIStyleState& state)
{
    return state.background.Get() != nullptr;
}

uint8_t ToByte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

ColorRGBA32 ToColor32(const ColorRGBAf& c)
{
    return ColorRGBA32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

Vector2f ImageSize(const GUIContent& content)
{
    if (content.image == nullptr)
        return Vector2f(0, 0);
    return Vector2f(float(content.image->GetDataWidth()), float(content.image->GetDataHeight()));
}

bool HasText(const GUIContent& content)
{
    return content.text.length > 0;
}
} // namespace

GUITextMeshes* GetGUITextMeshes()
{
    return gTextMeshes;
}

void SetGUITextMeshes(GUITextMeshes* meshes)
{
    gTextMeshes = meshes;
}

Rectf RectOffset::Add(const Rectf& r) const
{
    return Rectf(r.x - left, r.y - top, r.width + left + right, r.height + top + bottom);
}

Rectf RectOffset::Remove(const Rectf& r) const
{
    return Rectf(r.x + left, r.y + top, r.width - left - right, r.height - top - bottom);
}

void GUIStyle::SetDefaultFont(Object* font)
{
    gDefaultFont = PPtr<Object>(font);
}

Object* GUIStyle::GetDefaultFont()
{
    return gDefaultFont.Get();
}

Object* GUIStyle::GetCurrentFont() const
{
    if (Object* font = m_Font.Get())
        return font;
    if (Object* font = gDefaultFont.Get())
        return font;
    return gTextMeshes != nullptr ? gTextMeshes->GetBuiltinFont() : nullptr;
}

int GUIStyle::ChooseState(bool isHover, bool isActive, bool on, bool hasKeyboardFocus, bool enabled) const
{
    const int base = on ? kOnNormal : kNormal;
    int result = base;
    if (isHover && Resolves(m_States[base + kHover]))
        result = base + kHover;
    if (hasKeyboardFocus)
    {
        if (Resolves(m_States[base + kFocused]))
            result = base + kFocused;
        else if (Resolves(m_States[base + kHover]))
            result = base + kHover;
    }
    if (isActive && isHover && Resolves(m_States[base + kActive]))
        result = base + kActive;
    if (!enabled || !Resolves(m_States[result]))
    {
        if (!on)
            return kNormal;
        return Resolves(m_States[kOnNormal]) ? int(kOnNormal) : int(kNormal);
    }
    return result;
}

void GUIStyle::DrawControl(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, int controlID,
                           bool on) const
{
    const GUIEvent& event = state.GetCurrentEvent();
    const int hot = state.GetHotControl();
    const bool inside = GUIRectContains(rect, event.mousePosition);
    bool hover = false;
    if (inside && state.m_CanvasGUIState.IsMouseInsideVisibleRect())
    {
        state.m_MouseUsed = 1;
        hover = hot == 0 || hot == controlID;
    }
    const bool active = hot == controlID && state.IsEnabled() && inside;
    const bool focus = state.GetKeyboardControl() == controlID && state.IsEnabled();
    Draw(state, rect, content, hover, active, on, focus);
    if (content.tooltip.length > 0)
    {
        if (active || hover || hot == controlID)
            state.SetMouseTooltip(content.tooltip);
        if (focus)
            state.SetKeyboardTooltip(content.tooltip);
    }
}

GUIStyle::ContentRects GUIStyle::CalcContentRects(const Rectf& content, const Vector2f& imageSize,
                                                  const Vector2f& textSize) const
{
    ContentRects out;
    Vector2f image = imageSize;
    if (imageSize.x > 0 && imageSize.y > 0)
    {
        float s = 1.0f;
        switch (m_ImagePosition)
        {
        case kImageLeft:
            s = std::clamp(std::min((content.width - textSize.x) / imageSize.x, content.height / imageSize.y), 0.0f, 1.0f);
            break;
        case kImageAbove:
            s = std::clamp(std::min(content.width / imageSize.x, (content.height - textSize.y) / imageSize.y), 0.0f, 1.0f);
            break;
        case kImageOnly:
            s = std::min(std::min(content.width / imageSize.x, content.height / imageSize.y), 1.0f);
            break;
        default:
            break;
        }
        out.imageScale = s;
        image = Vector2f(RoundHalfUp(imageSize.x * s), RoundHalfUp(imageSize.y * s));
    }
    else
        image = Vector2f(0, 0);

    Vector2f block;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        block = Vector2f(image.x + textSize.x, std::max(image.y, textSize.y));
        break;
    case kImageAbove:
        block = Vector2f(std::max(image.x, textSize.x), image.y + textSize.y);
        break;
    case kImageOnly:
        block = image;
        break;
    default:
        block = textSize;
        break;
    }
    const bool known = m_Alignment >= 0 && m_Alignment <= 8;
    const float hf = known ? kHorizontalFactor[m_Alignment] : 0.0f;
    const float vf = known ? kVerticalFactor[m_Alignment] : 0.0f;
    const float bx = std::floor(content.x + (content.width - block.x) * hf + m_ContentOffset.x + 0.5f);
    const float by = std::floor(content.y + (content.height - block.y) * vf + m_ContentOffset.y + 0.5f);

    switch (m_ImagePosition)
    {
    case kImageLeft:
        out.image = Rectf(bx, by + (block.y - image.y) / 2, image.x, image.y);
        if (image.x > 0)
            out.text = Rectf(bx + image.x + 1, by + (block.y - textSize.y) / 2, textSize.x, textSize.y);
        else
            out.text = Rectf(bx, by + (block.y - textSize.y) / 2, textSize.x, textSize.y);
        break;
    case kImageAbove:
        out.image = Rectf(std::floor(bx + (block.x - image.x) / 2 + 0.5f), by, image.x, image.y);
        out.text = Rectf(std::floor(bx + (block.x - textSize.x) / 2 + 0.5f), by + image.y, textSize.x, textSize.y);
        break;
    case kImageOnly:
        out.image = Rectf(std::floor(bx + (block.x - image.x) / 2 + 0.5f), by, image.x, image.y);
        break;
    default:
        out.text = Rectf(bx, by, textSize.x, textSize.y);
        break;
    }
    return out;
}

namespace
{
GUITextSettings TextSettings(const GUIStyle& style, const GUIContent& content, float wrapWidth, ColorRGBA32 color)
{
    GUITextSettings settings;
    settings.text = &content.text;
    settings.font = style.GetCurrentFont();
    settings.anchor = style.m_Alignment;
    settings.wordWrapWidth = wrapWidth;
    settings.richText = style.m_RichText;
    settings.color = color;
    settings.fontSize = style.m_FontSize;
    settings.fontStyle = style.m_FontStyle;
    return settings;
}

Vector2f MeasureText(const GUITextSettings& settings)
{
    Vector2f size(0, 0);
    if (gTextMeshes == nullptr || settings.text == nullptr || settings.text->length == 0)
        return size;
    if (!gTextMeshes->GetTextSize(settings, size))
        return Vector2f(0, 0);
    return size;
}
} // namespace

void GUIStyle::Draw(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, bool isHover,
                    bool isActive, bool on, bool hasKeyboardFocus) const
{
    const float width = m_FixedWidth != 0 ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0 ? m_FixedHeight : rect.height;
    const float x0 = RoundHalfUp(rect.x), y0 = RoundHalfUp(rect.y);
    const float x1 = RoundHalfUp(rect.x + width), y1 = RoundHalfUp(rect.y + height);
    const Rectf drawn(x0, y0, x1 - x0, y1 - y0);
    const Rectf& visible = state.m_CanvasGUIState.GetVisibleRect();
    // A clip without area shows nothing: skip rather than feed the device a degenerate mask.
    if (!(visible.width > 0) || !(visible.height > 0))
        return;
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;

    const bool enabled = state.IsEnabled();
    const GUIStyleState& chosen = m_States[ChooseState(isHover, isActive, on, hasKeyboardFocus, enabled)];
    const ColorRGBAf disabledFactor = enabled ? ColorRGBAf(1, 1, 1, 1) : ColorRGBAf(1, 1, 1, 0.5f);
    const GUIOnGUIState& gui = state.m_OnGUIState;

    SetGUIClipTextureMatrix(visible);
    if (Texture2D* background = chosen.background.Get())
    {
        const ColorRGBAf color = Multiply(Multiply(gui.color, gui.backgroundColor), disabledFactor);
        const Rectf grown = m_Overflow.Add(drawn);
        DrawGUITexture(grown, background, m_Border.left, m_Border.right, m_Border.top, m_Border.bottom,
                       ToColor32(color).GetUInt32(), GetGUITextureClipMaterial());
    }

    // Content.
    const ColorRGBAf imageColor = Multiply(Multiply(gui.color, gui.contentColor), disabledFactor);
    const ColorRGBAf textColor = Multiply(imageColor, chosen.textColor);
    const Rectf contentRect = m_Padding.Remove(drawn);
    const Vector2f imageSize = m_ImagePosition != kTextOnly ? ImageSize(content) : Vector2f(0, 0);
    Vector2f textSize(0, 0);
    GUITextSettings settings;
    const bool drawText = m_ImagePosition != kImageOnly && HasText(content);
    if (drawText)
    {
        float wrap = -1.0f;
        if (m_WordWrap)
        {
            wrap = contentRect.width;
            if (m_ImagePosition == kImageLeft && imageSize.x > 0 && imageSize.y > 0)
            {
                const float fit = std::clamp(
                    std::min(contentRect.width / imageSize.x, contentRect.height / imageSize.y), 0.0f, 1.0f);
                wrap -= RoundHalfUp(imageSize.x * fit);
            }
        }
        settings = TextSettings(*this, content, wrap, ToColor32(textColor));
        textSize = MeasureText(settings);
    }
    const ContentRects rects = CalcContentRects(contentRect, imageSize, textSize);

    if (drawText && gTextMeshes != nullptr && settings.font != nullptr)
    {
        bool draw = true;
        bool clipped = false;
        if (m_TextClipping == 1 && (textSize.x > contentRect.width || textSize.y > contentRect.height))
        {
            Rectf clip(contentRect.x + m_ContentOffset.x + m_ClipOffset.x,
                       contentRect.y + m_ContentOffset.y + m_ClipOffset.y, contentRect.width, contentRect.height);
            const float left = std::max(clip.x, visible.x), top = std::max(clip.y, visible.y);
            const float right = std::min(clip.x + clip.width, visible.x + visible.width);
            const float bottom = std::min(clip.y + clip.height, visible.y + visible.height);
            clip = Rectf(left, top, right - left, bottom - top);
            if (clip.width <= 0 || clip.height <= 0)
                draw = false;
            else
            {
                SetGUIClipTextureMatrix(clip);
                clipped = true;
            }
        }
        if (draw)
            gTextMeshes->DrawText(settings, rects.text);
        if (clipped)
            SetGUIClipTextureMatrix(visible);
    }
    if (content.image != nullptr && m_ImagePosition != kTextOnly && rects.image.width != 0)
        DrawGUITexture(rects.image, content.image, 0, 0, 0, 0, ToColor32(imageColor).GetUInt32(),
                       GetGUITextureClipMaterial());
}

Vector2f GUIStyle::CalcSize(const GUIContent& content) const
{
    if (m_FixedWidth != 0 && m_FixedHeight != 0)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    Vector2f text(0, 0), image(0, 0);
    const bool hasText = HasText(content), hasImage = content.image != nullptr;
    if (m_ImagePosition != kImageOnly && hasText)
        text = MeasureText(TextSettings(*this, content, -1.0f, ColorRGBA32()));
    if (m_ImagePosition != kTextOnly && hasImage)
        image = ImageSize(content);
    Vector2f size;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        size = Vector2f(text.x + image.x, std::max(text.y, image.y));
        break;
    case kImageAbove:
        size = Vector2f(std::max(text.x, image.x), text.y + image.y);
        break;
    case kImageOnly:
        size = image;
        break;
    default:
        size = text;
        break;
    }
    if (m_ImagePosition != kImageOnly && !hasText && !hasImage)
        size.y = GetLineHeight();
    size.x += float(m_Padding.Horizontal());
    size.y += float(m_Padding.Vertical());
    if (m_FixedWidth != 0)
        size.x = m_FixedWidth;
    if (m_FixedHeight != 0)
        size.y = m_FixedHeight;
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const
{
    if (m_FixedHeight != 0)
        return m_FixedHeight;
    float textHeight = 0;
    if (m_ImagePosition != kImageOnly && HasText(content))
    {
        const float wrap = m_WordWrap ? width - float(m_Padding.Horizontal()) : -1.0f;
        textHeight = MeasureText(TextSettings(*this, content, wrap, ColorRGBA32())).y;
    }
    const float imageHeight = m_ImagePosition != kTextOnly ? ImageSize(content).y : 0.0f;
    float height;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        height = std::max(textHeight, imageHeight);
        break;
    case kImageAbove:
        height = textHeight + imageHeight;
        break;
    case kImageOnly:
        height = imageHeight;
        break;
    default:
        height = textHeight;
        break;
    }
    return height + float(m_Padding.Vertical());
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const
{
    if (m_FixedWidth != 0)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    float w = 0;
    if (m_ImagePosition != kImageOnly && HasText(content))
        w = MeasureText(TextSettings(*this, content, -1.0f, ColorRGBA32())).x;
    maxWidth = w;
    minWidth = m_WordWrap && w >= 32 ? 32.0f : w;
    if (content.image != nullptr && m_ImagePosition != kTextOnly)
    {
        const float iw = ImageSize(content).x;
        if (m_ImagePosition == kImageOnly)
            minWidth = maxWidth = iw;
        else if (m_ImagePosition == kImageAbove)
        {
            minWidth = std::max(minWidth, iw);
            maxWidth = std::max(maxWidth, iw);
        }
        else
        {
            minWidth += iw;
            maxWidth += iw;
        }
    }
    minWidth += float(m_Padding.Horizontal());
    maxWidth += float(m_Padding.Horizontal());
}

float GUIStyle::GetLineHeight() const
{
    Object* font = GetCurrentFont();
    if (gTextMeshes == nullptr || font == nullptr)
        return 0;
    return gTextMeshes->GetLineHeight(font, m_FontSize);
}

Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& rect, const GUIContent& content, int index) const
{
    if (gTextMeshes == nullptr || !HasText(content))
        return Vector2f(0, 0);
    const Rectf contentRect = m_Padding.Remove(rect);
    GUITextSettings settings = TextSettings(*this, content, m_WordWrap ? contentRect.width : -1.0f, ColorRGBA32());
    if (settings.font == nullptr)
        return Vector2f(0, 0);
    const Vector2f p = gTextMeshes->GetCursorPosition(settings, contentRect, index);
    return Vector2f(p.x + m_ContentOffset.x + m_ClipOffset.x, p.y + m_ContentOffset.y + m_ClipOffset.y);
}
