// What the menu controllers, the popup stack and the shop teaser look up in the shipped
// sources: the popup prefabs by kind with their popup component, tween and focus child, a
// marker colour of each popup's own, the teaser's children and scene links, the click sound.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedMenusDataTestsFile
{
namespace
{
using namespace shipped;

Json Prefab(const std::string& name)
{
    return ReadJson(ContentFolder() + "/Prefabs/" + name + ".json")["prefab"];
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
    const Json file = ReadJson(ContentFolder() + "/Scenes/" + scene + ".json");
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
    // Sprite assets by colour (a drawn one's by its main shape's).
    const auto key = [](const Json& sprite) {
        const Rgb rgb = SourceSpriteColor(ContentFolder(), sprite);
        return std::vector<int>{rgb.r, rgb.g, rgb.b};
    };
    std::map<std::vector<int>, std::vector<std::string>> colours;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() + "/Assets"))
    {
        const Json asset = ReadJson(entry.path().string());
        if (asset.contains("sprite"))
            colours[key(asset["sprite"])].push_back(entry.path().stem().string());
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
        const std::vector<int> colour = key(ReadJson(ContentFolder() + "/Assets/" + marker + ".json")["sprite"]);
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
    const Json scenes = ReadJson(ContentFolder() + "/Build.json")["scenes"];
    const auto loading = std::find(scenes.begin(), scenes.end(), "LoadingScreen");
    ASSERT_NE(scenes.end(), loading);
    ASSERT_NE(scenes.end(), loading + 1);
    EXPECT_EQ("ShopPopupScreen", *(loading + 1));

    Json teaser;
    const Json scene = ReadJson(ContentFolder() + "/Scenes/ShopPopupScreen.json");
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
    const Json scenes = ReadJson(ContentFolder() + "/Build.json")["scenes"];
    ASSERT_GE(scenes.size(), 2u);
    int loaders = 0;
    const Json first = ReadJson(ContentFolder() + "/Scenes/" + scenes[0].get<std::string>() + ".json");
    for (const Json& root : first["objects"])
        loaders += FindScript(root, "Game.ExpansionLoader") != nullptr ? 1 : 0;
    EXPECT_EQ(1, loaders);
    const Json clip = ReadJson(ContentFolder() + "/Resources/Audio/ButtonTap.json");
    ASSERT_TRUE(clip.contains("clip"));
    EXPECT_TRUE(clip["clip"].value("fadeOut", false));
    EXPECT_LE(clip["clip"].value("seconds", 1.0), 0.1);
}

namespace
{
// The object a "./" reference of a prefab names, from the prefab's root; null when it names none.
const Json* Referenced(const Json& prefab, const Json& reference)
{
    const std::string path = reference.value("ref", "");
    if (path.rfind("./", 0) != 0)
        return nullptr;
    return FindPath(prefab, path.substr(2));
}

bool HasClass(const Json& object, const std::string& className)
{
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("class", "") == className)
            return true;
    return false;
}

// A text box of the text-mesh kit with a font of the prefab's own.
void ExpectTextBox(const Json& prefab, const Json* object, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(nullptr, object);
    const Json* text = FindScript(*object, "CCText");
    ASSERT_NE(nullptr, text);
    const Json* font = Referenced(prefab, text->at("fields")["mFont"]);
    ASSERT_NE(nullptr, font);
    EXPECT_NE(nullptr, FindScript(*font, "CCFont"));
}
} // namespace

// The chapter page: the carousel "ChapterSelection" lists the game's ten chapter tiles in
// chapter order and tracks the centred one; each tile names its chapter and carries the
// lock and the cup display with their texts; chapter 1 needs no cups and each later chapter
// more than the one before; the dots row and the title sit beside the carousel, where they
// look for it, the dots numbered as the chapters; the menu scene holds the input layer.
TEST(ShippedMenusData, TheChapterPageHoldsWhatItsCarouselTilesDotsAndTitleLookUp)
{
    constexpr int kChapters = 10; // the game controller's chapter count
    const Json panel = Prefab("MainMenuChapterPanel");
    const Json* chapters = FindChild(panel, "ChapterSelection");
    ASSERT_NE(nullptr, chapters);
    const Json* carousel = FindScript(*chapters, "ScrollSelectionChapterPanels");
    ASSERT_NE(nullptr, carousel);
    EXPECT_TRUE(HasClass(*chapters, "BoxCollider2D")) << "drags and taps reach the carousel";
    const Json fields = carousel->at("fields");
    EXPECT_TRUE(fields.value("useScaleMiddleObject", false));
    const Json items = fields["selectionItems"];
    ASSERT_EQ(size_t(kChapters), items.size());
    int threshold = -1;
    for (int i = 1; i <= kChapters; ++i)
    {
        const std::string name = "Chapter" + std::to_string(i);
        SCOPED_TRACE(name);
        const Json* tile = Referenced(panel, items[size_t(i) - 1]);
        ASSERT_EQ(FindChild(*chapters, name), tile);
        const Json* item = FindScript(*tile, "SwipeSelectionItemChapterSelection");
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(i, item->at("fields").value("myChapter", 0));
        const Json* chapter = FindScript(*tile, "ChapterSelectionItems");
        ASSERT_NE(nullptr, chapter);
        const int cups = chapter->value("fields", Json::object()).value("cupsToUnlockChapter", 0);
        if (i == 1)
        {
            EXPECT_EQ(0, cups);
        }
        else
        {
            EXPECT_GT(cups, threshold);
        }
        threshold = cups;
        ExpectTextBox(panel, FindPath(*tile, "Lock/TextCupNumbers"), "lock");
        ExpectTextBox(panel, FindPath(*tile, "CupDisplay/TextCupNumbers"), "cups");
    }

    const Json* dots = nullptr;
    const Json* title = nullptr;
    for (const Json& child : panel["children"])
    {
        dots = FindScript(child, "ChapterSelectionPoints") != nullptr ? &child : dots;
        title = FindScript(child, "ChapterSelectionTextDisplay") != nullptr ? &child : title;
    }
    ASSERT_NE(nullptr, dots);
    for (int i = 1; i <= kChapters; ++i)
    {
        const Json* point = FindChild(*dots, "Point" + std::to_string(i));
        ASSERT_NE(nullptr, point) << i;
        EXPECT_TRUE(HasClass(*point, "SpriteRenderer")) << i;
        EXPECT_NE(nullptr, FindScript(*point, "ChapterSelectionPointsUnlock")) << i;
        EXPECT_NE(nullptr, FindChild(*point, "FX_Lightrays")) << i;
    }
    ASSERT_NE(nullptr, title);
    ExpectTextBox(panel, title, "title");

    // The carousel reads drags and releases through the game's input layer.
    int inputs = 0;
    const Json menu = ReadJson(ContentFolder() + "/Scenes/MainMenu.json");
    for (const Json& root : menu["objects"])
        inputs += FindScript(root, "InputController") != nullptr ? 1 : 0;
    EXPECT_EQ(1, inputs);
}

// The coin shop: its carousel, a child of the popup (the items' texts find the shop on their
// grandparent), lists one item for each id of its coins table, each with the background a tap
// is measured on and the two texts; its dots row makes its dots from a prefab that draws.
TEST(ShippedMenusData, TheCoinShopCarouselHoldsItsItemsTextsAndDots)
{
    const Json popup = Prefab("PopupCoinShop");
    ASSERT_NE(nullptr, FindScript(popup, "CoinShopScript"));
    const Json* row = nullptr;
    for (const Json& child : popup["children"])
        row = FindScript(child, "ScrollSelectionCoinShop") != nullptr ? &child : row;
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(HasClass(*row, "BoxCollider2D"));
    const Json fields = FindScript(*row, "ScrollSelectionCoinShop")->at("fields");
    EXPECT_TRUE(fields.value("useScaleMiddleObject", false));
    const Json items = fields["selectionItems"];
    ASSERT_EQ(2u, items.size());
    const char* const ids[] = {"5", "6"};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(ids[i]);
        const Json* item = Referenced(popup, items[i]);
        ASSERT_NE(nullptr, item);
        ASSERT_NE(FindChild(*row, item->value("name", "")), nullptr) << "an item is a child of the carousel";
        const Json* swipe = FindScript(*item, "SwipeSelectionItem");
        ASSERT_NE(nullptr, swipe);
        EXPECT_EQ(ids[i], swipe->at("fields").value("itemID", ""));
        const Json* background = FindChild(*item, "ItemBackground");
        ASSERT_NE(nullptr, background);
        EXPECT_TRUE(HasClass(*background, "SpriteRenderer"));
        const Json* texts = FindScript(*item, "TextSettingScript");
        ASSERT_NE(nullptr, texts);
        EXPECT_EQ(FindChild(*item, "TextPreis"), Referenced(popup, texts->at("fields")["textPreis"]));
        ExpectTextBox(popup, FindChild(*item, "TextCoins"), "coins");
        ExpectTextBox(popup, FindChild(*item, "TextPreis"), "label");
    }
    const Json* dots = Referenced(popup, fields["itemPoints"]);
    ASSERT_NE(nullptr, dots);
    EXPECT_EQ("ShopItemPoints", fields["itemPoints"].value("component", ""));
    const Json* points = FindScript(*dots, "ShopItemPoints");
    ASSERT_NE(nullptr, points);
    const Json dotFields = points->at("fields");
    EXPECT_NE(dotFields["selectedPoint"], dotFields["unselectedPoint"]);
    const Json dot = Prefab(dotFields["pointPrefab"].value("prefabAsset", ""));
    EXPECT_TRUE(HasClass(dot, "SpriteRenderer"));
}

// What the shipped menus ask the sprite loader for is on the shipped pages, under its key (the
// part of a sprite's name before its first "."): the chapter dots, the level tiles' cups, the
// highscore button's icons and the option switches' looks.
TEST(ShippedMenusData, TheSpritePagesHoldWhatTheShippedMenusAskFor)
{
    struct Asked
    {
        const char* page;
        const char* key;
        const char* by;
    };
    const Asked asked[] = {
        {"screens_general", "levelpack_point_sel", "ChapterSelectionPoints"},
        {"screens_general", "levelpack_point_unsel", "ChapterSelectionPoints"},
        {"screens_general_2", "levelpack_point_locked_sel", "ChapterSelectionPoints"},
        {"screens_general_2", "levelpack_point_locked_unsel", "ChapterSelectionPoints"},
        {"screens_general", "cup_small", "ButtonLevelSelection"},
        {"screens_general", "cup_small_empty", "ButtonLevelSelection"},
        {"button_elements", "screens_icon_scorepopup_sel", "ButtonLocalHighscore"},
        {"button_elements", "screens_icon_scorepopup_unsel", "ButtonLocalHighscore"},
        {"button_elements", "screens_icon_online_google_sel", "ButtonLocalHighscore"},
        {"screens_general_2", "screens_icon_online_google", "ButtonLocalHighscore"},
        {"button_elements", "screens_icon_music_sel", "ButtonOptionsToggleMusic"},
        {"button_elements", "screens_icon_sounds_sel", "ButtonOptionsToggleSound"},
        {"button_elements", "screens_button_sel", "ButtonOptionsToggleMusic"},
        {"button_elements", "screens_button_unsel", "ButtonOptionsToggleMusic"},
    };
    for (const Asked& entry : asked)
    {
        SCOPED_TRACE(std::string(entry.by) + " asks " + entry.page + " for " + entry.key);
        const std::string path = ContentFolder() + "/Resources/TexturePages/" + entry.page + ".json";
        ASSERT_TRUE(std::filesystem::exists(path));
        int found = 0;
        const Json page = ReadJson(path);
        for (const Json& sprite : page["page"]["sprites"])
            found += sprite["name"].get<std::string>().rfind(std::string(entry.key) + ".", 0) == 0 ? 1 : 0;
        EXPECT_EQ(1, found);
    }
}
namespace
{
// The object at a path of child names below a prefab's root, or null.
const Json* ChildAt(const Json& root, const std::string& path)
{
    const Json* at = &root;
    size_t start = 0;
    while (at != nullptr && start <= path.size())
    {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const Json* next = nullptr;
        if (const auto children = at->find("children"); children != at->end())
            for (const Json& child : *children)
                if (child.value("name", "") == name && next == nullptr)
                    next = &child;
        at = next;
        start = end + 1;
    }
    return at;
}

const Json* ClassOf(const Json& object, const std::string& kind)
{
    if (const auto components = object.find("components"); components != object.end())
        for (const Json& component : *components)
            if (component.value("class", "") == kind)
                return &component;
    return nullptr;
}

// Relative luminance of an sRGB colour, as contrast ratios use it.
double Luminance(double r, double g, double b)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
} // namespace

// The menus' small square buttons each carry a drawn icon on a child above the button's own
// sprite (the button prefab draws at order 10), a different picture for each button of the
// main menu.
TEST(ShippedMenusData, TheMenusSmallButtonsCarryADrawnIconAboveThem)
{
    const struct
    {
        const char* prefab;
        const char* button;
    } kButtons[] = {
        {"MainMenuMainPanel", "ButtonFacebook"},
        {"MainMenuMainPanel", "ButtonLocalHighscore/ButtonLocalHighscore"},
        {"MainMenuMainPanel", "ButtonGPGSLogin"},
        {"MainMenuMainPanel", "ButtonOptions"},
        {"MainMenuChapterPanel", "ButtonBack/ButtonLocalHighscore/ButtonLocalHighscore"},
        {"MainMenuChapterPanel", "ButtonLocalHighscore/ButtonLocalHighscore"},
        {"MainMenuLevelPanel", "ButtonBack/ButtonLocalHighscore/ButtonLocalHighscore"},
        {"MainMenuLevelPanel", "ButtonLocalHighscore/ButtonLocalHighscore"},
    };
    std::set<std::string> mainMenuIcons;
    for (const auto& entry : kButtons)
    {
        SCOPED_TRACE(std::string(entry.prefab) + "/" + entry.button);
        const Json prefab = Prefab(entry.prefab);
        const Json* icon = ChildAt(prefab, std::string(entry.button) + "/Icon");
        ASSERT_NE(nullptr, icon);
        const Json* renderer = ClassOf(*icon, "SpriteRenderer");
        ASSERT_NE(nullptr, renderer);
        EXPECT_GT(renderer->at("fields").value("m_SortingOrder", 0), 10);
        const std::string asset = renderer->at("fields")["m_Sprite"]["asset"].get<std::string>();
        EXPECT_TRUE(ReadJson(ContentFolder() + "/Assets/" + asset + ".json")["sprite"].contains("svg")) << asset;
        if (std::string(entry.prefab) == "MainMenuMainPanel")
            mainMenuIcons.insert(asset);
    }
    EXPECT_EQ(4u, mainMenuIcons.size());
    // The high-score button swaps its icon (pressed, signed in) on the child it shows.
    const Json mainPanel = Prefab("MainMenuMainPanel");
    const Json* scores = ChildAt(mainPanel, "ButtonLocalHighscore/ButtonLocalHighscore");
    ASSERT_NE(nullptr, scores);
    const Json* script = FindScript(*scores, "ButtonLocalHighscore");
    ASSERT_NE(nullptr, script);
    EXPECT_EQ("./Icon",
              script->at("fields").value("IconHolder", Json::object()).value("ref", ""));
}

// Every popup's close button, wherever it ships, draws a cross on a child above its own sprite.
TEST(ShippedMenusData, EveryCloseButtonCarriesADrawnCrossAboveIt)
{
    int buttons = 0;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& object, const std::string& path) {
        bool closes = false;
        for (const Json& component : object.value("components", Json::array()))
            closes = closes || component.value("script", "").rfind("ButtonClosePopup", 0) == 0;
        if (closes)
        {
            SCOPED_TRACE(path);
            ++buttons;
            const Json* own = ClassOf(object, "SpriteRenderer");
            const Json* cross = FindChild(object, "Cross");
            ASSERT_NE(nullptr, own);
            ASSERT_NE(nullptr, cross);
            const Json* renderer = ClassOf(*cross, "SpriteRenderer");
            ASSERT_NE(nullptr, renderer);
            EXPECT_GT(renderer->at("fields").value("m_SortingOrder", 0), own->at("fields").value("m_SortingOrder", 0));
            const std::string asset = renderer->at("fields")["m_Sprite"]["asset"].get<std::string>();
            EXPECT_TRUE(ReadJson(ContentFolder() + "/Assets/" + asset + ".json")["sprite"].contains("svg")) << asset;
        }
        for (const Json& child : object.value("children", Json::array()))
            walk(child, path + "/" + child.value("name", ""));
    };
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() + "/Prefabs"))
    {
        const Json prefab = ReadJson(entry.path().string())["prefab"];
        walk(prefab, entry.path().stem().string());
    }
    EXPECT_GE(buttons, 8);
}

// Every button of the level's result and pause panels shows a face above its own sprite: a
// label, or a drawn icon (the high-score button's on the child its icon swaps on), the buttons
// a panel's holders create included.
TEST(ShippedMenusData, EveryButtonOfTheLevelsPanelsShowsALabelOrAnIcon)
{
    int buttons = 0;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& object, const std::string& path) {
        bool button = false;
        for (const Json& component : object.value("components", Json::array()))
        {
            const std::string script = component.value("script", "");
            button = button || (script.rfind("Button", 0) == 0 && script != "ButtonHolder");
            if (script == "ButtonHolder")
            {
                const std::string made = component["fields"]["buttonPrefab"].value("prefabAsset", "");
                walk(Prefab(made), path + "/" + made);
            }
        }
        if (button)
        {
            SCOPED_TRACE(path);
            ++buttons;
            const Json* own = ClassOf(object, "SpriteRenderer");
            ASSERT_NE(nullptr, own);
            int faces = 0;
            for (const Json& child : object.value("children", Json::array()))
            {
                const Json* text = FindScript(child, "CCText");
                const Json* renderer = ClassOf(child, "SpriteRenderer");
                if (text != nullptr && !text->at("fields").value("mText", "").empty())
                    ++faces;
                if (renderer != nullptr)
                {
                    EXPECT_GT(renderer->at("fields").value("m_SortingOrder", 0),
                              own->at("fields").value("m_SortingOrder", 0));
                    const std::string asset = renderer->at("fields")["m_Sprite"]["asset"].get<std::string>();
                    EXPECT_TRUE(ReadJson(ContentFolder() + "/Assets/" + asset + ".json")["sprite"].contains("svg")) << asset;
                    ++faces;
                }
            }
            EXPECT_EQ(1, faces);
            if (const Json* scores = FindScript(object, "ButtonLocalHighscore"))
            {
                EXPECT_EQ("./Icon",
                          scores->value("fields", Json::object()).value("IconHolder", Json::object()).value("ref", ""));
            }
        }
        for (const Json& child : object.value("children", Json::array()))
            walk(child, path + "/" + child.value("name", ""));
    };
    for (const char* panel : {"IngameLevelFinishPanel", "IngameLevelLostPanel", "IngamePauseMenuPanel"})
        walk(Prefab(panel), panel);
    // Four on the result panels, five on the pause menu.
    EXPECT_EQ(13, buttons);
}

// Before a level the three ball buttons each show the look the ball takes for their ball type
// (the ball's sprites: normal 0, time 3, deception 4), and their price labels, centred under
// the buttons, read on the ball row's inset they sit on: a contrast of at least 4.5 to 1
// against its colour.
TEST(ShippedMenusData, TheBallChoiceButtonsShowTheirBallsAndLabelsThatRead)
{
    const Json ui = Prefab("LevelUI");
    const Json ballPrefab = Prefab("Ball");
    const Json* ball = FindScript(ballPrefab, "NormalBall");
    ASSERT_NE(nullptr, ball);
    const Json& looks = ball->at("fields")["ballSprites"];
    ASSERT_EQ(5u, looks.size());
    const int kLookOfType[] = {0, 3, 4};
    std::set<int> types;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE("BallShopButton" + std::to_string(i));
        const Json* button = ChildAt(ui, "VSPopup/BallSelection/BallShopButton" + std::to_string(i));
        ASSERT_NE(nullptr, button);
        const Json* shop = FindScript(*button, "BallShopButton");
        ASSERT_NE(nullptr, shop);
        const int type = shop->at("fields").value("myBallType", -1);
        ASSERT_TRUE(type >= 0 && type < 3) << type;
        types.insert(type);
        const Json* look = ChildAt(*button, "BallLook");
        ASSERT_NE(nullptr, look);
        const Json* renderer = ClassOf(*look, "SpriteRenderer");
        ASSERT_NE(nullptr, renderer);
        EXPECT_EQ(looks[size_t(kLookOfType[type])], renderer->at("fields")["m_Sprite"]);
        EXPECT_GT(renderer->at("fields").value("m_SortingOrder", 0),
                  ClassOf(*button, "SpriteRenderer")->at("fields").value("m_SortingOrder", 0));

        const Json* row = ChildAt(ui, "VSPopup/BallSelection/Band");
        ASSERT_NE(nullptr, row);
        const std::string shown = ClassOf(*row, "SpriteRenderer")->at("fields")["m_Sprite"]["asset"].get<std::string>();
        const Rgb back = SourceSpriteColor(ContentFolder(), ReadJson(ContentFolder() + "/Assets/" + shown + ".json")["sprite"]);
        const Json* holder = ChildAt(ui, "VSPopup/BallSelection/PriceLabels/Price" + std::to_string(i));
        ASSERT_NE(nullptr, holder);
        EXPECT_FLOAT_EQ(LocalPosition(*button).x, LocalPosition(*holder).x) << "the label is centred under its button";
        const Json* price = ChildAt(*holder, "PriceText");
        ASSERT_NE(nullptr, price);
        const Json* text = FindScript(*price, "CCText");
        ASSERT_NE(nullptr, text);
        const Json color = text->at("fields").value("mColor", Json::array({1, 1, 1, 1}));
        const double label = Luminance(color[0].get<double>(), color[1].get<double>(), color[2].get<double>());
        const double face = Luminance(back.r / 255.0, back.g / 255.0, back.b / 255.0);
        EXPECT_GE((std::max(label, face) + 0.05) / (std::min(label, face) + 0.05), 4.5);
    }
    EXPECT_EQ(3u, types.size()) << "each ball type has its button";
}
namespace
{
struct Box
{
    float left, bottom, right, top;
};

// The box an object of the versus popup covers under the GUI camera: its place summed along
// the path from the prefab's root, its size its own scale (a button keeps its x scale both
// ways); a card of the given size is scaled by both.
Box PopupBox(const Json& root, const std::string& path, bool button)
{
    float x = 0.0f, y = 0.0f;
    const Json* at = nullptr;
    for (size_t end = path.find('/'); ; end = path.find('/', end + 1))
    {
        at = ChildAt(root, path.substr(0, end));
        if (at == nullptr)
            break;
        const Point place = LocalPosition(*at);
        x += place.x;
        y += place.y;
        if (end == std::string::npos)
            break;
    }
    EXPECT_NE(nullptr, at) << path;
    float width = 1.0f, height = 1.0f;
    if (const Json* transform = at != nullptr ? ClassOf(*at, "Transform") : nullptr)
        if (transform->at("fields").contains("m_LocalScale"))
        {
            const Json& scale = transform->at("fields")["m_LocalScale"];
            width = scale[0].get<float>();
            height = button ? width : scale[1].get<float>();
        }
    return {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}
} // namespace

// The versus popup's buttons (the three balls, play and back) all lie on its card, apart from
// one another, and the card lies clear of the aiming pad's base at the bottom left.
TEST(ShippedMenusData, TheVersusPopupsButtonsLieApartOnItsCardClearOfTheAimingPad)
{
    const Json ui = Prefab("LevelUI");
    const Box card = PopupBox(ui, "VSPopup/Marker", false);
    const char* const buttons[] = {"VSPopup/BallSelection/BallShopButton0", "VSPopup/BallSelection/BallShopButton1",
                                   "VSPopup/BallSelection/BallShopButton2",
                                   "VSPopup/StartButtonHolder/StartButton",
                                   "VSPopup/LevelSelectionButtonHolder/LevelSelectionButton"};
    std::vector<Box> boxes;
    for (const char* path : buttons)
    {
        SCOPED_TRACE(path);
        const Box box = PopupBox(ui, path, true);
        EXPECT_TRUE(box.left >= card.left && box.right <= card.right && box.bottom >= card.bottom && box.top <= card.top);
        for (const Box& other : boxes)
            EXPECT_FALSE(Overlap(box, other));
        boxes.push_back(box);
    }
    const Json pad = Prefab("FootballerAimPad");
    const Point centre = LocalPosition(pad);
    const Json* base = ChildAt(pad, "AimPad");
    ASSERT_NE(nullptr, base);
    const float radius = ClassOf(*base, "Transform")->at("fields")["m_LocalScale"][0].get<float>() / 2;
    EXPECT_FALSE(Overlap(card, {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}));
}

// The not-enough-money popup, the main menu's and the level's, shows on each button what the
// button does: the free-coins button a thumb, a coin and the "like us" label, the shop button
// a cart, the close button a cross, each drawn above the button's own drawn face, the level's
// on the GUI camera's layer; the title and labels are keys of the language table.
TEST(ShippedMenusData, TheNotEnoughMoneyPopupsButtonsShowWhatTheyDo)
{
    const std::string strings = ReadText(ContentFolder() + "/Resources/Data/Languages/Strings/en.txt");
    const struct
    {
        const char* button;
        const char* script;
        std::vector<std::string> sprites;
        const char* label;
    } kButtons[] = {
        {"ButtonLeft", "NEM_package", {"MenuIconLike", "ShopCoinIcon"}, "T_LIKE_US"},
        {"ButtonShop", "NEM_ShopButton", {"PopupIconCart"}, ""},
        {"ButtonClose", "NEM_Close", {"PopupIconClose"}, ""},
    };
    const auto drawn = [](const std::string& asset) {
        return ReadJson(ContentFolder() + "/Assets/" + asset + ".json")["sprite"].contains("svg");
    };
    for (const char* name : {"PopupNotEnoughMoney", "IngamePopupNotEnoughMoney"})
    {
        SCOPED_TRACE(name);
        const Json popup = Prefab(name);
        const bool inLevel = std::string(name) == "IngamePopupNotEnoughMoney";
        std::function<void(const Json&)> onLayer = [&](const Json& object) {
            EXPECT_EQ(inLevel ? "UI" : "", object.value("layer", "")) << object.value("name", "");
            for (const Json& child : object.value("children", Json::array()))
                onLayer(child);
        };
        onLayer(popup);
        const std::string card = MarkerOf(popup);
        EXPECT_TRUE(drawn(card)) << card;
        std::vector<std::string> keys;
        std::function<void(const Json&)> collect = [&](const Json& object) {
            if (const Json* localize = FindScript(object, "Game.TBLocalize"))
                keys.push_back(localize->at("fields").value("key", ""));
            for (const Json& child : object.value("children", Json::array()))
                collect(child);
        };
        collect(popup);
        EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), "T_JERSEY_TEASER_POPUP_GET")) << "the title";
        for (const std::string& key : keys)
            EXPECT_NE(std::string::npos, strings.find("\"" + key + "\" = ")) << key << " is not in the language table";
        for (const auto& entry : kButtons)
        {
            SCOPED_TRACE(entry.button);
            const Json* button = ChildAt(popup, std::string("ButtonHolder/") + entry.button);
            ASSERT_NE(nullptr, button);
            EXPECT_NE(nullptr, FindScript(*button, entry.script));
            const Json* own = ClassOf(*button, "SpriteRenderer");
            ASSERT_NE(nullptr, own);
            const int order = own->at("fields").value("m_SortingOrder", 0);
            EXPECT_TRUE(drawn(own->at("fields")["m_Sprite"].value("asset", "")));
            std::vector<std::string> sprites;
            std::string label;
            for (const Json& child : button->value("children", Json::array()))
            {
                if (const Json* renderer = ClassOf(child, "SpriteRenderer"))
                {
                    sprites.push_back(renderer->at("fields")["m_Sprite"].value("asset", ""));
                    EXPECT_TRUE(drawn(sprites.back())) << sprites.back();
                    EXPECT_GT(renderer->at("fields").value("m_SortingOrder", 0), order);
                }
                if (const Json* text = FindScript(child, "CCText"))
                {
                    label = text->at("fields").value("mText", "");
                    EXPECT_GT(ClassOf(child, "MeshRenderer")->at("fields").value("m_SortingOrder", 0), order);
                }
            }
            EXPECT_EQ(entry.sprites, sprites);
            EXPECT_EQ(entry.label, label);
        }
        // Closing looks like closing everywhere else: the cross on the close button's child "Cross".
        EXPECT_NE(nullptr, ChildAt(popup, "ButtonHolder/ButtonClose/Cross"));
    }
}

// Each level tile holds what its button looks up: the padlock it shows while the level is
// locked (drawn) and the three cup places it fills with the page's full or empty cups.
TEST(ShippedMenusData, TheLevelTilesHoldTheirPadlockAndCupPlaces)
{
    const Json panel = Prefab("MainMenuLevelPanel");
    for (int level = 1; level <= 10; ++level)
    {
        SCOPED_TRACE("ButtonLevel_" + std::to_string(level));
        const std::string tile = "LevelButtons/ButtonLevel_" + std::to_string(level);
        const Json* lock = ChildAt(panel, tile + "/Locked Button");
        ASSERT_NE(nullptr, lock);
        const Json* lockRenderer = ClassOf(*lock, "SpriteRenderer");
        ASSERT_NE(nullptr, lockRenderer);
        const std::string asset = lockRenderer->at("fields")["m_Sprite"]["asset"].get<std::string>();
        EXPECT_TRUE(ReadJson(ContentFolder() + "/Assets/" + asset + ".json")["sprite"].contains("svg")) << asset;
        for (int cup = 1; cup <= 3; ++cup)
        {
            const Json* place = ChildAt(panel, tile + "/CupHolder/Cup_" + std::to_string(cup));
            ASSERT_NE(nullptr, place) << "cup " << cup;
            EXPECT_NE(nullptr, ClassOf(*place, "SpriteRenderer")) << "cup " << cup;
        }
    }
}
} // namespace ShippedMenusDataTestsFile
