#include "Runtime/Scripting/Bindings/GUINatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"

namespace
{
// A null or dead handle, or no GUI module to own the component: NullReferenceException.
TextRendering::ITextRendering& GUIModuleFor(const ScriptingObject* self, Object*& native)
{
    native = &NativeOf(self);
    TextRendering::ITextRendering* module = GetTextRenderingInterface();
    if (module == nullptr)
        throw NullReferenceException("");
    return *module;
}

void GUITextureSetPixelInset(ScriptingObject* self, const OrvexEngine::Rect& value)
{
    Object* native = nullptr;
    TextRendering::ITextRendering& module = GUIModuleFor(self, native);
    const Rectf inset(value.m_XMin, value.m_YMin, value.m_Width, value.m_Height);
    if (!module.SetGUITexturePixelInset(*native, inset))
        throw NullReferenceException("");
}

Ref<ScriptingObject> GUILayerHitTest(ScriptingObject* self, const OrvexEngine::Vector3& screenPosition)
{
    Object* native = nullptr;
    TextRendering::ITextRendering& module = GUIModuleFor(self, native);
    Object* hit = nullptr;
    if (!module.GUILayerHitTest(*native, Vector2f(screenPosition.x, screenPosition.y), hit))
        throw NullReferenceException("");
    return WrapperOf(hit);
}
} // namespace

void RegisterGUINatives()
{
    RegisterInternalCall("OrvexEngine.GUITexture::INTERNAL_set_pixelInset", &GUITextureSetPixelInset);
    RegisterInternalCall("OrvexEngine.GUILayer::INTERNAL_CALL_HitTest", &GUILayerHitTest);
}
