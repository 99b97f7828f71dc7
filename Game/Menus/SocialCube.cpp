#include "Game/Menus/SocialCube.h"
#include <algorithm>
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/SocialCubeItem.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
ScriptArray<Ref<SocialCubeItem>> SocialCube::GetAllSocialItems()
{
    MenuController* menu = dynamic_cast<MenuController*>(MenuControllerParent::currentMenuController.Get());
    return menu != nullptr ? menu->socialCubeItems : ScriptArray<Ref<SocialCubeItem>>();
}

void SocialCube::OnButtonStart()
{
    const int32_t side = static_cast<int32_t>(renderTextureResolution);
    rt = NewScriptObject<OrvexEngine::RenderTexture>(side, side, 0);
    rt->set_format(renderTextureFormat);
    rt->set_isPowerOfTwo(true);
    rt->Create();
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    if (Ref<OrvexEngine::Camera> camera = FindChildComponent<OrvexEngine::Camera>(self, "CameraRT"))
    {
        camera->set_targetTexture(rt);
        camera->set_aspect(1.0f);
    }
    if (Ref<OrvexEngine::Renderer> target = FindChildComponent<OrvexEngine::Renderer>(self, "RenderTarget"))
        target->get_material()->SetTexture(ScriptString("_MainTex"), rt);
    items = GetAllSocialItems();
    Ref<OrvexEngine::Transform> transform = get_transform();
    cubeTransform = transform->get_childCount() > 0 ? transform->GetChild(0) : nullptr;
    nextRendererIndex = 4;
    nextIndex = 0;
    currentRotation = 0.0f;
    lastAngle = 0;
    iconRenderers.assign(CUBE_SIDE_COUNT, nullptr);
    for (int32_t k = 0; k < CUBE_SIDE_COUNT; ++k)
        iconRenderers[size_t(k)] =
            FindChildComponent<OrvexEngine::SpriteRenderer>(self, ("CubePivot/Icon_" + std::to_string(k)).c_str());
    for (int32_t k = 0; k < CUBE_SIDE_COUNT; ++k)
        UpdateIconRenderer(k);
    isInitialized = true;
}

void SocialCube::OnButtonUpdate()
{
    if (!isInitialized || ItemCount() == 0)
        return;
    if (currentRotation >= 360.0f)
    {
        currentRotation = 0.0f;
        return;
    }
    currentRotation += cubeSpeed * std::clamp(OrvexEngine::Time::get_deltaTime(), 0.0f, 0.02f) * 60.0f;
    if (cubeTransform)
        cubeTransform->set_rotation(OrvexEngine::Quaternion::AngleAxis(currentRotation, OrvexEngine::Vector3::get_up()));
    const int32_t whole = static_cast<int32_t>(currentRotation);
    if (whole != lastAngle && currentRotation >= static_cast<float>(nextNintyDegrees))
    {
        lastAngle = whole;
        nextNintyDegrees += 90;
        if (nextNintyDegrees > 360)
            nextNintyDegrees = 90;
        IncrementItemIndex();
        UpdateNextIconRenderer();
    }
}

void SocialCube::OnButtonUp()
{
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::SOCIAL, true);
}

void SocialCube::OnEnable()
{
    if (!isInitialized)
        return;
    for (int32_t k = 0; k < CUBE_SIDE_COUNT; ++k)
        UpdateIconRenderer(k);
}

void SocialCube::OnDestroy()
{
    if (rt && rt->IsCreated())
        rt->Release();
}

void SocialCube::UpdateIconRenderer(int32_t index)
{
    if (index < 0 || index >= CUBE_SIDE_COUNT || size_t(index) >= iconRenderers.size())
        return;
    const Ref<SocialCubeItem> item = GetNextItem();
    const Ref<OrvexEngine::SpriteRenderer>& face = iconRenderers[size_t(index)];
    if (!face)
        return;
    // Without links the faces stay empty.
    face->set_sprite(!item ? nullptr : useUnselectedSprite ? item->unselectedIcon : item->selectedIcon);
}

void SocialCube::UpdateNextIconRenderer()
{
    UpdateIconRenderer(nextRendererIndex);
}

void SocialCube::IncrementItemIndex()
{
    ++nextRendererIndex;
    if (nextRendererIndex > CUBE_SIDE_COUNT - 1)
        nextRendererIndex = 0;
}

Ref<SocialCubeItem> SocialCube::GetNextItem()
{
    const int32_t count = ItemCount();
    if (count == 0)
        return nullptr;
    ++nextIndex;
    if (nextIndex >= count)
        nextIndex = 0;
    return items.Get(nextIndex);
}

int32_t SocialCube::ItemCount() const
{
    return items.IsNull() ? 0 : items.Length();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_ENUM(Game::RenderTextureResolution, kGameImageName, "", "RenderTextureResolution")
using Game::SocialCube;
ORVEX_SCRIPT_CLASS(SocialCube, kGameImageName, "", "SocialCube", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(GetAllSocialItems);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(UpdateIconRenderer);
    ORVEX_METHOD(UpdateNextIconRenderer);
    ORVEX_METHOD(IncrementItemIndex);
    ORVEX_METHOD(GetNextItem);
    ORVEX_FIELD(cubeSpeed);
    ORVEX_FIELD(useUnselectedSprite);
    ORVEX_FIELD(renderTextureResolution);
    ORVEX_FIELD(renderTextureFormat);
}
