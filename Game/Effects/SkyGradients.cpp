#include "Game/Effects/SkyGradients.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void LevelGradient::Start()
{
    const Ref<LevelController>& level = LevelController::instance;
    if (!level)
        throw NullReferenceException("The level gradient needs the level controller.");
    const float width = level->get_LevelWidth();
    const float height = level->get_LevelHeight();
    // The gradient's height is fixed: height * (20 / height) * 0.5 is 10 for any level, and
    // a level of no height keeps the scale it has rather than taking 0 / 0.
    if (height == 0.0f)
        return;
    get_transform()->set_localScale(Vector3(width, height * (20.0f / height) * 0.5f, 1.0f));
}

Ref<OrvexEngine::Mesh> Gradient::CreateQuad()
{
    Ref<OrvexEngine::Mesh> mesh = NewScriptObject<OrvexEngine::Mesh>();
    mesh->ctor();
    const Vector3 corners[4] = {
        {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}};
    const Vector2 uvs[4] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
    // Clockwise seen from the camera on the negative z side, so both face it.
    const int32_t indices[6] = {0, 1, 2, 2, 1, 3};
    ScriptArray<Vector3> vertices = ScriptArray<Vector3>::New(4);
    ScriptArray<Vector2> uv = ScriptArray<Vector2>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        vertices.Set(i, corners[i]);
        uv.Set(i, uvs[i]);
    }
    ScriptArray<int32_t> triangles = ScriptArray<int32_t>::New(6);
    for (int32_t i = 0; i < 6; ++i)
        triangles.Set(i, indices[i]);
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->set_triangles(triangles);
    return mesh;
}

void Gradient::Awake()
{
    Ref<OrvexEngine::MeshFilter> filter = GetComponent<OrvexEngine::MeshFilter>();
    if (!filter)
        throw NullReferenceException("The gradient needs a mesh filter on its object.");
    Ref<OrvexEngine::Mesh> quad = CreateQuad();
    filter->set_mesh(quad);
    // A count other than the quad's four corners is refused by the mesh with its own error.
    quad->set_colors(colors);
}
} // namespace Game

using Game::Gradient;
using Game::LevelGradient;
ORVEX_SCRIPT_CLASS(LevelGradient, kGameImageName, "", "LevelGradient", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
ORVEX_SCRIPT_CLASS(Gradient, kGameImageName, "", "Gradient", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_FIELD(colors);
}
