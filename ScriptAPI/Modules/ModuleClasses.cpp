#include "ScriptAPI/Modules/ModuleClasses.h"
#include "ScriptAPI/Modules/Font.h"
#include "ScriptAPI/Modules/GUILayer.h"
#include "ScriptAPI/Modules/GUIText.h"
#include "ScriptAPI/Modules/GUITexture.h"
#include "ScriptAPI/Modules/TextGenerator.h"
#include "ScriptAPI/Modules/TextMesh.h"

namespace OrvexEngine
{
void DefineModuleClasses()
{
    GUIElement::StaticClass();
    GUITexture::StaticClass();
    GUILayer::StaticClass();
    GUIText::StaticClass();
    TextMesh::StaticClass();
    Font::StaticClass();
    TextGenerator::StaticClass();
}
} // namespace OrvexEngine
