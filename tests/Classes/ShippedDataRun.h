#pragma once
// Runs of the player over a copy of the shipped sources, headless on llvmpipe: the sources
// are copied so a test can cut the scene list or change a scene, built with the data
// builder, then played with recorded taps; the last frame is read back from its PNG.
// Expected colours come from the sources' sprite assets.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

class ShippedDataRun : public ::testing::Test
{
protected:
    using Json = nlohmann::json;

    // The shipped sources, the data builder and the player of this build.
    static const char* ContentFolder();
    static const char* DataBuilderPath();
    static const char* PlayerPath();

    struct Rgb
    {
        int r, g, b;
    };

    struct Point
    {
        float x, y;
    };

    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static Json ReadJson(const std::string& path) { return Json::parse(ReadText(path)); }

    // The local position an object's Transform sets in a source object, (0, 0) without one.
    static Point LocalPosition(const Json& object)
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

    void SetUpRun(const char* folder)
    {
        m_Root = TestTempFolder(folder);
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        m_Sources = m_Root + "/Shipped";
        m_Data = m_Root + "/Data";
        std::filesystem::copy(ContentFolder(), m_Sources, std::filesystem::copy_options::recursive);
    }

    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // The shipped sources with the scene list cut to the given scenes.
    void Build(const std::vector<std::string>& scenes)
    {
        Json build = ReadJson(m_Sources + "/Build.json");
        build["scenes"] = scenes;
        std::ofstream(m_Sources + "/Build.json", std::ios::binary) << build.dump();
        const CommandRun made =
            RunCommand("'" + std::string(DataBuilderPath()) + "' --content '" + m_Sources + "' '" + m_Data + "' 2>&1");
        ASSERT_EQ(0, made.exitCode) << made.output;
    }

    Json Source(const std::string& relative) const { return ReadJson(m_Sources + "/" + relative); }

    void WriteSource(const std::string& relative, const Json& json) const
    {
        std::ofstream(m_Sources + "/" + relative, std::ios::binary) << json.dump(2);
    }

    // The colour of a one-colour sprite asset.
    Rgb SpriteColor(const std::string& asset) const
    {
        const Json color = ReadJson(m_Sources + "/Assets/" + asset + ".json")["sprite"]["color"];
        return {color[0].get<int>(), color[1].get<int>(), color[2].get<int>()};
    }

    // World position of an object of a prefab by its path of names, from the prefab's root
    // placed at the origin.
    Point PlaceIn(const char* prefab, const std::string& path) const
    {
        Json object = ReadJson(m_Sources + "/Prefabs/" + prefab + ".json")["prefab"];
        Point at = LocalPosition(object);
        std::stringstream names(path);
        std::string name;
        while (std::getline(names, name, '/'))
        {
            bool found = false;
            for (const Json& child : object.value("children", Json::array()))
                if (child.value("name", "") == name)
                {
                    object = child;
                    found = true;
                    break;
                }
            EXPECT_TRUE(found) << prefab << " has no " << path;
            if (!found)
                return at;
            const Point local = LocalPosition(object);
            at = {at.x + local.x, at.y + local.y};
        }
        return at;
    }

    // A tap of two frames on a world point seen by an orthographic camera of the given size
    // at the origin, in view points (origin top left) of the headless 1024 x 768 view.
    void Tap(int frame, Point world, float orthographicSize)
    {
        const ViewPoint at = ToView(world, orthographicSize);
        m_Sections.back().touches.push_back({frame, "down", 1, at.x, at.y});
        m_Sections.back().touches.push_back({frame + 2, "up", 1, at.x, at.y});
    }

    // A drag of another finger: down on `from` at the frame, a move every second frame in
    // `steps` even steps to `to`, and up there ten frames after the last move.
    void Drag(int frame, Point from, Point to, int steps, float orthographicSize)
    {
        std::vector<TouchAt>& touches = m_Sections.back().touches;
        const ViewPoint start = ToView(from, orthographicSize);
        touches.push_back({frame, "down", 0, start.x, start.y});
        for (int i = 1; i <= steps; ++i)
        {
            const float t = float(i) / float(steps);
            const ViewPoint at = ToView({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, orthographicSize);
            touches.push_back({frame + 2 * i, "move", 0, at.x, at.y});
        }
        const ViewPoint end = ToView(to, orthographicSize);
        touches.push_back({frame + 2 * steps + 10, "up", 0, end.x, end.y});
    }

    // Runs render at this size instead of the headless 1024 x 768; taps keep their points of
    // the 1024 x 768 view, scaled by the player.
    void SetViewSize(int width, int height) { m_Size = std::to_string(width) + "x" + std::to_string(height); }

    // Runs start their random numbers from the seed (a level's clouds, teams and kits follow
    // it), so that they repeat exactly.
    void SetSeed(unsigned seed) { m_Seed = std::to_string(seed); }

    // Forgets the taps and sections so far: the next run starts from the player's start.
    void ResetInput() { m_Sections.assign(1, Section{}); }

    // From now on, tap and picture frames count from the scene's load, however long the loads
    // before it take (they vary with the machine's load); earlier taps keep their count.
    void CountFramesFrom(const std::string& scene) { m_Sections.push_back({scene, {}}); }

    // The last of the frames, with the taps recorded so far; the run's output in output.
    bool TakePicture(int frames, ScreenshotFile& file, std::string* output = nullptr)
    {
        const std::string input = m_Root + "/taps.txt";
        std::ofstream(input, std::ios::binary) << InputText(frames);
        std::filesystem::remove_all(m_Root + "/home");
        std::filesystem::remove_all(m_Root + "/pictures");
        std::filesystem::remove(m_Root + "/out.png");
        // Counted from a scene, the input ends the run at its last frame, and the last of the
        // run's pictures shows it; the frame limit only stops a run whose scene never comes.
        const std::string& scene = m_Sections.back().scene;
        const std::string picture = scene.empty() ? " -frames " + std::to_string(frames) + " -screenshot out.png"
                                                    : " -frames " + std::to_string(frames + 3000) + " -pictures pictures";
        const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                          m_Root + "/home' timeout 300 '" + PlayerPath() + "'" + picture +
                                          (m_Size.empty() ? std::string() : " -size " + m_Size) +
                                          " -input '" + input + "' '" + m_Data + "' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
        m_LastOutput = run.output;
        if (output != nullptr)
            *output = run.output;
        std::string last = m_Root + "/out.png";
        if (!scene.empty())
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

    // After a run counted from scenes, one of its pictures (every 30th frame): the first at or
    // after the frame of the scene section (1 for the first "scene" line's).
    bool PictureAfter(int section, int frame, ScreenshotFile& file) const
    {
        const std::string line = "OrvexPlayer: recorded input of scene ";
        size_t at = 0;
        for (int i = 0; i < section && at != std::string::npos; ++i)
            at = m_LastOutput.find(line, i == 0 ? 0 : at + 1);
        const size_t from = at == std::string::npos ? at : m_LastOutput.find(" from frame ", at);
        EXPECT_NE(std::string::npos, from) << "scene section " << section << " never started";
        if (from == std::string::npos)
            return false;
        // Pictures count the frames run from 1; a section's frame 0 is the run's frame start.
        const long start = std::atol(m_LastOutput.c_str() + from + 12);
        const long number = (start + frame + 1 + 29) / 30 * 30;
        char name[32];
        std::snprintf(name, sizeof(name), "/frame-%06ld.png", number);
        const bool read = ReadScreenshotFile(m_Root + "/pictures" + name, file);
        EXPECT_TRUE(read) << "no picture " << name;
        return read;
    }

    // The pictures of the last run counted from scenes, in frame order.
    std::vector<std::string> Pictures() const
    {
        std::vector<std::string> found;
        if (std::filesystem::is_directory(m_Root + "/pictures"))
            for (const auto& entry : std::filesystem::directory_iterator(m_Root + "/pictures"))
                found.push_back(entry.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    static bool Near(const uint8_t* pixel, const Rgb& color)
    {
        return std::abs(pixel[0] - color.r) <= 1 && std::abs(pixel[1] - color.g) <= 1 && std::abs(pixel[2] - color.b) <= 1;
    }

    // Pixels of the colour in the picture.
    static int Count(const ScreenshotFile& file, const Rgb& color)
    {
        int count = 0;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
                count += Near(file.Pixel(x, y), color) ? 1 : 0;
        return count;
    }

    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;

private:
    std::string m_LastOutput;
    struct ViewPoint
    {
        int x, y;
    };

    static ViewPoint ToView(Point world, float orthographicSize)
    {
        const float perUnit = 384.0f / orthographicSize;
        return {int(512.0f + world.x * perUnit), int(384.0f - world.y * perUnit)};
    }

    // Every section whole but the last, which ends at the frames when it counts from a scene.
    std::string InputText(int frames) const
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
            for (const TouchAt& touch : section.touches)
                if (!last || section.scene.empty() || touch.frame < frames)
                    text << touch.frame << " " << touch.kind << " " << touch.finger << " " << touch.x << " " << touch.y
                         << "\n";
            if (last && !section.scene.empty())
                text << frames << " end\n";
        }
        return text.str();
    }

    struct TouchAt
    {
        int frame;
        const char* kind;
        int finger, x, y;
    };
    struct Section
    {
        std::string scene;
        std::vector<TouchAt> touches;
    };
    // The first section counts from the player's start.
    std::vector<Section> m_Sections{Section{}};
    std::string m_Size;
    std::string m_Seed;
};
