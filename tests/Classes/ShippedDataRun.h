#pragma once
// Runs of the player over a copy of the shipped sources, headless on llvmpipe: the sources
// are copied so a test can cut the scene list or change a scene, built with the data
// builder, then played with recorded taps; the last frame is read back from its PNG.
// Expected colours come from the sources' sprite assets.
#include <gtest/gtest.h>
#include <cstdint>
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
        std::filesystem::copy(ORVEX_CONTENT_FOLDER, m_Sources, std::filesystem::copy_options::recursive);
    }

    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // The shipped sources with the scene list cut to the given scenes.
    void Build(const std::vector<std::string>& scenes)
    {
        Json build = ReadJson(m_Sources + "/Build.json");
        build["scenes"] = scenes;
        std::ofstream(m_Sources + "/Build.json", std::ios::binary) << build.dump();
        const CommandRun made =
            RunCommand("'" ORVEX_DATA_BUILDER_PATH "' --content '" + m_Sources + "' '" + m_Data + "' 2>&1");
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
        const float perUnit = 384.0f / orthographicSize;
        const int x = int(512.0f + world.x * perUnit), y = int(384.0f - world.y * perUnit);
        m_Input << frame << " down 1 " << x << " " << y << "\n" << frame + 2 << " up 1 " << x << " " << y << "\n";
    }

    // The last of the frames, with the taps recorded so far; the run's output in output.
    bool TakePicture(int frames, ScreenshotFile& file, std::string* output = nullptr)
    {
        const std::string input = m_Root + "/taps.txt";
        std::ofstream(input, std::ios::binary) << m_Input.str();
        std::filesystem::remove_all(m_Root + "/home");
        std::filesystem::remove(m_Root + "/out.png");
        const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                          m_Root + "/home' timeout 300 '" ORVEX_PLAYER_PATH "' -frames " +
                                          std::to_string(frames) + " -input '" + input + "' -screenshot out.png '" +
                                          m_Data + "' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
        if (output != nullptr)
            *output = run.output;
        const bool read = run.exitCode == 0 && ReadScreenshotFile(m_Root + "/out.png", file);
        EXPECT_TRUE(read) << run.output;
        return read;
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
    std::ostringstream m_Input;
};
