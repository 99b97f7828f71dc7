#include "tests/Runtime/IMGUI/GUITestScene.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"

void GUITestScene::Begin()
{
    m_Objects.Begin();
    GUILayer::InitializeClass();
}

void GUITestScene::End()
{
    for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
        DestroyObjectImmediate(*it);
    m_GameObjects.clear();
    GUILayer::CleanupClass();
    m_Objects.End();
}

Camera& GUITestScene::NewGUICamera(bool withLayer)
{
    Camera& camera = m_Objects.NewCamera("GUI Camera");
    if (withLayer)
        AddComponentByName(camera.GetGameObject(), "GUILayer", nullptr);
    return camera;
}

GUILayer* GUITestScene::LayerOf(Camera& camera)
{
    return static_cast<GUILayer*>(camera.GetGameObject().GetComponentByClassID(ClassID(GUILayer)));
}

GUITexture& GUITestScene::NewTexture(const Vector3f& position, const Vector3f& scale, const Rectf& inset, int layer)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents("GUI Texture", "Transform", "GUITexture", nullptr);
    m_GameObjects.push_back(&object);
    object.SetLayer(uint32_t(layer));
    object.GetTransformPtr()->SetLocalPosition(position);
    object.GetTransformPtr()->SetLocalScale(scale);
    GUITexture& texture = *static_cast<GUITexture*>(object.GetComponentByClassID(ClassID(GUITexture)));
    texture.SetPixelInset(inset);
    return texture;
}
