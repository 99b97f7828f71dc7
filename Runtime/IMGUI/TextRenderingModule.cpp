#include "Runtime/IMGUI/TextRenderingModule.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"

namespace
{
class TextRenderingModule final : public TextRendering::ITextRendering
{
public:
    bool SetGUITexturePixelInset(Object& guiTexture, const Rectf& pixelInset) override
    {
        if (!guiTexture.IsDerivedFrom(ClassID(GUITexture)))
            return false;
        static_cast<GUITexture&>(guiTexture).SetPixelInset(pixelInset);
        return true;
    }

    bool GUILayerHitTest(Object& guiLayer, const Vector2f& screenPosition, Object*& hit) override
    {
        if (!guiLayer.IsDerivedFrom(ClassID(GUILayer)))
            return false;
        hit = static_cast<GUILayer&>(guiLayer).HitTest(Vector3f(screenPosition.x, screenPosition.y, 0.0f));
        return true;
    }

    void RenderGUILayerOfCamera(Object& camera) override
    {
        if (!camera.IsDerivedFrom(ClassID(Component)))
            return;
        Orvex::GameObject* object = static_cast<Orvex::Component&>(camera).GetGameObjectPtr();
        if (object == nullptr)
            return;
        GUILayer* layer = static_cast<GUILayer*>(object->GetComponentByClassID(ClassID(GUILayer)));
        if (layer != nullptr && layer->GetEnabled())
            layer->RenderGUILayer();
    }
};

TextRenderingModule gModule;
} // namespace

void InstallTextRenderingModule()
{
    SetTextRenderingInterface(&gModule);
}

void RemoveTextRenderingModule()
{
    if (GetTextRenderingInterface() == &gModule)
        SetTextRenderingInterface(nullptr);
}
