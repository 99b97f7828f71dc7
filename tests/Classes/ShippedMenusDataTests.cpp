// What the menu controllers, the popup stack and the shop teaser look up in the shipped
// sources: the popup prefabs by kind with their popup component, tween and focus child, a
// marker colour of each popup's own, the teaser's children and scene links, the click sound.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "ShippedContentRun.h"

namespace
{
using namespace shipped;

std::string Sources()
{
    return ORVEX_CONTENT_FOLDER;
}

Json Prefab(const std::string& name)
{
    return ReadJson(Sources() + "/Prefabs/" + name + ".json")["prefab"];
}

// The script components that are PopupBase2 or derive from it.
const std::set<std::string> kPopupScripts = {"PopupBase2",   "CoinShopScript", "PopupHighscore", "AnalyticsPopup",
                                             "NEM_Script",   "TutorialPopup",  "SocialCubePopup"};

struct PopupKind
{
    const char* field;
    // The child that gets the gamepad focus when the popup opens; empty: none.
    const char* focus;
};

// The popup stack's prefab fields in its order, with the focus children of their kinds.
const PopupKind kPopupKinds[] = {
    {"popupCoinShopPanelPrefab", ""},
    {"popupHighscorePanelPrefab", ""},
    {"popupOptionsTouchPrefab", "Popup/ButtonToggleSound"},
    {"popupOptionsTouchPrefabNoVib", "Popup/ButtonToggleSound"},
    {"popupOptionsGamepadPrefab", "Popup/ButtonToggleMusic"},
    {"popupOptionsGamepadPrefabNoVib", "Popup/ButtonToggleMusic"},
    {"popupGamepadSensitivityPrefab", "Popup/Slider"},
    {"popupGamepadInfoPrefab", ""},
    {"popupKeyboardInfoPrefab", ""},
    {"popupAnalyticsPrefab", "ButtonYes"},
    {"popupNotEnoughMoneyPrefab", "ButtonHolder/ButtonLeft"},
    {"popupTutorialPrefab", ""},
    {"popupSocialPrefab", "Popup/Button_0"},
};

// The controller's fields in a scene's root object.
Json ControllerFields(const std::string& scene, const std::string& object, const std::string& script)
{
    const Json file = ReadJson(Sources() + "/Scenes/" + scene + ".json");
    for (const Json& root : file["objects"])
        if (root.value("name", "") == object)
            if (const Json* component = FindScript(root, script))
                return component->value("fields", Json::object());
    ADD_FAILURE() << scene << " has no " << object << " with " << script;
    return Json::object();
}

std::string MarkerOf(const Json& popup)
{
    const Json* background = FindChild(popup, "Background");
    if (background == nullptr)
        return std::string();
    for (const Json& component : background->value("components", Json::array()))
        if (component.value("class", "") == "SpriteRenderer")
            return component["fields"]["m_Sprite"].value("asset", "");
    return std::string();
}
} // namespace

// Every kind the main menu's popup stack creates has a prefab whose root carries a popup
// component and the scale tween the stack plays, the focus child its kind selects, and a
// background of a marker colour no other asset of the sources has.
TEST(ShippedMenusData, TheMainMenusPopupPrefabsHoldWhatThePopupStackLooksUp)
{
    const Json fields = ControllerFields("MainMenu", "MenuController", "MenuController");
    // Sprite assets by colour.
    std::map<std::vector<int>, std::vector<std::string>> colours;
    for (const auto& entry : std::filesystem::directory_iterator(Sources() + "/Assets"))
    {
        const Json asset = ReadJson(entry.path().string());
        if (asset.contains("sprite"))
            colours[asset["sprite"]["color"].get<std::vector<int>>()].push_back(entry.path().stem().string());
    }
    std::set<std::string> markers;
    for (const PopupKind& kind : kPopupKinds)
    {
        SCOPED_TRACE(kind.field);
        ASSERT_TRUE(fields.contains(kind.field));
        const std::string name = fields[kind.field].value("prefabAsset", "");
        const Json popup = Prefab(name);
        int popupScripts = 0;
        for (const Json& component : popup.value("components", Json::array()))
            popupScripts += kPopupScripts.count(component.value("script", "")) != 0 ? 1 : 0;
        EXPECT_EQ(1, popupScripts) << name;
        EXPECT_NE(nullptr, FindScript(popup, "TweenScale")) << name;
        if (kind.focus[0] != '\0')
        {
            EXPECT_NE(nullptr, FindPath(popup, kind.focus)) << name;
        }
        const std::string marker = MarkerOf(popup);
        ASSERT_FALSE(marker.empty()) << name;
        EXPECT_TRUE(markers.insert(marker).second) << marker << " serves two popups";
        const std::vector<int> colour = ReadJson(Sources() + "/Assets/" + marker + ".json")["sprite"]["color"];
        EXPECT_EQ(std::vector<std::string>{marker}, colours[colour]) << "the marker's colour is shared";
    }
    // The tutorial popup's own children.
    const Json tutorial = Prefab("PopupTutorial");
    for (const char* path : {"Panel/CloseContainer", "Panel/InfoGraphic", "Panel/Label"})
        EXPECT_NE(nullptr, FindPath(tutorial, path)) << path;
    EXPECT_NE(nullptr, FindScript(*FindPath(tutorial, "Panel/CloseContainer"), "TweenScale"));
}

// The shop teaser's scene: its controller and teaser on one object with the children both
// look up, the buttons wired to the teaser, its two popups, the coin display of the shared
// menu GUI; the scene stands right after the loading screen in the build order.
TEST(ShippedMenusData, TheShopTeaserSceneHoldsWhatItsControllerAndTeaserLookUp)
{
    const Json scenes = ReadJson(Sources() + "/Build.json")["scenes"];
    const auto loading = std::find(scenes.begin(), scenes.end(), "LoadingScreen");
    ASSERT_NE(scenes.end(), loading);
    ASSERT_NE(scenes.end(), loading + 1);
    EXPECT_EQ("ShopPopupScreen", *(loading + 1));

    Json teaser;
    const Json scene = ReadJson(Sources() + "/Scenes/ShopPopupScreen.json");
    for (const Json& root : scene["objects"])
        if (FindScript(root, "PopupTeaserController") != nullptr)
            teaser = root;
    ASSERT_FALSE(teaser.is_null());
    ASSERT_NE(nullptr, FindScript(teaser, "PopupShopTeaser"));
    const std::string name = teaser["name"];
    const struct
    {
        const char* path;
        const char* script;
    } children[] = {
        {"Panel", "TweenScale"},
        {"Overlay", "TweenAlphaSprite"},
        {"Panel/Buttons/ButtonYes", "PopupShopButtonYes"},
        {"Panel/Buttons/ButtonNo", "PopupShopButtonNo"},
        {"Panel/Content/PriceText", "CCText"},
        {"Panel/Content/CoinIcon", ""},
    };
    for (const auto& child : children)
    {
        SCOPED_TRACE(child.path);
        const Json* found = FindPath(teaser, child.path);
        ASSERT_NE(nullptr, found);
        if (child.script[0] != '\0')
        {
            EXPECT_NE(nullptr, FindScript(*found, child.script));
        }
    }
    const Json self = {{"ref", name}, {"component", "PopupShopTeaser"}};
    EXPECT_EQ(self, FindScript(*FindPath(teaser, "Panel/Buttons/ButtonYes"), "PopupShopButtonYes")->at("fields")["teaser"]);
    const Json action = FindScript(*FindPath(teaser, "Panel/Buttons/ButtonNo"), "PopupShopButtonNo")->at("fields")["ButtonPressAction"];
    EXPECT_EQ(self, action["mTarget"]);
    EXPECT_EQ("NotBoughtButtonAction", action["mMethodName"]);
    const Json teaserFields = FindScript(teaser, "PopupShopTeaser")->at("fields");
    for (const char* label : {"labelNotEnoughMoney", "labelEnoughMoney"})
    {
        const std::string path = teaserFields[label].value("ref", "");
        ASSERT_EQ(0u, path.rfind(name + "/", 0)) << label;
        EXPECT_NE(nullptr, FindPath(teaser, path.substr(name.size() + 1))) << label;
    }
    const Json fields = FindScript(teaser, "PopupTeaserController")->at("fields");
    EXPECT_EQ("PopupCoinShop", fields["popupCoinShopPanelPrefab"].value("prefabAsset", ""));
    EXPECT_EQ("PopupNotEnoughMoney", fields["popupNotEnoughMoneyPrefab"].value("prefabAsset", ""));
    EXPECT_NE(nullptr, FindChild(Prefab(fields["menuConsistentGUIHolderPrefab"].value("prefabAsset", "")), "CoinDisplay"));
}

// The first scene's one script starts the service framework; the buttons' click is a sound
// the builder makes.
TEST(ShippedMenusData, TheFirstSceneStartsTheServicesAndTheClickSoundShips)
{
    const Json scenes = ReadJson(Sources() + "/Build.json")["scenes"];
    ASSERT_GE(scenes.size(), 2u);
    int loaders = 0;
    const Json first = ReadJson(Sources() + "/Scenes/" + scenes[0].get<std::string>() + ".json");
    for (const Json& root : first["objects"])
        loaders += FindScript(root, "Game.ExpansionLoader") != nullptr ? 1 : 0;
    EXPECT_EQ(1, loaders);
    const Json clip = ReadJson(Sources() + "/Resources/Audio/ButtonTap.json");
    ASSERT_TRUE(clip.contains("clip"));
    EXPECT_TRUE(clip["clip"].value("fadeOut", false));
    EXPECT_LE(clip["clip"].value("seconds", 1.0), 0.1);
}
