#include "ScriptAPI/Modules/ModuleClasses.h"
#include "ScriptAPI/Modules/GUILayer.h"
#include "ScriptAPI/Modules/GUITexture.h"

namespace OrvexEngine
{
void DefineModuleClasses()
{
    GUIElement::StaticClass();
    GUITexture::StaticClass();
    GUILayer::StaticClass();
}
} // namespace OrvexEngine
