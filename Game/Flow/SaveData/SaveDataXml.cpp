#include "Game/Flow/SaveData/SaveDataXml.h"
#include <pugixml.hpp>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <type_traits>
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

// Each record's stored form is described once, as a list of attributes, child elements and
// lists; the reader and the writer walk the same description.
struct Reader
{
    pugi::xml_node node;

    void Attr(const char* name, int32_t& value)
    {
        if (pugi::xml_attribute a = node.attribute(name))
            value = ReadInt(a.value(), name);
    }
    void Attr(const char* name, bool& value)
    {
        if (pugi::xml_attribute a = node.attribute(name))
            value = ReadBool(a.value(), name);
    }
    void Attr(const char* name, float& value)
    {
        if (pugi::xml_attribute a = node.attribute(name))
            value = ReadFloat(a.value(), name);
    }
    void Attr(const char* name, std::optional<std::string>& value)
    {
        if (pugi::xml_attribute a = node.attribute(name))
            value = a.value();
    }
    void Child(const char* name, int32_t& value)
    {
        if (pugi::xml_node c = node.child(name))
            value = ReadInt(c.text().get(), name);
    }
    void Child(const char* name, bool& value)
    {
        if (pugi::xml_node c = node.child(name))
            value = ReadBool(c.text().get(), name);
    }
    void Child(const char* name, std::optional<std::string>& value)
    {
        if (pugi::xml_node c = node.child(name))
            value = c.text().get();
    }
    template <class T> void Record(const char* name, std::optional<T>& record)
    {
        if (pugi::xml_node n = node.child(name))
        {
            Reader inner{n};
            Describe(inner, record.emplace());
        }
    }
    template <class T> void List(const char* wrapper, const char* item, std::vector<T>& list)
    {
        pugi::xml_node w = node.child(wrapper);
        for (pugi::xml_node n = w.child(item); n; n = n.next_sibling(item))
        {
            Reader inner{n};
            Describe(inner, list.emplace_back());
        }
    }
};

struct Writer
{
    pugi::xml_node node;

    void Attr(const char* name, int32_t value) { node.append_attribute(name) = std::to_string(value).c_str(); }
    void Attr(const char* name, bool value) { node.append_attribute(name) = BoolText(value); }
    void Attr(const char* name, float value) { node.append_attribute(name) = FloatText(value).c_str(); }
    void Attr(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            node.append_attribute(name) = value->c_str();
    }
    void Text(const char* name, const std::string& text)
    {
        node.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    void Child(const char* name, int32_t value) { Text(name, std::to_string(value)); }
    void Child(const char* name, bool value) { Text(name, BoolText(value)); }
    void Child(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            Text(name, *value);
    }
    template <class T> void Record(const char* name, const std::optional<T>& record)
    {
        if (record)
        {
            Writer inner{node.append_child(name)};
            Describe(inner, *record);
        }
    }
    template <class T> void List(const char* wrapper, const char* item, const std::vector<T>& list)
    {
        pugi::xml_node w = node.append_child(wrapper);
        for (const T& record : list)
        {
            Writer inner{w.append_child(item)};
            Describe(inner, record);
        }
    }
};

// R is a record or a const record; the names, order and forms are the stored schema.
template <class IO, class R> void Describe(IO& io, R& p) requires std::is_same_v<std::remove_const_t<R>, PlayerSaveData>
{
    io.Attr("coins", p.coins);
    io.Attr("team", p.team);
    io.Attr("usedGamepad", p.usedGamepad);
}

template <class IO, class R> void Describe(IO& io, R& s) requires std::is_same_v<std::remove_const_t<R>, SettingsSaveData>
{
    io.Attr("soundEnabled", s.soundEnabled);
    io.Attr("musicEnabled", s.musicEnabled);
    io.Attr("vibrationEnabled", s.vibrationEnabled);
    io.Attr("analyticsEnabled", s.analyticsEnabled);
    io.Attr("askedForAnalytics", s.askedForAnalytics);
    io.Attr("nemShownOnStart", s.nemShownOnStart);
    io.Attr("analyticsConversionRate", s.analyticsConversionRate);
    io.Attr("askedForGPGSLogin", s.askedForGPGSLogin);
    io.Attr("askedForGPGSCount", s.askedForGPGSCount);
    io.Attr("aSC", s.appStartCount);
    io.Child("adsAway", s.adsAway);
    io.Child("likedUs", s.likedUs);
}

template <class IO, class R> void Describe(IO& io, R& l) requires std::is_same_v<std::remove_const_t<R>, LevelSaveData>
{
    io.Attr("chapter", l.chapter);
    io.Attr("id", l.id);
    io.Attr("cups", l.cups);
    io.Attr("time", l.time);
}

template <class IO, class R> void Describe(IO& io, R& s) requires std::is_same_v<std::remove_const_t<R>, ChapterScoreData>
{
    io.Attr("chapter", s.chapter);
    io.Attr("score", s.score);
}

template <class IO, class R> void Describe(IO& io, R& t) requires std::is_same_v<std::remove_const_t<R>, TutorialSaveData>
{
    io.Child("id", t.id);
    io.Child("timesShowed", t.timesShowed);
}

template <class IO, class R> void Describe(IO& io, R& a) requires std::is_same_v<std::remove_const_t<R>, AchievementSaveData>
{
    io.Attr("ID", a.ID);
    io.Attr("Progress", a.Progress);
    io.Attr("Goal", a.Goal);
}

template <class IO, class R> void Describe(IO& io, R& c) requires std::is_same_v<std::remove_const_t<R>, CostumeSaveData>
{
    io.Attr("ID", c.id);
}

template <class IO, class R> void Describe(IO& io, R& t) requires std::is_same_v<std::remove_const_t<R>, TeamSaveData>
{
    io.Attr("ID", t.ID);
    io.List("completeCostumeData", "boughtCostumes", t.boughtCostumes);
}

template <class IO, class R> void Describe(IO& io, R& b) requires std::is_same_v<std::remove_const_t<R>, BallUsedForFreeSaveData>
{
    io.Attr("ID", b.ID);
    io.Attr("wasUsed", b.isUsed);
}

template <class IO, class R> void Describe(IO& io, R& i) requires std::is_same_v<std::remove_const_t<R>, InterstitialInformation>
{
    io.Child("show_after_level_value", i.show_after_level_value);
    io.Child("chartboost_weight", i.chartboost_weight);
    io.Child("admob_weight", i.admob_weight);
    io.Child("adcolony_weight", i.adcolony_weight);
}

template <class IO, class R> void Describe(IO& io, R& o) requires std::is_same_v<std::remove_const_t<R>, OfferwallInformation>
{
    io.Child("supersonic_weight", o.supersonic_weight);
    io.Child("sponsorpay_weigth", o.sponsorpay_weigth);
}

template <class IO, class R> void Describe(IO& io, R& r) requires std::is_same_v<std::remove_const_t<R>, RewardStampSaveData>
{
    io.Attr("issued", r.issued);
}

template <class IO, class R> void Describe(IO& io, R& c) requires std::is_same_v<std::remove_const_t<R>, SaveDataContainer>
{
    io.Record("playerSaveData", c.playerSaveData);
    io.Record("settingsSaveData", c.settingsSaveData);
    io.List("completeSaveData", "levelSaveData", c.levelSaveData);
    io.List("completeScoreData", "scoreData", c.chapterScoreData);
    io.List("tutorialData", "TutorialSaveData", c.tutorialData);
    io.List("completeAchievementData", "achievementList", c.achievementList);
    io.List("completeTeamDataData", "teamList", c.teamData);
    io.List("ballsUsedForFreeData", "ballList", c.ballUsedList);
    io.Record("interstitialInformationData", c.interstitialInformationData);
    io.Record("offerwallInformationData", c.offerwallInformationData);
    // Written only when there are stamps: files of runs without server coins stay as they were.
    if constexpr (std::is_same_v<IO, Writer>)
    {
        if (!c.rewardStamps.empty())
            io.List("rewardStampData", "rewardStamp", c.rewardStamps);
    }
    else
        io.List("rewardStampData", "rewardStamp", c.rewardStamps);
}

struct StringWriter : pugi::xml_writer
{
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};
} // namespace

std::string WriteSaveDataXml(const SaveDataContainer& container)
{
    pugi::xml_document document;
    Writer writer{document.append_child("SaveDataCollection")};
    Describe(writer, container);
    StringWriter text;
    document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.text;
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
        Reader reader{root};
        Describe(reader, read);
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
