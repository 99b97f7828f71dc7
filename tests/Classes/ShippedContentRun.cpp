#include "ShippedContentRun.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace shipped
{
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

void ShippedContentRun::SetUp()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_Root = TestTempFolder(std::string("shipped_") + test->test_suite_name() + "_" + test->name());
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root);
    m_Sources = m_Root + "/Shipped";
    m_Data = m_Root + "/Data";
    std::filesystem::copy(ORVEX_CONTENT_FOLDER, m_Sources, std::filesystem::copy_options::recursive);
}

void ShippedContentRun::TearDown()
{
    std::filesystem::remove_all(m_Root);
}

void ShippedContentRun::Build(const std::vector<std::string>& scenes)
{
    EditSource("Build.json", [&](Json& build) { build["scenes"] = scenes; });
    const CommandRun made =
        RunCommand("'" ORVEX_DATA_BUILDER_PATH "' --content '" + m_Sources + "' '" + m_Data + "' 2>&1");
    ASSERT_EQ(0, made.exitCode) << made.output;
}

void ShippedContentRun::EditSource(const std::string& file, const std::function<void(Json&)>& edit)
{
    Json json = ReadJson(m_Sources + "/" + file);
    edit(json);
    WriteJson(m_Sources + "/" + file, json);
}

Rgb ShippedContentRun::SpriteColor(const std::string& asset) const
{
    const Json color = ReadJson(m_Sources + "/Assets/" + asset + ".json")["sprite"]["color"];
    return {color[0].get<int>(), color[1].get<int>(), color[2].get<int>()};
}

namespace
{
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

Point ShippedContentRun::PlaceIn(const std::string& prefab, const std::string& path) const
{
    return Walk(ReadJson(m_Sources + "/Prefabs/" + prefab + ".json")["prefab"], path, prefab);
}

Point ShippedContentRun::PlaceInScene(const std::string& scene, const std::string& path) const
{
    Json roots = Json::object();
    roots["children"] = ReadJson(m_Sources + "/Scenes/" + scene + ".json")["objects"];
    return Walk(roots, path, scene);
}

void ShippedContentRun::Tap(int frame, Point world)
{
    const float perUnit = 768.0f / 10.0f;
    const int x = int(512.0f + world.x * perUnit), y = int(384.0f - world.y * perUnit);
    m_Input << frame << " down 1 " << x << " " << y << "\n" << frame + 2 << " up 1 " << x << " " << y << "\n";
}

void ShippedContentRun::CountFramesFrom(const std::string& scene)
{
    m_Input << "scene " << scene << "\n";
    m_CountedFromScene = true;
}

bool ShippedContentRun::TakePicture(int frames, ScreenshotFile& file, const std::string& wavFile)
{
    const std::string input = m_Root + "/taps.txt";
    std::ofstream(input, std::ios::binary) << m_Input.str() << (m_CountedFromScene ? std::to_string(frames) + " end\n" : "");
    std::filesystem::remove_all(m_Root + "/home");
    std::filesystem::remove_all(m_Root + "/pictures");
    std::filesystem::remove(m_Root + "/out.png");
    const std::string sound = wavFile.empty() ? std::string() : " -audiowav '" + wavFile + "'";
    // Counted from a scene, the input's end ends the run and the last of its pictures shows
    // that frame; the frame limit only stops a run whose scene never comes.
    const std::string picture = m_CountedFromScene ? " -frames " + std::to_string(frames + 3000) + " -pictures pictures"
                                                   : " -frames " + std::to_string(frames) + " -screenshot out.png";
    const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                      m_Root + "/home' timeout 300 '" ORVEX_PLAYER_PATH "'" + picture + " -input '" +
                                      input + "'" + sound + " '" + m_Data + "' 2>&1");
    m_Output = run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
    std::string last = m_Root + "/out.png";
    if (m_CountedFromScene)
    {
        EXPECT_NE(std::string::npos, run.output.find("the recorded input ends")) << run.output;
        last.clear();
        if (std::filesystem::is_directory(m_Root + "/pictures"))
            for (const auto& entry : std::filesystem::directory_iterator(m_Root + "/pictures"))
                last = std::max(last, entry.path().string());
    }
    const bool read = run.exitCode == 0 && !last.empty() && ReadScreenshotFile(last, file);
    EXPECT_TRUE(read) << run.output;
    return read;
}

bool ShippedContentRun::Near(const uint8_t* pixel, const Rgb& color)
{
    return std::abs(pixel[0] - color.r) <= 1 && std::abs(pixel[1] - color.g) <= 1 && std::abs(pixel[2] - color.b) <= 1;
}

int ShippedContentRun::Count(const ScreenshotFile& file, const Rgb& color)
{
    int count = 0;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
            count += Near(file.Pixel(x, y), color) ? 1 : 0;
    return count;
}
} // namespace shipped
