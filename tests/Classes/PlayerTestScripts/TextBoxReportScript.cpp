#include "tests/Classes/PlayerTestScripts/TextBoxReportScript.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include "Kits/TextMeshKit/CCText.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

std::string PathOf(const Ref<OrvexEngine::Transform>& transform)
{
    std::string path = transform->get_name().CStr();
    for (Ref<OrvexEngine::Transform> up = transform->get_parent(); up; up = up->get_parent())
        path = std::string(up->get_name().CStr()) + "/" + path;
    return path;
}

void Report(int32_t box, const Ref<OrvexEngine::Camera>& camera, const Ref<CCText>& text)
{
    Ref<OrvexEngine::Mesh> mesh = text->get_Mesh();
    const ScriptArray<Vector3> vertices = mesh->get_vertices();
    const OrvexEngine::Matrix4x4 toWorld = text->get_transform()->get_localToWorldMatrix();
    std::string lines;
    for (int32_t quad = 0; quad + 3 < vertices.Length(); quad += 4)
    {
        float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
        for (int32_t corner = 0; corner < 4; ++corner)
        {
            const Vector3 screen =
                camera->WorldToScreenPoint(toWorld.MultiplyPoint(vertices.Get(quad + corner)));
            left = std::min(left, screen.x);
            right = std::max(right, screen.x);
            bottom = std::min(bottom, screen.y);
            top = std::max(top, screen.y);
        }
        // Spaces and markup keep collapsed quads; they draw nothing.
        if (right - left < 0.01f || top - bottom < 0.01f)
            continue;
        char line[128];
        std::snprintf(line, sizeof(line), "TextGlyph %d %.2f %.2f %.2f %.2f\n", box, left, bottom, right,
                      top);
        lines += line;
    }
    if (lines.empty())
        return;
    const std::string head = "TextBox " + std::to_string(box) + " " + camera->get_name().CStr() + " " +
                             PathOf(text->get_transform()) + " | " + text->get_Text().CStr() + "\n";
    LogString((head + lines).c_str());
}
} // namespace

void TextBoxReport::LateUpdate()
{
    if (++m_Counted != frames)
        return;
    LogString(("TextBoxes " + std::to_string(frames) + " " +
               std::to_string(OrvexEngine::Screen::get_width()) + " " +
               std::to_string(OrvexEngine::Screen::get_height()))
                  .c_str());
    const int32_t cameraCount = OrvexEngine::Camera::get_allCamerasCount();
    ScriptArray<Ref<OrvexEngine::Camera>> cameras = ScriptArray<Ref<OrvexEngine::Camera>>::New(cameraCount);
    const int32_t found = OrvexEngine::Camera::GetAllCameras(cameras);
    const ScriptArray<Ref<CCText>> texts = OrvexEngine::Object::FindObjectsOfType<CCText>();
    int32_t box = 0;
    for (int32_t c = 0; c < found; ++c)
    {
        Ref<OrvexEngine::Camera> camera = cameras.Get(c);
        if (!camera || camera->get_targetTexture())
            continue;
        for (int32_t t = 0; t < texts.Length(); ++t)
        {
            Ref<CCText> text = texts.Get(t);
            Ref<OrvexEngine::GameObject> holder = text->get_gameObject();
            Ref<OrvexEngine::MeshRenderer> renderer = holder->GetComponent<OrvexEngine::MeshRenderer>();
            if (!holder->get_activeInHierarchy() || !renderer || !renderer->get_enabled() ||
                (camera->get_cullingMask() & (1 << holder->get_layer())) == 0 || text->get_Color().a <= 0.0f)
                continue;
            Report(box++, camera, text);
        }
    }
    LogString("TextBoxes end");
}

ORVEX_SCRIPT_CLASS(TextBoxReport, kGameImageName, "Game", "TextBoxReport", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(LateUpdate);
    ORVEX_FIELD(frames);
}
} // namespace Game
