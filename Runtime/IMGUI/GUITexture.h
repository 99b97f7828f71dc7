#pragma once
// A GUI element that draws one texture into the rectangle of its transform (viewport units)
// plus a pixel inset, with four pixel borders kept unscaled (nine-slice).
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/GUIElement.h"

class Texture;
namespace Veltrace
{
class PropertySheet;
}

class GUITexture : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUITexture, GUIElement)
public:
    explicit GUITexture(MemoryLabel label);
    ~GUITexture() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;
    // (Re)builds the element's property sheet for the GUI texture shader.
    void BuildSheet();

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int left, int right, int top, int bottom);
    int GetLeftBorder() const { return m_LeftBorder; }
    int GetRightBorder() const { return m_RightBorder; }
    int GetTopBorder() const { return m_TopBorder; }
    int GetBottomBorder() const { return m_BottomBorder; }
    // How many times the sheet was built (a size or mip limit change rebuilds it).
    int GetSheetBuildCount() const { return m_SheetBuildCount; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void ReleaseSheet();

    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color;
    Rectf m_PixelInset;
    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;

    Veltrace::PropertySheet* m_Sheet = nullptr;
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_CachedMipLimit = 0;
    int m_SheetBuildCount = 0;
};
