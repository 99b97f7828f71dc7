#include "Runtime/IMGUI/TextRenderingModule.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

namespace
{
TextRenderingPrivate::Font* AsFont(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(ClassID(Font)) ? static_cast<TextRenderingPrivate::Font*>(object)
                                                                     : nullptr;
}

class TextRenderingModule final : public TextRendering::ITextRendering
{
public:
    CachedTextMesh* GetCachedTextMesh(const uint16_t* text, int length, Object* font,
                                      const TextMeshSettings& settings) override
    {
        return TextMeshCache::Get(text, length, AsFont(font), settings);
    }

    bool GetCursorPosition(CachedTextMesh& mesh, const Rectf& rect, int index, Vector2f& position) override
    {
        position = mesh.GetCursorPosition(rect, index);
        return true;
    }

    int GetCursorIndexAtPosition(CachedTextMesh& mesh, const Rectf& rect, const Vector2f& point) override
    {
        return mesh.GetCursorIndexAtPosition(rect, point);
    }

    void FlushTextMeshCache() override { TextMeshCache::Flush(); }

    int GetCharacterIndexAtWidth(Object& font, const uint16_t* text, int length, float width, int size,
                                 int style) override
    {
        TextRenderingPrivate::Font* typed = AsFont(&font);
        return typed != nullptr ? typed->GetCharacterIndexAtWidth(text, length, width, size, unsigned(style)) : -1;
    }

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

// Made at initialisation under the font label and freed at clean-up.
TextRenderingModule* gModule = nullptr;

void NoOperation()
{
}

void RegisterModule(ModuleCallbackTable& table)
{
    table.initialize.Register(&InitializeTextRenderingModule);
    table.noOperation.Register(&NoOperation);
    table.cleanup.Register(&CleanupTextRenderingModule);
}

// Registering again (a second start-up) keeps one slot per hook.
template <class List, class Function> void RegisterOnce(List& list, Function function)
{
    list.Unregister(function);
    list.Register(function);
}
} // namespace

void RegisterTextRenderingModule()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    AddModuleRegistration(&RegisterModule);
}

void InitializeTextRenderingModule(void*)
{
    InstallTextRenderingModule();
    GetPlayerLoopCallbacks().TextCacheCleanup = &TextMeshCache::GarbageCollect;
    RegisterOnce(GetGlobalCallbacks().levelWasLoaded, &TextMeshCache::Flush);
    GraphicsDeviceHookLists& device = GetGraphicsDeviceHookLists();
    RegisterOnce(device.afterTexturesReloaded, &TextRenderingPrivate::RebuildAllDynamicFontTextures);
    RegisterOnce(device.afterTexturesRebuilt, &TextMeshCache::Flush);
}

void CleanupTextRenderingModule()
{
    RemoveTextRenderingModule();
    TextMeshCache::Flush();
}

void InstallTextRenderingModule()
{
    if (gModule == nullptr)
        gModule = ORVEX_NEW(TextRenderingModule, kMemFont)();
    SetTextRenderingInterface(gModule);
}

void RemoveTextRenderingModule()
{
    if (gModule == nullptr)
        return;
    if (GetTextRenderingInterface() == gModule)
        SetTextRenderingInterface(nullptr);
    ORVEX_DELETE(gModule, kMemFont);
    gModule = nullptr;
}
