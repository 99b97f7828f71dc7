#pragma once
// The main menu's social cube: a small cube, rendered by its own camera into a render
// texture shown on the menu, turning about its vertical axis with the icons of the game's
// social links on its four side faces. Each quarter turn the face turning away takes the
// next link's icon, so any number of links passes by in turn. A tap opens the social popup.
#include <cstdint>
#include <vector>
#include "Game/Menus/ButtonBase.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Rendering/RenderTexture.h"

namespace Game
{
class SocialCubeItem;

// Pixel sizes of the cube's render texture.
enum class RenderTextureResolution : int32_t
{
    VERYLOW = 64,
    LOW = 128,
    DEFAULT = 256,
    HIGH = 512,
};

class SocialCube : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(SocialCube)
public:
    static constexpr int32_t CUBE_SIDE_COUNT = 4;

    // The main menu controller's links; none when the current controller is another.
    static ScriptArray<Ref<SocialCubeItem>> GetAllSocialItems();

    void OnButtonStart() override;
    void OnButtonUpdate() override;
    void OnButtonUp() override;
    void OnEnable();
    void OnDestroy();

    // Face `index` (below 4) shows the next link's icon.
    void UpdateIconRenderer(int32_t index);
    void UpdateNextIconRenderer();
    void IncrementItemIndex();
    // The link after the last one shown, wrapping; null without links.
    Ref<SocialCubeItem> GetNextItem();

    // Degrees per 1/60 s.
    float cubeSpeed = 1.0f;
    bool useUnselectedSprite = true;
    RenderTextureResolution renderTextureResolution = RenderTextureResolution::DEFAULT;
    OrvexEngine::RenderTextureFormat renderTextureFormat = OrvexEngine::RenderTextureFormat::Default;
    Ref<OrvexEngine::RenderTexture> rt;
    std::vector<Ref<OrvexEngine::SpriteRenderer>> iconRenderers;
    Ref<OrvexEngine::Transform> cubeTransform;
    ScriptArray<Ref<SocialCubeItem>> items;
    float currentRotation = 0.0f;
    int32_t lastAngle = 0;
    int32_t nextNintyDegrees = 0;
    int32_t nextRendererIndex = 4;
    int32_t nextIndex = 0;
    bool isInitialized = false;

private:
    int32_t ItemCount() const;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::RenderTextureResolution)
