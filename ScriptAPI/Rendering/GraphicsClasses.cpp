#include "ScriptAPI/Rendering/GraphicsClasses.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Canvas.h"
#include "ScriptAPI/Rendering/GL.h"
#include "ScriptAPI/Rendering/Gizmos.h"
#include "ScriptAPI/Rendering/Gradient.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/Light.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/SphericalHarmonicsL2.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvexEngine
{
void DefineGraphicsClasses()
{
    Texture::StaticClass();
    Texture2D::StaticClass();
    RenderTexture::StaticClass();
    QualitySettings::StaticClass();
    Graphics::StaticClass();
    GL::StaticClass();
    Gizmos::StaticClass();
    Light::StaticClass();
    Gradient::StaticClass();
    ScriptStructClassOf<GradientColorKey>();
    ScriptStructClassOf<GradientAlphaKey>();
    ScriptStructClassOf<Rendering::SphericalHarmonicsL2>();
    RectTransform::StaticClass();
    Canvas::StaticClass();
}
} // namespace OrvexEngine
