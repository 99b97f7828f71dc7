#include "tests/Runtime/UI/CanvasTestScene.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasElementRenderer.h"
#include "Runtime/UI/CanvasModule.h"

bool CanvasTestScene::s_CreatedMessageHandlers = false;

void MakeQuadVertices(const Rectf& quad, const ColorRGBA32& color, UI::CanvasVertex* out)
{
    const float xs[4] = {quad.x, quad.x, quad.x + quad.width, quad.x + quad.width};
    const float ys[4] = {quad.y, quad.y + quad.height, quad.y + quad.height, quad.y};
    for (int i = 0; i < 4; ++i)
    {
        out[i] = UI::CanvasVertex();
        out[i].position = Vector3f(xs[i], ys[i], 0.0f);
        out[i].normal = Vector3f(0, 0, -1);
        out[i].color = color;
        out[i].uv0[0] = i >= 2 ? 1.0f : 0.0f;
        out[i].uv0[1] = (i == 1 || i == 2) ? 1.0f : 0.0f;
        out[i].tangent[0] = 1.0f;
        out[i].tangent[3] = -1.0f;
    }
}

void CanvasTestScene::SetUpSuite()
{
    Object::InitializeAllClasses();
    s_CreatedMessageHandlers = GetMessageHandlers() == nullptr;
    if (s_CreatedMessageHandlers)
    {
        CreateMessageHandlers();
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
        Camera::InitializeClass();
        Renderer::InitializeClass();
        MeshRenderer::InitializeClass();
        MeshFilter::InitializeClass();
        RectTransform::InitializeClass();
        UI::Canvas::InitializeClass();
        BuildMessageHandlerTable();
    }
    UI::CleanupCanvasModule();
}

void CanvasTestScene::TearDownSuite()
{
    UI::CleanupCanvasModule();
    if (s_CreatedMessageHandlers)
        DestroyMessageHandlers();
    s_CreatedMessageHandlers = false;
}

void CanvasTestScene::Begin()
{
    m_PreviousHooks = GetPlayerLoopCallbacks();
    m_Objects.Begin();
    m_CreatedScreen = GetScreenManagerPtr() == nullptr;
    if (m_CreatedScreen)
        CreateScreenManager();
    m_PreviousScreenWidth = GetIPhoneScreenState().renderingWidth;
    m_PreviousScreenHeight = GetIPhoneScreenState().renderingHeight;
    UI::InitializeCanvasModule();
}

void CanvasTestScene::End()
{
    for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
        DestroyObjectImmediate(*it);
    m_GameObjects.clear();
    UI::CleanupCanvasModule();
    GetIPhoneScreenState().renderingWidth = m_PreviousScreenWidth;
    GetIPhoneScreenState().renderingHeight = m_PreviousScreenHeight;
    if (m_CreatedScreen)
        DestroyScreenManager();
    m_Objects.End();
    GetPlayerLoopCallbacks() = m_PreviousHooks;
}

Orvex::GameObject& CanvasTestScene::NewObject(const char* name, const char* component, Transform* parent,
                                              const char* transform)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents(name, transform, component, nullptr);
    if (parent != nullptr)
        object.GetTransformPtr()->SetParent(parent, 0);
    else
        m_GameObjects.push_back(&object);
    return object;
}

UI::Canvas& CanvasTestScene::NewCanvas(int renderMode, Transform* parent, const char* name)
{
    Orvex::GameObject& object = NewObject(name, "Canvas", parent, "RectTransform");
    UI::Canvas& canvas = *static_cast<UI::Canvas*>(object.GetComponentByClassID(ClassID(Canvas)));
    canvas.SetRenderMode(renderMode);
    return canvas;
}

UI::CanvasElementRenderer& CanvasTestScene::NewRenderer(Transform* parent, const Rectf& quad, int material,
                                                        const ColorRGBAf& color, const char* name)
{
    Orvex::GameObject& object = NewObject(name, "CanvasElementRenderer", parent, "Transform");
    auto& renderer = *static_cast<UI::CanvasElementRenderer*>(object.GetComponentByClassID(ClassID(CanvasElementRenderer)));
    UI::CanvasVertex vertices[4];
    MakeQuadVertices(quad, ColorRGBA32(255, 255, 255, 255), vertices);
    renderer.SetVertices(vertices, 4);
    renderer.SetMaterial(material);
    renderer.SetColor(color);
    return renderer;
}

void CanvasTestScene::SetScreenSize(int width, int height)
{
    GetIPhoneScreenState().renderingWidth = width;
    GetIPhoneScreenState().renderingHeight = height;
}

Transform& CanvasTestScene::TransformOf(Object& component)
{
    return *static_cast<Orvex::Component&>(component).GetGameObject().GetTransformPtr();
}
