#include "tests/Classes/ShippedDataRun.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>
#include "Tools/SvgRasterizer/SvgRasterizer.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace shipped
{
std::string ContentFolder()
{
    return ORVEX_CONTENT_FOLDER;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ReadJson(const std::string& path)
{
    return Json::parse(ReadText(path));
}

void WriteJson(const std::string& path, const Json& json)
{
    std::ofstream(path, std::ios::binary) << json.dump(2);
}

Point LocalPosition(const Json& object)
{
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("class", "") == "Transform")
        {
            const Json& fields = component.value("fields", Json::object());
            if (fields.contains("m_LocalPosition"))
                return {fields["m_LocalPosition"][0].get<float>(), fields["m_LocalPosition"][1].get<float>()};
        }
    return {0.0f, 0.0f};
}

namespace
{
// The object's own array under the key (value() would copy it), empty without one.
const Json& Members(const Json& object, const char* key)
{
    static const Json none = Json::array();
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : none;
}

// The world position at the end of a path of names from an object placed by its own
// transform.
Point Walk(const Json& start, const std::string& path, const std::string& where)
{
    const Json* object = &start;
    Point at = LocalPosition(*object);
    std::stringstream names(path);
    std::string name;
    while (std::getline(names, name, '/'))
    {
        object = FindChild(*object, name);
        EXPECT_NE(nullptr, object) << where << " has no " << path;
        if (object == nullptr)
            return at;
        const Point local = LocalPosition(*object);
        at = {at.x + local.x, at.y + local.y};
    }
    return at;
}
} // namespace

const Json* FindChild(const Json& object, const std::string& name)
{
    for (const Json& child : Members(object, "children"))
        if (child.value("name", "") == name)
            return &child;
    return nullptr;
}

const Json* FindPath(const Json& object, const std::string& path)
{
    const Json* at = &object;
    std::stringstream names(path);
    std::string name;
    while (at != nullptr && std::getline(names, name, '/'))
        at = FindChild(*at, name);
    return at;
}

const Json* FindScript(const Json& object, const std::string& script)
{
    for (const Json& component : Members(object, "components"))
        if (component.value("script", "") == script)
            return &component;
    return nullptr;
}

bool ReadWavPcm16(const std::string& path, std::vector<float>& samples, int& channels, int& rate)
{
    const std::string bytes = ReadText(path);
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(at, 4);
        const size_t size = u32(at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size())
        {
            channels = u16(body + 2);
            rate = int(u32(body + 4));
            format = u16(body) == 1 && u16(body + 14) == 16;
        }
        else if (id == "data" && format)
        {
            const size_t end = std::min(bytes.size(), body + size);
            samples.clear();
            for (size_t i = body; i + 2 <= end; i += 2)
                samples.push_back(int16_t(u16(i)) / 32768.0f);
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

Rgb SourceSpriteColor(const std::string& sources, const Json& sprite)
{
    if (!sprite.contains("svg"))
    {
        const Json color = sprite.value("color", Json::array({255, 255, 255, 255}));
        return {color[0].get<int>(), color[1].get<int>(), color[2].get<int>()};
    }
    // A drawn sprite's main colour is the fill of its shape named "body".
    const std::string svg = sprite["svg"].get<std::string>();
    const std::string text = ReadText(sources + "/" + svg);
    static const std::regex body("<[^>]*\\bid=\"body\"[^>]*>");
    static const std::regex fill("\\bfill=\"#([0-9a-fA-F]{6})\"");
    std::smatch element, colour;
    std::string tag;
    if (std::regex_search(text, element, body))
        tag = element.str(0);
    if (tag.empty() || !std::regex_search(tag, colour, fill))
    {
        ADD_FAILURE() << svg << " has no shape id=\"body\" with a fill=\"#rrggbb\"";
        return {-1, -1, -1};
    }
    unsigned value = unsigned(std::stoul(colour.str(1), nullptr, 16));
    // A page sprite painted over its drawing's key colours shows the colour its body's key is
    // painted in.
    for (const SvgKeyColor& paint : SpritePaint(sprite))
        if (paint.key == value)
        {
            value = paint.color;
            break;
        }
    return {int(value >> 16), int((value >> 8) & 0xff), int(value & 0xff)};
}

std::vector<SvgKeyColor> SpritePaint(const Json& sprite)
{
    std::vector<SvgKeyColor> keys;
    if (!sprite.contains("paint"))
        return keys;
    for (const auto& [key, colour] : sprite["paint"].items())
    {
        const std::string painted = colour.get<std::string>();
        if (key.size() != 7 || key[0] != '#' || painted.size() != 7 || painted[0] != '#')
        {
            ADD_FAILURE() << "a paint " << key << ": " << painted << " is no \"#rrggbb\": \"#rrggbb\"";
            continue;
        }
        keys.push_back({uint32_t(std::stoul(key.substr(1), nullptr, 16)), uint32_t(std::stoul(painted.substr(1), nullptr, 16))});
    }
    return keys;
}

void DrawTheBallAsAWhiteSquare(Json& ballPrefab)
{
    for (Json& component : ballPrefab["prefab"]["components"])
        if (component.value("script", "") == "NormalBall")
            for (Json& sprite : component["fields"]["ballSprites"])
                sprite = Json{{"asset", "WhiteSquare"}};
    for (Json& child : ballPrefab["prefab"]["children"])
        if (child.value("name", "") == "BallSprite")
            for (Json& component : child["components"])
                if (component.value("class", "") == "SpriteRenderer")
                    component["fields"]["m_Sprite"] = Json{{"asset", "WhiteSquare"}};
}

bool Near(const uint8_t* pixel, const Rgb& color)
{
    return std::abs(pixel[0] - color.r) <= 1 && std::abs(pixel[1] - color.g) <= 1 && std::abs(pixel[2] - color.b) <= 1;
}

int Count(const ScreenshotFile& file, const Rgb& color)
{
    int count = 0;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
            count += Near(file.Pixel(x, y), color) ? 1 : 0;
    return count;
}

int ScaledCount(const ScreenshotFile& file, int pixels)
{
    return int(int64_t(pixels) * file.width * file.height / (1024 * 768));
}

float ScaledLength(const ScreenshotFile& file, float pixels)
{
    return pixels * float(file.width) / 1024.0f;
}

bool LevelRecord(const std::string& save, int level, int& cups, float& time)
{
    std::smatch match;
    const std::regex record("<levelSaveData chapter=\"1\" id=\"" + std::to_string(level) +
                            "\" cups=\"([0-9]+)\" time=\"([-0-9.eE+]+)\"");
    if (!std::regex_search(save, match, record))
        return false;
    cups = std::atoi(match[1].str().c_str());
    time = std::strtof(match[2].str().c_str(), nullptr);
    return true;
}

std::string WithAnalyticsAnswered(const std::string& save)
{
    return WithSoundSettings(true, true, save);
}

std::string WithSoundSettings(bool soundEnabled, bool musicEnabled, const std::string& save)
{
    const std::string end = "</SaveDataCollection>";
    const size_t at = save.rfind(end);
    EXPECT_NE(std::string::npos, at) << save;
    EXPECT_EQ(std::string::npos, save.find("<settingsSaveData")) << "the save has its own settings";
    if (at == std::string::npos)
        return save;
    // A fresh save's settings but the answer and the two switches; the start about to run
    // counts itself.
    const std::string settings =
        std::string("  <settingsSaveData soundEnabled=\"") + (soundEnabled ? "true" : "false") + "\" musicEnabled=\"" +
        (musicEnabled ? "true" : "false") + "\" vibrationEnabled=\"true\" "
        "analyticsEnabled=\"false\" askedForAnalytics=\"true\" nemShownOnStart=\"false\" "
        "analyticsConversionRate=\"0\" askedForGPGSLogin=\"false\" askedForGPGSCount=\"0\" aSC=\"0\">\n"
        "    <adsAway>false</adsAway>\n    <likedUs>false</likedUs>\n  </settingsSaveData>\n";
    return save.substr(0, at) + settings + save.substr(at);
}

void ShippedDataRun::SetUp()
{
    m_Root = TestTempFolder("shipped_data_run");
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root);
    m_Sources = m_Root + "/Shipped";
    m_Data = m_Root + "/Data";
    m_BuilderPath = ORVEX_DATA_BUILDER_PATH;
    m_PlayerPath = ORVEX_PLAYER_PATH;
    std::filesystem::copy(ContentFolder(), m_Sources, std::filesystem::copy_options::recursive);
}

void ShippedDataRun::TearDown()
{
    std::filesystem::remove_all(m_Root);
}

Json ShippedDataRun::Source(const std::string& file) const
{
    return ReadJson(m_Sources + "/" + file);
}

void ShippedDataRun::WriteSource(const std::string& file, const Json& json) const
{
    WriteJson(m_Sources + "/" + file, json);
}

void ShippedDataRun::EditSource(const std::string& file, const std::function<void(Json&)>& edit) const
{
    Json json = Source(file);
    edit(json);
    WriteSource(file, json);
}

void ShippedDataRun::SendSplashTo(const std::string& scene)
{
    bool sent = false;
    EditSource("Scenes/Boot.json", [&](Json& boot) {
        for (Json& root : boot["objects"])
            if (root.contains("components"))
                for (Json& component : root["components"])
                    if (component.value("script", "") == "Splashscreen")
                    {
                        component["fields"]["nextLevel"] = scene;
                        sent = true;
                    }
    });
    ASSERT_TRUE(sent) << "the boot scene has no splash";
}

void ShippedDataRun::DropObjects(const std::string& scene, const std::function<bool(const Json&)>& dropped) const
{
    EditSource("Scenes/" + scene + ".json", [&](Json& level) {
        Json kept = Json::array();
        for (const Json& object : level["objects"])
            if (!dropped(object))
                kept.push_back(object);
        level["objects"] = kept;
    });
}

namespace
{
// Every file below the folder, by relative path in order, with its bytes: two folders of the
// same listing hold the same sources.
std::string SourcesListing(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    std::string listing;
    for (const std::string& file : files)
    {
        const std::string bytes = ReadText(folder + "/" + file);
        listing += file + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
    }
    return listing;
}

// A copy of the folder whose files are links to the same bytes: a full build is about a
// gigabyte, and a copy of each cached build per test and per binary filled the disk of a
// parallel run. Safe because nothing writes into built data in place: the builder makes a new
// folder beside it and moves it in, and the player only reads it.
void LinkTree(const std::string& from, const std::string& to)
{
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
}

// The data built so far in this process, by the listing of its sources. The builder's bytes
// depend on the sources alone (not on their folder or the data's), so data built once serves
// every later test of the same sources as a copy of its own; the builds are most of a
// shipped run's set-up and most fixtures build the same sources in each test.
class BuiltDataCache
{
public:
    // Only by the process that made it: a child forked by a test that exits must not take it.
    ~BuiltDataCache()
    {
        std::error_code ignored;
        if (!m_Folder.empty() && getpid() == m_Owner)
            std::filesystem::remove_all(m_Folder, ignored);
    }

    // The cached data of the sources, "" when none; found data becomes the newest.
    std::string Find(const std::string& listing)
    {
        for (size_t i = 0; i < m_Entries.size(); ++i)
            if (m_Entries[i].listing == listing && std::filesystem::is_directory(m_Entries[i].data))
            {
                std::rotate(m_Entries.begin() + long(i), m_Entries.begin() + long(i) + 1, m_Entries.end());
                return m_Entries.back().data;
            }
        return std::string();
    }

    void Add(const std::string& listing, const std::string& data)
    {
        if (m_Folder.empty())
        {
            const char* root = std::getenv("ORVEX_TEST_TMP");
            m_Owner = getpid();
            m_Folder = std::string(root != nullptr ? root : "/tmp") + "/shipped_data_builds/" + std::to_string(m_Owner);
            std::filesystem::remove_all(m_Folder);
        }
        // A binary's edited builds are each a gigabyte and mostly used once: keep the few
        // most recently used, so that a long binary does not hold every build it made.
        while (m_Entries.size() >= kKept)
        {
            std::filesystem::remove_all(m_Entries.front().data);
            m_Entries.erase(m_Entries.begin());
        }
        const std::string copy = m_Folder + "/" + std::to_string(m_Made++);
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(m_Folder);
        LinkTree(data, copy);
        m_Entries.push_back({listing, copy});
    }

private:
    struct Entry
    {
        std::string listing;
        std::string data;
    };
    pid_t m_Owner = 0;
    std::string m_Folder;
    static constexpr size_t kKept = 3;
    std::vector<Entry> m_Entries;
    size_t m_Made = 0;
};

BuiltDataCache& BuiltData()
{
    static BuiltDataCache cache;
    return cache;
}
} // namespace

void ShippedDataRun::Build()
{
    // Only a build into a fresh folder is the builder's output alone.
    const bool fresh = !std::filesystem::exists(m_Data);
    // The test builder binds the test scripts too: its data is not the shipped builder's.
    const std::string listing = fresh ? m_BuilderPath + '\0' + SourcesListing(m_Sources) : std::string();
    const std::string cached = fresh ? BuiltData().Find(listing) : std::string();
    if (!cached.empty())
    {
        LinkTree(cached, m_Data);
        return;
    }
    const CommandRun made =
        RunCommand("'" + m_BuilderPath + "' --content '" + m_Sources + "' '" + m_Data + "' 2>&1");
    ASSERT_EQ(0, made.exitCode) << made.output;
    if (fresh)
        BuiltData().Add(listing, m_Data);
}

void ShippedDataRun::Build(const std::vector<std::string>& scenes)
{
    EditSource("Build.json", [&](Json& build) { build["scenes"] = scenes; });
    Build();
}

namespace
{
// Of a drawn sprite (painted, for a page's), the share of its side x side picture that shows
// its main colour fully opaque.
double DrawnColorShare(const std::string& sources, const Json& sprite, int side)
{
    std::vector<uint8_t> rgba;
    std::string error;
    if (!RasterizeSvgFile(sources + "/" + sprite["svg"].get<std::string>(), SpritePaint(sprite), side, side, rgba,
                          error))
    {
        ADD_FAILURE() << error;
        return 0.0;
    }
    const Rgb color = SourceSpriteColor(sources, sprite);
    int shown = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        shown += rgba[i + 3] == 255 && Near(&rgba[i], color) ? 1 : 0;
    return double(shown) / double(side * side);
}
} // namespace

Rgb ShippedDataRun::SpriteColor(const std::string& asset) const
{
    return SourceSpriteColor(m_Sources, Source("Assets/" + asset + ".json")["sprite"]);
}

double ShippedDataRun::SpriteColorShare(const std::string& asset, int side) const
{
    const Json sprite = Source("Assets/" + asset + ".json")["sprite"];
    if (!sprite.contains("svg"))
        return 1.0;
    return DrawnColorShare(m_Sources, sprite, side);
}

Json ShippedDataRun::PageSprite(const std::string& page, const std::string& key) const
{
    const Json file = Source("Resources/TexturePages/" + page + ".json");
    for (const Json& sprite : file["page"]["sprites"])
    {
        const std::string name = sprite["name"].get<std::string>();
        if (name.substr(0, name.find('.')) == key)
            return sprite;
    }
    ADD_FAILURE() << page << " has no sprite " << key;
    return Json();
}

Rgb ShippedDataRun::PageSpriteColor(const std::string& page, const std::string& key) const
{
    const Json sprite = PageSprite(page, key);
    return sprite.is_object() ? SourceSpriteColor(m_Sources, sprite) : Rgb{-1, -1, -1};
}

double ShippedDataRun::PageSpriteColorShare(const std::string& page, const std::string& key, int side) const
{
    const Json sprite = PageSprite(page, key);
    if (!sprite.is_object())
        return 0.0;
    if (!sprite.contains("svg"))
        return 1.0;
    return DrawnColorShare(m_Sources, sprite, side);
}

Point ShippedDataRun::PlaceIn(const std::string& prefab, const std::string& path) const
{
    return Walk(Source("Prefabs/" + prefab + ".json")["prefab"], path, prefab);
}

Point ShippedDataRun::PlaceInScene(const std::string& scene, const std::string& path) const
{
    Json roots = Json::object();
    roots["children"] = Source("Scenes/" + scene + ".json")["objects"];
    return Walk(roots, path, scene);
}

void ShippedDataRun::Touch(int frame, const char* kind, int finger, Point world, float orthographicSize)
{
    const float perUnit = 384.0f / orthographicSize;
    m_Sections.back().touches.push_back(
        {frame, kind, finger, int(512.0f + world.x * perUnit), int(384.0f - world.y * perUnit)});
}

void ShippedDataRun::Tap(int frame, Point world, float orthographicSize)
{
    Touch(frame, "down", 1, world, orthographicSize);
    Touch(frame + 2, "up", 1, world, orthographicSize);
}

void ShippedDataRun::Drag(int frame, Point from, Point to, int steps, float orthographicSize)
{
    Touch(frame, "down", 0, from, orthographicSize);
    for (int i = 1; i <= steps; ++i)
    {
        const float t = float(i) / float(steps);
        Touch(frame + 2 * i, "move", 0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, orthographicSize);
    }
    Touch(frame + 2 * steps + 10, "up", 0, to, orthographicSize);
}

void ShippedDataRun::UseTestScripts()
{
    m_BuilderPath = ORVEX_TEST_DATA_BUILDER_PATH;
    m_PlayerPath = ORVEX_TEST_PLAYER_PATH;
}

void ShippedDataRun::SetViewSize(int width, int height)
{
    m_Size = std::to_string(width) + "x" + std::to_string(height);
}

void ShippedDataRun::SetSeed(unsigned seed)
{
    m_Seed = std::to_string(seed);
}

void ShippedDataRun::ResetInput()
{
    m_Sections.assign(1, Section{});
}

void ShippedDataRun::CountFramesFrom(const std::string& scene)
{
    m_Sections.push_back({scene, {}});
}

// Every section whole but the last, which ends at the frames when it counts from a scene.
std::string ShippedDataRun::InputText(int frames) const
{
    std::ostringstream text;
    if (!m_Seed.empty())
        text << "seed " << m_Seed << "\n";
    if (!m_Size.empty())
        text << "view 1024 768\n";
    for (size_t i = 0; i < m_Sections.size(); ++i)
    {
        const Section& section = m_Sections[i];
        const bool last = i + 1 == m_Sections.size();
        if (!section.scene.empty())
            text << "scene " << section.scene << "\n";
        // Frames never go back within a section, in whatever order the taps were given.
        std::vector<TouchAt> touches = section.touches;
        std::stable_sort(touches.begin(), touches.end(),
                         [](const TouchAt& a, const TouchAt& b) { return a.frame < b.frame; });
        for (const TouchAt& touch : touches)
            if (!last || section.scene.empty() || touch.frame < frames)
                text << touch.frame << " " << touch.kind << " " << touch.finger << " " << touch.x << " " << touch.y
                     << "\n";
        if (last && !section.scene.empty())
            text << frames << " end\n";
    }
    return text.str();
}

bool ShippedDataRun::RunPlayer(const std::string& input, const std::string& switches, int timeoutSeconds)
{
    std::ofstream(m_Root + "/taps.txt", std::ios::binary) << input;
    std::filesystem::remove_all(m_Root + "/home");
    if (!m_Save.empty())
    {
        // Where the player keeps its save below the app root it is given.
        const std::string folder =
            m_Root + "/home/.local/share/orvex/" + std::filesystem::path(m_PlayerPath).filename().string();
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/saveData.xml", std::ios::binary) << m_Save;
    }
    std::filesystem::remove_all(m_Root + "/pictures");
    std::filesystem::remove(m_Root + "/out.png");
    const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + m_Environment + " ORVEX_APP_ROOT='" +
                                      m_Root + "/home' timeout " + std::to_string(timeoutSeconds) +
                                      " '" + m_PlayerPath + "' " + switches + " -input taps.txt '" + m_Data +
                                      "' 2>&1");
    m_Output = run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    ExpectCleanLog(run.output);
    return run.exitCode == 0;
}

void ShippedDataRun::ExpectCleanLog(const std::string& output) const
{
    EXPECT_EQ(std::string::npos, output.find("Exception")) << output;
}

bool ShippedDataRun::TakePicture(int frames, ScreenshotFile& file, const std::string& wavFile)
{
    // Counted from a scene, the input ends the run at its last frame, and the last of the
    // run's pictures shows it; the frame limit only stops a run whose scene never comes.
    const bool counted = !m_Sections.back().scene.empty();
    std::string switches = counted ? "-frames " + std::to_string(frames + 3000) + " -pictures pictures"
                                   : "-frames " + std::to_string(frames) + " -screenshot out.png";
    if (!m_Size.empty())
        switches += " -size " + m_Size;
    if (!wavFile.empty())
        switches += " -audiowav '" + wavFile + "'";
    const bool ran = RunPlayer(InputText(frames), switches);
    std::string last = m_Root + "/out.png";
    if (counted)
    {
        EXPECT_NE(std::string::npos, m_Output.find("the recorded input ends")) << m_Output;
        const std::vector<std::string> pictures = Pictures();
        last = pictures.empty() ? std::string() : pictures.back();
    }
    const bool read = ran && !last.empty() && ReadScreenshotFile(last, file);
    EXPECT_TRUE(read) << m_Output;
    return read;
}

bool ShippedDataRun::PictureAfter(int section, int frame, ScreenshotFile& file) const
{
    const std::string line = "OrvexPlayer: recorded input of scene ";
    size_t at = 0;
    for (int i = 0; i < section && at != std::string::npos; ++i)
        at = m_Output.find(line, i == 0 ? 0 : at + 1);
    const size_t from = at == std::string::npos ? at : m_Output.find(" from frame ", at);
    EXPECT_NE(std::string::npos, from) << "scene section " << section << " never started";
    if (from == std::string::npos)
        return false;
    // Pictures count the frames run from 1; a section's frame 0 is the run's frame start.
    const long start = std::atol(m_Output.c_str() + from + 12);
    const long number = (start + frame + 1 + 29) / 30 * 30;
    char name[32];
    std::snprintf(name, sizeof(name), "/frame-%06ld.png", number);
    const bool read = ReadScreenshotFile(m_Root + "/pictures" + name, file);
    EXPECT_TRUE(read) << "no picture " << name;
    return read;
}

std::vector<std::string> ShippedDataRun::Pictures() const
{
    std::vector<std::string> found;
    if (std::filesystem::is_directory(m_Root + "/pictures"))
        for (const auto& entry : std::filesystem::directory_iterator(m_Root + "/pictures"))
            found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

void ShippedDataRun::StartFromSave(const std::string& text)
{
    m_Save = text;
}

std::string ShippedDataRun::SavedData() const
{
    if (std::filesystem::is_directory(m_Root + "/home"))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Root + "/home"))
            if (entry.path().filename() == "saveData.xml")
                return ReadText(entry.path().string());
    return std::string();
}

void ShippedDataRun::ChooseTheBall(int frame)
{
    const Point ball = PlaceIn("LevelUI", "VSPopup/BallSelection/BallShopButton1");
    Tap(frame, ball, kGuiCameraSize);
    Tap(frame + 10, ball, kGuiCameraSize);
}

void ShippedDataRun::Shoot(int frame, float right)
{
    const Json pad = Source("Prefabs/FootballerAimPad.json")["prefab"];
    const Json* aimPad = FindChild(pad, "AimPad");
    const Json* analog = aimPad != nullptr ? FindScript(*aimPad, "HudAnalogPadRelative") : nullptr;
    const float reach = analog != nullptr ? analog->value("fields", Json::object()).value("maxDistance", 0.0f) : 0.0f;
    ASSERT_GT(reach, 0.0f) << "the aiming pad has no reach";
    const Point from = PlaceIn("FootballerAimPad", "AimPad");
    Drag(frame, from, {from.x + right * reach * 0.7071f, from.y + reach * 0.7071f}, 10, kGuiCameraSize);
}
} // namespace shipped
