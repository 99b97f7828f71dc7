#include "Game/Flow/SaveData/SaveDataXml.h"
#include <pugixml.hpp>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include "Game/Flow/SaveData/SaveDataRecords.h"

namespace Game
{
namespace
{
// A value that does not read as its type makes the whole file unreadable, as a typed
// reader would have it.
struct BadValue : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::string_view Trimmed(std::string_view text)
{
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

[[noreturn]] void Bad(const char* what, const char* name, std::string_view text)
{
    throw BadValue(std::string("\"") + std::string(text) + "\" is no " + what + " (" + name + ")");
}

int32_t ReadInt(std::string_view raw, const char* name)
{
    std::string_view text = Trimmed(raw);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Bad("integer", name, raw);
    return value;
}

bool ReadBool(std::string_view raw, const char* name)
{
    std::string_view text = Trimmed(raw);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    Bad("boolean", name, raw);
}

float ReadFloat(std::string_view raw, const char* name)
{
    std::string_view text = Trimmed(raw);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text == "INF")
        return INFINITY;
    if (text == "-INF")
        return -INFINITY;
    if (text == "NaN")
        return NAN;
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Bad("number", name, raw);
    return value;
}

std::string FloatText(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    (void)error;
    std::string text(buffer, end);
    // Exponents read back in the stored form's own notation: "1E+20".
    size_t e = text.find('e');
    if (e != std::string::npos)
    {
        text[e] = 'E';
        if (text[e + 1] != '-' && text[e + 1] != '+')
            text.insert(e + 1, "+");
    }
    return text;
}

const char* BoolText(bool value) { return value ? "true" : "false"; }

// Attributes and child elements, each read when present and kept at its default otherwise.
void Attr(pugi::xml_node node, const char* name, int32_t& value)
{
    if (pugi::xml_attribute a = node.attribute(name))
        value = ReadInt(a.value(), name);
}
void Attr(pugi::xml_node node, const char* name, bool& value)
{
    if (pugi::xml_attribute a = node.attribute(name))
        value = ReadBool(a.value(), name);
}
void Attr(pugi::xml_node node, const char* name, float& value)
{
    if (pugi::xml_attribute a = node.attribute(name))
        value = ReadFloat(a.value(), name);
}
void Attr(pugi::xml_node node, const char* name, std::optional<std::string>& value)
{
    if (pugi::xml_attribute a = node.attribute(name))
        value = a.value();
}
void Child(pugi::xml_node node, const char* name, int32_t& value)
{
    if (pugi::xml_node c = node.child(name))
        value = ReadInt(c.text().get(), name);
}
void Child(pugi::xml_node node, const char* name, bool& value)
{
    if (pugi::xml_node c = node.child(name))
        value = ReadBool(c.text().get(), name);
}
void Child(pugi::xml_node node, const char* name, std::optional<std::string>& value)
{
    if (pugi::xml_node c = node.child(name))
        value = c.text().get();
}

void SetAttr(pugi::xml_node node, const char* name, int32_t value) { node.append_attribute(name) = std::to_string(value).c_str(); }
void SetAttr(pugi::xml_node node, const char* name, bool value) { node.append_attribute(name) = BoolText(value); }
void SetAttr(pugi::xml_node node, const char* name, float value) { node.append_attribute(name) = FloatText(value).c_str(); }
void SetChild(pugi::xml_node node, const char* name, const std::string& text)
{
    node.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}
void SetChild(pugi::xml_node node, const char* name, int32_t value) { SetChild(node, name, std::to_string(value)); }
void SetChild(pugi::xml_node node, const char* name, bool value) { SetChild(node, name, std::string(BoolText(value))); }

template <class T, class Read>
void ReadList(pugi::xml_node parent, const char* wrapper, const char* item, std::vector<T>& list, Read read)
{
    pugi::xml_node w = parent.child(wrapper);
    if (!w)
        return;
    for (pugi::xml_node n = w.child(item); n; n = n.next_sibling(item))
    {
        T record;
        read(n, record);
        list.push_back(std::move(record));
    }
}

template <class T, class Write>
void WriteList(pugi::xml_node parent, const char* wrapper, const char* item, const std::vector<T>& list, Write write)
{
    pugi::xml_node w = parent.append_child(wrapper);
    for (const T& record : list)
        write(w.append_child(item), record);
}

void ReadContainer(pugi::xml_node root, SaveDataContainer& c)
{
    if (pugi::xml_node n = root.child("playerSaveData"))
    {
        PlayerSaveData& p = c.playerSaveData.emplace();
        Attr(n, "coins", p.coins);
        Attr(n, "team", p.team);
        Attr(n, "usedGamepad", p.usedGamepad);
    }
    if (pugi::xml_node n = root.child("settingsSaveData"))
    {
        SettingsSaveData& s = c.settingsSaveData.emplace();
        Attr(n, "soundEnabled", s.soundEnabled);
        Attr(n, "musicEnabled", s.musicEnabled);
        Attr(n, "vibrationEnabled", s.vibrationEnabled);
        Attr(n, "analyticsEnabled", s.analyticsEnabled);
        Attr(n, "askedForAnalytics", s.askedForAnalytics);
        Attr(n, "nemShownOnStart", s.nemShownOnStart);
        Attr(n, "analyticsConversionRate", s.analyticsConversionRate);
        Attr(n, "askedForGPGSLogin", s.askedForGPGSLogin);
        Attr(n, "askedForGPGSCount", s.askedForGPGSCount);
        Attr(n, "aSC", s.appStartCount);
        Child(n, "adsAway", s.adsAway);
        Child(n, "likedUs", s.likedUs);
    }
    ReadList(root, "completeSaveData", "levelSaveData", c.levelSaveData, [](pugi::xml_node n, LevelSaveData& l) {
        Attr(n, "chapter", l.chapter);
        Attr(n, "id", l.id);
        Attr(n, "cups", l.cups);
        Attr(n, "time", l.time);
    });
    ReadList(root, "completeScoreData", "scoreData", c.chapterScoreData, [](pugi::xml_node n, ChapterScoreData& s) {
        Attr(n, "chapter", s.chapter);
        Attr(n, "score", s.score);
    });
    ReadList(root, "tutorialData", "TutorialSaveData", c.tutorialData, [](pugi::xml_node n, TutorialSaveData& t) {
        Child(n, "id", t.id);
        Child(n, "timesShowed", t.timesShowed);
    });
    ReadList(root, "completeAchievementData", "achievementList", c.achievementList,
             [](pugi::xml_node n, AchievementSaveData& a) {
                 Attr(n, "ID", a.ID);
                 Attr(n, "Progress", a.Progress);
                 Attr(n, "Goal", a.Goal);
             });
    ReadList(root, "completeTeamDataData", "teamList", c.teamData, [](pugi::xml_node n, TeamSaveData& t) {
        Attr(n, "ID", t.ID);
        ReadList(n, "completeCostumeData", "boughtCostumes", t.boughtCostumes,
                 [](pugi::xml_node b, CostumeSaveData& costume) { Attr(b, "ID", costume.id); });
    });
    ReadList(root, "ballsUsedForFreeData", "ballList", c.ballUsedList, [](pugi::xml_node n, BallUsedForFreeSaveData& b) {
        Attr(n, "ID", b.ID);
        Attr(n, "wasUsed", b.isUsed);
    });
    if (pugi::xml_node n = root.child("interstitialInformationData"))
    {
        InterstitialInformation& i = c.interstitialInformationData.emplace();
        Child(n, "show_after_level_value", i.show_after_level_value);
        Child(n, "chartboost_weight", i.chartboost_weight);
        Child(n, "admob_weight", i.admob_weight);
        Child(n, "adcolony_weight", i.adcolony_weight);
    }
    if (pugi::xml_node n = root.child("offerwallInformationData"))
    {
        OfferwallInformation& o = c.offerwallInformationData.emplace();
        Child(n, "supersonic_weight", o.supersonic_weight);
        Child(n, "sponsorpay_weigth", o.sponsorpay_weigth);
    }
}

struct StringWriter : pugi::xml_writer
{
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};
} // namespace

std::string WriteSaveDataXml(const SaveDataContainer& c)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("SaveDataCollection");
    if (c.playerSaveData)
    {
        pugi::xml_node n = root.append_child("playerSaveData");
        SetAttr(n, "coins", c.playerSaveData->coins);
        SetAttr(n, "team", c.playerSaveData->team);
        SetAttr(n, "usedGamepad", c.playerSaveData->usedGamepad);
    }
    if (c.settingsSaveData)
    {
        const SettingsSaveData& s = *c.settingsSaveData;
        pugi::xml_node n = root.append_child("settingsSaveData");
        SetAttr(n, "soundEnabled", s.soundEnabled);
        SetAttr(n, "musicEnabled", s.musicEnabled);
        SetAttr(n, "vibrationEnabled", s.vibrationEnabled);
        SetAttr(n, "analyticsEnabled", s.analyticsEnabled);
        SetAttr(n, "askedForAnalytics", s.askedForAnalytics);
        SetAttr(n, "nemShownOnStart", s.nemShownOnStart);
        SetAttr(n, "analyticsConversionRate", s.analyticsConversionRate);
        SetAttr(n, "askedForGPGSLogin", s.askedForGPGSLogin);
        SetAttr(n, "askedForGPGSCount", s.askedForGPGSCount);
        SetAttr(n, "aSC", s.appStartCount);
        SetChild(n, "adsAway", s.adsAway);
        SetChild(n, "likedUs", s.likedUs);
    }
    WriteList(root, "completeSaveData", "levelSaveData", c.levelSaveData, [](pugi::xml_node n, const LevelSaveData& l) {
        SetAttr(n, "chapter", l.chapter);
        SetAttr(n, "id", l.id);
        SetAttr(n, "cups", l.cups);
        SetAttr(n, "time", l.time);
    });
    WriteList(root, "completeScoreData", "scoreData", c.chapterScoreData, [](pugi::xml_node n, const ChapterScoreData& s) {
        SetAttr(n, "chapter", s.chapter);
        SetAttr(n, "score", s.score);
    });
    WriteList(root, "tutorialData", "TutorialSaveData", c.tutorialData, [](pugi::xml_node n, const TutorialSaveData& t) {
        if (t.id)
            SetChild(n, "id", *t.id);
        SetChild(n, "timesShowed", t.timesShowed);
    });
    WriteList(root, "completeAchievementData", "achievementList", c.achievementList,
              [](pugi::xml_node n, const AchievementSaveData& a) {
                  if (a.ID)
                      n.append_attribute("ID") = a.ID->c_str();
                  SetAttr(n, "Progress", a.Progress);
                  SetAttr(n, "Goal", a.Goal);
              });
    WriteList(root, "completeTeamDataData", "teamList", c.teamData, [](pugi::xml_node n, const TeamSaveData& t) {
        SetAttr(n, "ID", t.ID);
        WriteList(n, "completeCostumeData", "boughtCostumes", t.boughtCostumes,
                  [](pugi::xml_node b, const CostumeSaveData& costume) { SetAttr(b, "ID", costume.id); });
    });
    WriteList(root, "ballsUsedForFreeData", "ballList", c.ballUsedList, [](pugi::xml_node n, const BallUsedForFreeSaveData& b) {
        SetAttr(n, "ID", b.ID);
        SetAttr(n, "wasUsed", b.isUsed);
    });
    if (c.interstitialInformationData)
    {
        const InterstitialInformation& i = *c.interstitialInformationData;
        pugi::xml_node n = root.append_child("interstitialInformationData");
        SetChild(n, "show_after_level_value", i.show_after_level_value);
        SetChild(n, "chartboost_weight", i.chartboost_weight);
        SetChild(n, "admob_weight", i.admob_weight);
        SetChild(n, "adcolony_weight", i.adcolony_weight);
    }
    if (c.offerwallInformationData)
    {
        pugi::xml_node n = root.append_child("offerwallInformationData");
        SetChild(n, "supersonic_weight", c.offerwallInformationData->supersonic_weight);
        SetChild(n, "sponsorpay_weigth", c.offerwallInformationData->sponsorpay_weigth);
    }
    StringWriter writer;
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.text;
}

bool ReadSaveDataXml(const char* data, size_t size, SaveDataContainer* container, std::string* error)
{
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
    {
        if (error != nullptr)
            *error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "SaveDataCollection")
    {
        if (error != nullptr)
            *error = std::string("the root element is \"") + root.name() + "\", not \"SaveDataCollection\"";
        return false;
    }
    SaveDataContainer read;
    try
    {
        ReadContainer(root, read);
    }
    catch (const BadValue& bad)
    {
        if (error != nullptr)
            *error = bad.what();
        return false;
    }
    *container = std::move(read);
    return true;
}
} // namespace Game
