#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIRect.h"
#include <cmath>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kHiddenDontSave = 61;
constexpr int kShaderMatGUIClip = 13;

PPtr<Texture2D> gClipTexture;
PPtr<Material> gTextureClipMaterial;
PPtr<Material> gTextClipMaterial;

float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

void FillClipPixel(uint8_t* pixel, int x, int y, int, void*)
{
    *pixel = (x == 0 || y == 0 || x == 15 || y == 15) ? 0 : 255;
}

Material* ClipMaterial(PPtr<Material>& slot, const char* shaderName)
{
    if (Material* material = slot.Get())
        return material;
    Shader* shader = GetBuiltinResourceManager().GetResource<Shader>(shaderName);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kHiddenDontSave);
    slot = PPtr<Material>(material);
    return material;
}

void DestroySlot(PPtr<Material>& slot)
{
    if (Material* material = slot.Get())
        DestroySingleObject(material);
    slot = PPtr<Material>();
}

GUIClip TopLevelClip()
{
    GUIClip clip;
    clip.physicalRect = Rectf(-10000, -10000, 40000, 40000);
    clip.screenRect = clip.physicalRect;
    clip.scrollOffset = Vector2f(10000, 10000);
    return clip;
}

void LoadDrawingState(const GUIClip& clip)
{
    if (!HasActiveGraphicsDevice())
        return;
    GfxDevice& device = *ActiveGraphicsDevice();
    const float x0 = RoundHalfUp(clip.physicalRect.x - clip.renderOffset.x);
    const float y0 = RoundHalfUp(clip.physicalRect.y - clip.renderOffset.y);
    float w0 = RoundHalfUp(clip.physicalRect.width);
    float h0 = RoundHalfUp(clip.physicalRect.height);
    if (w0 < 0)
        w0 = 0;
    if (h0 < 0)
        h0 = 0;
    float targetWidth = 0, targetHeight = 0;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        targetWidth = float(active->GetWidth());
        targetHeight = float(active->GetHeight());
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        targetWidth = float(screen->GetWidth());
        targetHeight = float(screen->GetHeight());
    }
    if (targetWidth <= 0 || targetHeight <= 0)
        return;
    const float kx = w0 / targetWidth, ky = h0 / targetHeight;
    device.SetViewport(RectInt{0, 0, int(targetWidth), int(targetHeight)});

    Matrix4x4f translate;
    translate.SetTranslate(Vector3f(x0 * kx, y0 * ky, 0));
    translate.ScaleInPlace(Vector3f(kx, ky, 1));
    const float left = -clip.scrollOffset.x * kx;
    const float top = -clip.scrollOffset.y * ky;
    Matrix4x4f projection;
    projection.SetOrtho(left, left + w0, top + h0, top, -1.0f, 100.0f);
    if (kx == 0 || ky == 0)
        projection.SetOrtho(0, 1, 1, 0, -1.0f, 100.0f); // nothing visible: keep the matrix finite
    else
        projection.MultiplyInPlace(translate);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::identity);
    device.SetWorldMatrix(Matrix4x4f::identity);
}
} // namespace

GUIClipState::GUIClipState() : m_Stack(kMemEditorGui), m_MouseInsideVisibleRect(0) {}

void GUIClipState::BeginOnGUI(GUIEvent& event)
{
    m_AbsoluteMousePosition = event.mousePosition;
    m_AbsoluteLastMousePosition =
        Vector2f(event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y);
    m_Stack.clear();
    m_Stack.push_back(TopLevelClip());
    Apply(event);
}

void GUIClipState::EndOnGUI(GUIEvent& event)
{
    if (event.type != GUIEvent::Ignore && event.type != GUIEvent::Used)
    {
        if (m_Stack.empty())
        {
            DebugLogMessage("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)",
                            0, "", 0, kLogModeError);
            return;
        }
        if (m_Stack.size() > 1)
            DebugLogMessage("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)",
                            0, "", 0, kLogModeError);
    }
    if (m_Stack.empty())
        return;
    m_Stack.erase(m_Stack.end() - 1);
    event.mousePosition = m_AbsoluteMousePosition;
    event.delta = Vector2f(m_AbsoluteMousePosition.x - m_AbsoluteLastMousePosition.x,
                           m_AbsoluteMousePosition.y - m_AbsoluteLastMousePosition.y);
}

void GUIClipState::Push(GUIEvent& event, const Rectf& screenRect, const Vector2f& scrollOffset,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        DebugLogMessage("GUIClip pushing empty stack not allowed.", 0, "", 0, kLogModeError);
        return;
    }
    const GUIClip parent = m_Stack.back();
    const Rectf& p = parent.physicalRect;
    Vector2f offset = scrollOffset;
    float left = screenRect.x + p.x + parent.scrollOffset.x;
    float top = screenRect.y + p.y + parent.scrollOffset.y;
    float right = left + screenRect.width;
    float bottom = top + screenRect.height;
    if (left < p.x)
    {
        offset.x += left - p.x;
        left = p.x;
    }
    if (top < p.y)
    {
        offset.y += top - p.y;
        top = p.y;
    }
    right = std::min(right, p.x + p.width);
    bottom = std::min(bottom, p.y + p.height);

    GUIClip clip;
    clip.physicalRect = Rectf(left, top, std::max(left, right) - left, std::max(top, bottom) - top);
    clip.screenRect = screenRect;
    clip.scrollOffset = offset;
    clip.globalScrollOffset =
        Vector2f(offset.x + parent.globalScrollOffset.x, offset.y + parent.globalScrollOffset.y);
    clip.renderOffset = resetOffset ? Vector2f(left + offset.x + renderOffset.x, top + offset.y + renderOffset.y)
                                    : Vector2f(parent.renderOffset.x + renderOffset.x,
                                               parent.renderOffset.y + renderOffset.y);
    m_Stack.push_back(clip);
    Apply(event);
}

void GUIClipState::Pop(GUIEvent& event)
{
    if (m_Stack.size() < 2)
    {
        DebugLogMessage("Invalid GUIClip stack popping", 0, "", 0, kLogModeError);
        return;
    }
    m_Stack.erase(m_Stack.end() - 1);
    Apply(event);
}

Vector2f GUIClipState::Unclip(const Vector2f& point) const
{
    if (m_Stack.empty())
        return Vector2f(0, 0);
    const GUIClip& c = m_Stack.back();
    return Vector2f(point.x - c.physicalRect.x - c.scrollOffset.x, point.y - c.physicalRect.y - c.scrollOffset.y);
}

void GUIClipState::Apply(GUIEvent& event)
{
    const GUIClip& clip = m_Stack.back();
    event.mousePosition = Unclip(m_AbsoluteMousePosition);
    m_MouseInsideVisibleRect = GUIRectContains(clip.physicalRect, m_AbsoluteMousePosition) ? -1 : 0;
    if (event.type != GUIEvent::ScrollWheel)
    {
        const Vector2f last = Unclip(m_AbsoluteLastMousePosition);
        event.delta = Vector2f(event.mousePosition.x - last.x, event.mousePosition.y - last.y);
    }
    m_VisibleRect = Rectf(-clip.scrollOffset.x, -clip.scrollOffset.y, clip.physicalRect.width, clip.physicalRect.height);
    if (event.type != GUIEvent::Repaint)
        return;
    GetGUIClipTexture();
    LoadDrawingState(clip);
    SetGUIClipTextureMatrix(m_VisibleRect);
}

bool CalculateGUIClipTextureMatrix(const Rectf& rect, float m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0f;
    m[15] = 1.0f; // w row (0, 0, 0, 1)
    // Column-major: element (row, column) at row + column * 4.
    if (!(rect.width > 0) || !(rect.height > 0))
        return false; // every position lands on texel (0, 0), the clear border
    const float sx = 0.875f / rect.width, sy = 0.875f / rect.height;
    m[0] = sx;
    m[12] = 0.0625f - sx * rect.x;
    m[5] = sy;
    m[13] = 0.0625f - sy * rect.y;
    m[14] = 1.0f; // z row (0, 0, 0, 1)
    return true;
}

void SetGUIClipTextureMatrix(const Rectf& rect)
{
    Matrix4x4f matrix;
    CalculateGUIClipTextureMatrix(rect, matrix.GetPtr());
    GetBuiltinShaderValues().SetMatrixParam(kShaderMatGUIClip, matrix);
}

Texture2D* GetGUIClipTexture()
{
    if (Texture2D* texture = gClipTexture.Get())
        return texture;
    Texture2D* texture = CreateBuiltinTexture2D("OrvexGUIClip", 16, 16, kTexFormatAlpha8, FillClipPixel, nullptr, 0, false);
    if (texture == nullptr)
        return nullptr;
    texture->GetSettings().m_FilterMode = kTexFilterPoint;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->ApplySettings();
    gClipTexture = PPtr<Texture2D>(texture);
    if (Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties)
        sheet->SetTexture(PropertyNameToIndex("_GUIClipTexture"), GetTexEnvTextureForTexture(texture));
    return texture;
}

Material* GetGUITextureClipMaterial()
{
    return ClipMaterial(gTextureClipMaterial, "Internal-GUITextureClip.shader");
}

Material* GetGUITextClipMaterial()
{
    return ClipMaterial(gTextClipMaterial, "Internal-GUITextureClipText.shader");
}

void CleanupGUIClipResources()
{
    DestroySlot(gTextureClipMaterial);
    DestroySlot(gTextClipMaterial);
    if (Texture2D* texture = gClipTexture.Get())
        DestroySingleObject(texture);
    gClipTexture = PPtr<Texture2D>();
}
