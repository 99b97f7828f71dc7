#include "Game/Effects/TextEffect.h"
#include "Game/Effects/SceneHelpers.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Modules/Font.h"
#include "ScriptAPI/Modules/TextMesh.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Renderer;
using OrvexEngine::Vector3;

void TextEffect::Start()
{
    textMesh = get_gameObject()->GetComponent<OrvexEngine::TextMesh>();
    BuildTextObject();
    if (textStyle == TextStyle::Outline)
        GenerateOutline();
    else
        GenerateShadow();
}

void TextEffect::BuildTextObject()
{
    textObject = Ref<OrvexEngine::GameObject>(NewScriptObject<OrvexEngine::GameObject>(ScriptString("New Game Object")));
    // The text mesh draws through a mesh renderer on its object.
    textObject->AddComponent<OrvexEngine::MeshRenderer>();
    Ref<OrvexEngine::TextMesh> copy = textObject->AddComponent<OrvexEngine::TextMesh>();
    copy->set_text(textMesh->get_text());
    copy->set_anchor(textMesh->get_anchor());
    copy->set_alignment(textMesh->get_alignment());
    copy->set_fontSize(textMesh->get_fontSize());
    copy->set_fontStyle(textMesh->get_fontStyle());
    copy->set_font(textMesh->get_font());
    copy->set_color(effectColor);
    Ref<Renderer> copyRenderer = textObject->GetComponent<Renderer>();
    Ref<Renderer> source = get_gameObject()->GetComponent<Renderer>();
    copyRenderer->set_material(source->get_material());
    if (Ref<RendererSortingLayer> sorting = get_gameObject()->GetComponent<RendererSortingLayer>())
    {
        copyRenderer->set_sortingLayerName(sorting->sortingLayerName);
        copyRenderer->set_sortingOrder(sorting->orderInLayer - 1);
    }
    else
    {
        copyRenderer->set_sortingLayerName("Text");
        copyRenderer->set_sortingOrder(-5);
    }
    copyRenderer->set_enabled(false);
}

Ref<OrvexEngine::GameObject> TextEffect::CopyAt(const Vector3& position)
{
    Ref<OrvexEngine::GameObject> copy = OrvexEngine::CastObject<OrvexEngine::GameObject>(
        OrvexEngine::Object::Instantiate(textObject, position, OrvexEngine::Quaternion::get_identity()));
    shadowMeshs.push_back(copy);
    return copy;
}

void TextEffect::GenerateShadow()
{
    Ref<OrvexEngine::Transform> own = get_transform();
    Ref<OrvexEngine::GameObject> shadow = CopyAt(own->get_position());
    Ref<OrvexEngine::Transform> at = shadow->get_transform();
    at->set_position(at->get_position() + shadowOffset);
    shadow->set_name("Text Shadow");
    at->set_parent(own);
    at->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    shadow->GetComponent<Renderer>()->set_enabled(true);
    OrvexEngine::Object::Destroy(textObject);
}

void TextEffect::GenerateOutline()
{
    const float w = kOutlineStep * OutlineWidth;
    const Vector3 offsets[8] = {Vector3(w, 0.0f, 0.0f),  Vector3(-w, 0.0f, 0.0f), Vector3(0.0f, w, 0.0f),
                                Vector3(0.0f, -w, 0.0f), Vector3(w, w, 0.0f),     Vector3(-w, w, 0.0f),
                                Vector3(w, -w, 0.0f),    Vector3(-w, -w, 0.0f)};
    Ref<OrvexEngine::Transform> own = get_transform();
    const Vector3 origin = own->get_position();
    for (const Vector3& offset : offsets)
        CopyAt(origin + offset);
    for (const Ref<OrvexEngine::GameObject>& copy : shadowMeshs)
    {
        Ref<OrvexEngine::Transform> at = copy->get_transform();
        at->set_localScale(Vector3(0.0f, 0.0f, 0.0f));
        at->set_parent(own);
        at->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        copy->GetComponent<Renderer>()->set_enabled(true);
    }
    OrvexEngine::Object::Destroy(textObject);
}

void TextEffect::LateUpdate()
{
    const ScriptString text = textMesh->get_text();
    if (text == lastText)
        return;
    for (const Ref<OrvexEngine::GameObject>& copy : shadowMeshs)
        copy->GetComponent<OrvexEngine::TextMesh>()->set_text(text);
    lastText = text;
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::TextStyle, kGameImageName, "", "TextStyle")

using Game::TextEffect;
ORVEX_SCRIPT_CLASS(TextEffect, kGameImageName, "", "TextEffect", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(BuildTextObject);
    ORVEX_METHOD(GenerateShadow);
    ORVEX_METHOD(GenerateOutline);
    ORVEX_FIELD(effectColor);
    ORVEX_FIELD(textStyle);
    ORVEX_FIELD(shadowOffset);
    ORVEX_FIELD(OutlineWidth);
    ORVEX_FIELD(textMesh);
    ORVEX_FIELD(lastText);
    ORVEX_FIELD(textObject);
}
