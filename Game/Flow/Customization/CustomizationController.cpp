#include "Game/Flow/Customization/CustomizationController.h"
#include <string>
#include "Game/Flow/Customization/CustomizationData.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/Customization/SpriteLoaderLink.h"
#include "Game/Flow/GameController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/TextAsset.h"

namespace Game
{
SpriteLoaderLink* SpriteLoaderLink::current = nullptr;

namespace
{
// The body's parts an appearance rebuilt for a new outfit keeps.
constexpr CustomizableType kBodyParts[] = {
    CustomizableType::ANIMATED_MOUTH, CustomizableType::ANIMATED_ARM_LEFT, CustomizableType::ANIMATED_ARM_RIGHT,
    CustomizableType::SKIN_HEAD_EYE_LEFT, CustomizableType::SKIN_HEAD_EYE_RIGHT, CustomizableType::BEARD,
    CustomizableType::BROWS_LEFT, CustomizableType::BROWS_RIGHT, CustomizableType::HAIR, CustomizableType::NECK,
    CustomizableType::SKIN_ARM_LEFT, CustomizableType::SKIN_ARM_RIGHT, CustomizableType::SKIN_HEAD_BOTTOM,
    CustomizableType::SKIN_HEAD_EYE_LEFT_PUPIL, CustomizableType::SKIN_HEAD_EYE_RIGHT_PUPIL,
    CustomizableType::SKIN_HEAD_TOP, CustomizableType::SKIN_HEAVY_HEAD_BOTTOM, CustomizableType::SKIN_LEG,
    CustomizableType::SKIN_NOSE};

// The animations' base sprites are those of the standard page whatever page the person uses.
constexpr const char* kBasePage = "player_test";

Ref<OrvexEngine::Sprite> SpriteOrNone(const std::string& name, const std::string& page)
{
    return name.empty() ? Ref<OrvexEngine::Sprite>() : CustomizationController::LoadSpriteFromResources(name, page);
}

std::shared_ptr<CustomizationInfo> InfoOf(const PartLook& look, const std::string& page)
{
    auto info = std::make_shared<CustomizationInfo>();
    info->hairRendererEnabled = look.hairRendererEnabled;
    info->spriteColor = look.tint;
    info->replacementSprite = SpriteOrNone(look.sprite, page);
    for (const auto& [base, replacement] : look.spriteMap)
        info->sprites.emplace_back(SpriteOrNone(base, kBasePage), SpriteOrNone(replacement, page));
    return info;
}
} // namespace

void CustomizationController::Init()
{
    if (isInitialized)
        return;
    teams.clear();
    for (int32_t id = 1; id <= kTeamCount; ++id)
        AddTeamFromXML(teams, TeamID(id));
    for (int32_t row = 0; row < kTeamCount; ++row)
        for (int32_t column = 0; column < kTeamCount; ++column)
            trikotTable[row][column] = TrikotTableEntry(row, column);
    isInitialized = true;
}

void CustomizationController::AddTeamFromXML(std::map<TeamID, std::optional<TeamInfo>>& into, TeamID id)
{
    into[id] = LoadTeamFromXML(id);
}

std::optional<TeamInfo> CustomizationController::LoadTeamFromXML(TeamID id)
{
    const std::string name = TeamIDName(id);
    Ref<OrvexEngine::TextAsset> file = OrvexEngine::Resources::Load<OrvexEngine::TextAsset>(ScriptString("Data/Teams/" + name));
    if (file)
    {
        const ScriptString text = file->get_text();
        TeamInfo team;
        std::string error;
        if (!text.IsNull() && ReadTeamXml(text.View().data(), text.View().size(), &team, &error))
            return team;
    }
    OrvexEngine::Debug::LogWarning(
        ScriptString("[CC / LoadTeamFromXML] Team " + name + " could not be loaded. Please check the id and the path."));
    return std::nullopt;
}

const TeamInfo* CustomizationController::GetTeamById(TeamID id) const
{
    if (!isInitialized)
    {
        OrvexEngine::Debug::LogWarning(ScriptString("Used CustomizationController before it was initialized."));
        return nullptr;
    }
    const auto found = teams.find(id);
    return found != teams.end() && found->second ? &*found->second : nullptr;
}

const PlayerInfo* CustomizationController::GetPlayerById(const TeamInfo* team, int32_t id)
{
    if (team == nullptr)
        return nullptr;
    if (const PlayerInfo* person = FindPlayerInfo(team->players, id))
        return person;
    if (const PlayerInfo* person = FindPlayerInfo(team->heavies, id))
        return person;
    return FindPlayerInfo(team->keepers, id);
}

int32_t CustomizationController::GetRandomKeyFromDictionary(const PlayerInfoList& people)
{
    if (people.empty())
        return 0;
    return people[size_t(OrvexEngine::Random::Range(0, int32_t(people.size())))].id;
}

Ref<OrvexEngine::Sprite> CustomizationController::LoadSpriteFromResources(const std::string& spriteName,
                                                                         const std::string& pageName)
{
    return SpriteLoaderLink::current ? SpriteLoaderLink::current->GetSprite(pageName, spriteName)
                                     : Ref<OrvexEngine::Sprite>();
}

std::shared_ptr<CustomizationData> CustomizationController::GenerateNewAppeareance(
    TeamID teamId, int32_t playerId, Outfit teamOutfit, bool hasGloves, bool useHD,
    const Ref<PlayerAppearance>& existing) const
{
    const PlayerInfo* person = GetPlayerById(GetTeamById(teamId), playerId);
    if (person == nullptr)
        return nullptr;
    const std::string page = AppearancePage(useHD);
    const bool hasExisting = existing && existing->customizationData;
    const int32_t skin = hasExisting ? existing->customizationData->skinColor : person->skincolor;
    AppearanceLook look;
    if (!existing)
        AddBodyLook(look, *person, skin, hasGloves, teamOutfit);
    AddOutfitLook(look, int32_t(teamId), teamOutfit, skin);
    auto data = std::make_shared<CustomizationData>();
    data->skinColor = skin;
    for (const auto& [type, partLook] : look)
        data->content[type] = InfoOf(partLook, page);
    if (existing)
        AddExistingPlayerCustomizationData(data->content, existing, teamOutfit);
    return data;
}

void CustomizationController::AddExistingPlayerCustomizationData(
    std::map<CustomizableType, std::shared_ptr<CustomizationInfo>>& content, const Ref<PlayerAppearance>& existing,
    Outfit outfit)
{
    if (!existing || !existing->customizationData || existing->customizationData->content.empty())
        return;
    const auto& old = existing->customizationData->content;
    for (CustomizableType type : kBodyParts)
    {
        const auto found = old.find(type);
        if (found == old.end())
            continue;
        content[type] = found->second;
        if (type == CustomizableType::HAIR && found->second)
            found->second->hairRendererEnabled = HairRendererEnabledFor(outfit);
    }
}

void CustomizationController::ApplyAppeareanceToAllPlayers(TeamID playerTeam, TeamID enemyTeam, bool jerseysOnly) const
{
    ScriptArray<Ref<PlayerAppearance>> people = OrvexEngine::Object::FindObjectsOfType<PlayerAppearance>();
    const TeamInfo* player = GetTeamById(playerTeam);
    const TeamInfo* enemy = GetTeamById(enemyTeam);
    for (int32_t i = 0; i < people.Length(); ++i)
    {
        Ref<PlayerAppearance> person = people.Get(i);
        const TeamInfo* team = person->playerType == PlayerType::NORMAL ? player : enemy;
        // A team whose file failed to load leaves its people as they look.
        if (team == nullptr)
            continue;
        const TeamID teamId = person->playerType == PlayerType::NORMAL ? playerTeam : enemyTeam;
        const PlayerInfoList* pool = &team->players;
        Outfit outfit = get_enemyTeamOutfit();
        bool gloves = false;
        switch (person->playerType)
        {
        case PlayerType::NPC_HEAVY: pool = &team->heavies; break;
        case PlayerType::NPC_KEEPER: pool = &team->keepers; gloves = true; break;
        case PlayerType::NORMAL: outfit = get_myTeamOutfit(); break;
        default: break;
        }
        std::shared_ptr<CustomizationData> data =
            GenerateNewAppeareance(teamId, GetRandomKeyFromDictionary(*pool), outfit, gloves, person->useHDSprites,
                                   jerseysOnly ? person : Ref<PlayerAppearance>());
        if (!data)
            continue;
        person->customizationData = data;
        person->ApplyCostumization();
    }
}

void CustomizationController::ApplyOutfitToFirstPlayerWithTag(const ScriptString& tag, TeamID teamId,
                                                              int32_t playerID, Outfit teamOutfit, bool hasGloves,
                                                              bool overrideUseHd) const
{
    Ref<OrvexEngine::GameObject> object = OrvexEngine::GameObject::FindGameObjectWithTag(tag);
    Ref<PlayerAppearance> person = object ? object->GetComponent<PlayerAppearance>() : Ref<PlayerAppearance>();
    if (!person)
        return;
    std::shared_ptr<CustomizationData> data =
        GenerateNewAppeareance(teamId, playerID, teamOutfit, hasGloves, overrideUseHd, Ref<PlayerAppearance>());
    if (!data)
        return;
    person->customizationData = data;
    person->ApplyCostumization();
}

void CustomizationController::ReapplyCurrentTeam(bool jerseysOnly, bool) const
{
    Ref<GameController> game = GameController::instance;
    if (!game)
        return;
    const TeamID team = TeamID(game->get_currentTeam());
    ApplyAppeareanceToAllPlayers(team, team, jerseysOnly);
}

Outfit CustomizationController::get_myTeamOutfit() { return GameController::myTeamOutfit; }
void CustomizationController::set_myTeamOutfit(Outfit outfit) { GameController::myTeamOutfit = outfit; }
Outfit CustomizationController::get_enemyTeamOutfit() { return GameController::enemyTeamOutfit; }
void CustomizationController::set_enemyTeamOutfit(Outfit outfit) { GameController::enemyTeamOutfit = outfit; }

bool CustomizationController::GetTrikot(int32_t row, int32_t column) const
{
    return row >= 0 && row < kTeamCount && column >= 0 && column < kTeamCount && trikotTable[row][column];
}

void CustomizationController::SetTrikot(int32_t row, int32_t column, bool value)
{
    if (row >= 0 && row < kTeamCount && column >= 0 && column < kTeamCount)
        trikotTable[row][column] = value;
}
} // namespace Game

using Game::CustomizationController;
ORVEX_SCRIPT_CLASS(CustomizationController, kGameImageName, "", "CustomizationController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Init);
    ORVEX_METHOD(ReapplyCurrentTeam);
    ORVEX_METHOD(ApplyAppeareanceToAllPlayers);
    ORVEX_FIELD(isInitialized);
}
