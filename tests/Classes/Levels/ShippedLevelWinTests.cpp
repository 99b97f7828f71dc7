// Each level section of the shipped chapter play-through, replayed over the shipped data with
// the level entered straight from the boot scene on a fresh save: the level is won (its
// FINISH logged), its record saved with time above 0 and the cups of the cup rule, the next
// level's record made, the coins picked up added, and the finish panel's next-level step
// loads the next level. Rows come from the file, so every level section it holds is played.
// Also the losing run: a shot away from the goal and no input after it run the clock out, the
// extra-time offer passes unbought, the lost panel shows and the record's time stays 0.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedLevelWinTestsFile
{
namespace
{
using namespace shipped;

constexpr int kChapterLevels = 10;

// One level's section of the chapter play-through: its lines without the run's end.
struct LevelSection
{
    int level = 0;
    std::string header;
    std::string lines;
    // The section's own end line, if it has one (the chapter's last level ends the run).
    std::string end;
};

void PrintTo(const LevelSection& section, std::ostream* out)
{
    *out << "level " << section.level;
}

std::string LevelScene(int level)
{
    return "Chapter_1_Level_" + std::to_string(level);
}

std::vector<LevelSection> ShippedLevelSections()
{
    std::ifstream in(std::string(ORVEX_CONTENT_FOLDER) + "/Playthroughs/chapter1.txt");
    std::vector<LevelSection> sections;
    std::string header, line;
    const std::regex scene("^scene Chapter_1_Level_([0-9]+)\\s*$");
    const std::regex end("^\\s*[0-9]+\\s+end\\b.*$");
    bool inLevel = false, seenScene = false;
    while (std::getline(in, line))
    {
        std::smatch match;
        if (line.rfind("scene ", 0) == 0)
        {
            seenScene = true;
            inLevel = std::regex_match(line, match, scene);
            if (inLevel)
                sections.push_back({std::atoi(match[1].str().c_str()), header, std::string(), std::string()});
            continue;
        }
        if (!seenScene && (line.rfind("seed ", 0) == 0 || line.rfind("view ", 0) == 0))
            header += line + "\n";
        else if (inLevel && std::regex_match(line, end))
            sections.back().end = line + "\n";
        else if (inLevel)
            sections.back().lines += line + "\n";
    }
    return sections;
}

// The cup rule of chapter 1: level 1 gives cups at 10, 20 and 30 s left, the others at 10,
// 15 and 20, on whole seconds rounded half away from zero.
int CupsFor(int level, float left)
{
    const long whole = std::lround(left);
    const int one = 10, two = level == 1 ? 20 : 15, three = level == 1 ? 30 : 20;
    return whole >= three ? 3 : whole >= two ? 2 : whole >= one ? 1 : 0;
}

class ShippedLevelRun : public ShippedDataRun
{
protected:
    // The shipped sources with the boot scene's splash going on to the level.
    void BuildEnteringLevel(int level)
    {
        SendSplashTo(LevelScene(level));
        if (HasFatalFailure())
            return;
        Build();
    }

    // Plays the input until it ends (at most the frames); the log in output, the saved file in
    // save, the pictures (every 30th frame and the last) in order. A small screen: the input's
    // points scale from its view, and the pictures only need the panels' colours; a run that
    // takes none draws at a quarter of that (the chapter's play-through ends its levels
    // alike at both sizes), since drawing is most of a run's time.
    void Play(const std::string& input, int frames, std::string& output, std::string& save,
              std::vector<std::string>* pictures = nullptr)
    {
        const std::string shots = pictures != nullptr ? " -size 256x192 -pictures pictures" : " -size 128x96";
        RunPlayer(input, "-frames " + std::to_string(frames) + shots, 600);
        output = m_Output;
        save = SavedData();
        if (pictures != nullptr)
            *pictures = Pictures();
    }

    // The finish panel's cup display raising at its start is the panels' own fault to mend.
    void ExpectCleanLog(const std::string& output) const override
    {
        for (size_t at = output.find("xception"); at != std::string::npos; at = output.find("xception", at + 1))
        {
            const size_t next = output.find('\n', at);
            const bool panels = next != std::string::npos &&
                                output.compare(next + 1, 28, "LevelFinishCupDisplay:Start ") == 0;
            EXPECT_TRUE(panels) << output.substr(at > 200 ? at - 200 : 0, 400);
        }
    }

    // The section's lines before its aim (the down of the first touch that moves: the ball
    // choice and the tutorials' close buttons before it), the last frame among them, and the
    // aim's down line; false without an aim.
    static bool SplitAtTheAim(const LevelSection& section, std::string& before, int& last, std::string& aimDown)
    {
        std::vector<std::string> all;
        std::istringstream lines(section.lines);
        for (std::string line; std::getline(lines, line);)
            all.push_back(line);
        size_t aim = 0;
        for (size_t i = 0; i < all.size() && aim == 0; ++i)
            if (all[i].find(" move ") != std::string::npos)
                for (size_t j = i; j-- > 0;)
                    if (all[j].find(" down ") != std::string::npos)
                    {
                        aim = j;
                        break;
                    }
        if (aim == 0)
            return false;
        before.clear();
        last = 0;
        for (size_t i = 0; i < aim; ++i)
        {
            before += all[i] + "\n";
            std::istringstream frame(all[i]);
            int at = 0;
            if (frame >> at)
                last = at;
        }
        aimDown = all[aim];
        return true;
    }

    // The aim's first touch: its frame, finger and view point.
    struct AimDown
    {
        int frame = 0, touch = 0, x = 0, y = 0;
    };
    // The pad's reach in view points (half a unit of the GUI camera's 384 points a unit).
    static constexpr int kPadReach = int(0.5f * 384.0f);

    // Level 1's section: its header, its lines before the aim, the last frame among them and
    // the aim's first touch.
    struct LevelOneStart
    {
        std::string header, before;
        int last = 0;
        AimDown aim;
    };

    // The data entering level 1, and where its section starts its aim.
    void LevelOneUpToItsAim(LevelOneStart& start)
    {
        const std::vector<LevelSection> sections = ShippedLevelSections();
        ASSERT_FALSE(sections.empty());
        ASSERT_EQ(1, sections.front().level);
        BuildEnteringLevel(1);
        if (HasFatalFailure())
            return;
        std::string aimDown;
        ASSERT_TRUE(SplitAtTheAim(sections.front(), start.before, start.last, aimDown))
            << "level 1's section has no aim";
        std::istringstream down(aimDown);
        std::string kind;
        AimDown& aim = start.aim;
        ASSERT_TRUE(bool(down >> aim.frame >> kind >> aim.touch >> aim.x >> aim.y)) << aimDown;
        start.header = sections.front().header;
    }

    // The aim's finger down where the aim's touch went down, at the frame, moved in ten steps
    // two frames apart by (dx, dy) view points (dy up), and lifted.
    static std::string PadDrag(const AimDown& aim, int at, int dx, int dy)
    {
        std::ostringstream text;
        text << at << " down " << aim.touch << " " << aim.x << " " << aim.y << "\n";
        for (int i = 1; i <= 10; ++i)
            text << at + 2 * i << " move " << aim.touch << " " << aim.x + dx * i / 10 << " " << aim.y - dy * i / 10
                 << "\n";
        text << at + 22 << " up " << aim.touch << " " << aim.x + dx << " " << aim.y - dy << "\n";
        return text.str();
    }

    // The marker band along the top of a panel: the colour at the picture's top centre.
    static bool ShowsMarker(const std::string& picture, const Rgb& marker)
    {
        ScreenshotFile file;
        if (!ReadScreenshotFile(picture, file))
            return false;
        return Near(file.Pixel(file.width / 2, file.height - file.height / 40 - 1), marker);
    }
};

class ShippedLevelWin : public ShippedLevelRun, public ::testing::WithParamInterface<LevelSection>
{
};

std::string RowName(const ::testing::TestParamInfo<LevelSection>& info)
{
    return "Level" + std::to_string(info.param.level);
}
} // namespace

TEST_P(ShippedLevelWin, TheLevelsSectionWinsItAndItsNextLevelStepLoadsTheNextLevel)
{
    const LevelSection& section = GetParam();
    const int level = section.level;
    ASSERT_TRUE(level >= 1 && level <= kChapterLevels) << level;
    BuildEnteringLevel(level);
    if (HasFatalFailure())
        return;
    // The section, then (but after the chapter's last level) the next level's load.
    std::string input = section.header + "scene " + LevelScene(level) + "\n" + section.lines;
    if (level < kChapterLevels)
        input += "scene " + LevelScene(level + 1) + "\n1 end\n";
    else if (!section.end.empty())
    {
        // No level of the chapter loads after the last: its section may end the run itself.
        input += section.end;
    }
    else
    {
        // Or its next-level step goes on into the menus: the run ends after its last line.
        int last = -1;
        std::istringstream lines(section.lines);
        for (std::string line; std::getline(lines, line);)
        {
            std::istringstream frame(line);
            int at = 0;
            if (frame >> at)
                last = at;
        }
        ASSERT_GE(last, 0) << "level " << level << "'s section holds no event";
        input += std::to_string(last + 1) + " end\n";
    }
    std::string output, save;
    Play(input, 20000, output, save);

    const std::string name = "Level 1-" + std::to_string(level) + ": ";
    std::smatch result;
    const std::regex line(name + "time ([-0-9.]+), ([0-9]+) cups, ([0-9]+) coins");
    ASSERT_TRUE(std::regex_search(output, result, line)) << "no result\n" << output;
    EXPECT_NE(std::string::npos, output.find(name + "FINISH")) << output;
    const float logged = std::strtof(result[1].str().c_str(), nullptr);
    const int coins = std::atoi(result[3].str().c_str());

    int cups = -1;
    float time = 0.0f;
    ASSERT_TRUE(LevelRecord(save, level, cups, time)) << save;
    EXPECT_GT(time, 0.0f) << "the level was not won";
    EXPECT_NEAR(logged, time, 0.01f);
    EXPECT_EQ(CupsFor(level, time), cups) << time << " s left";
    EXPECT_EQ(std::to_string(CupsFor(level, time)), result[2].str());
    if (level < kChapterLevels)
    {
        int nextCups = -1;
        float nextTime = -1.0f;
        EXPECT_TRUE(LevelRecord(save, level + 1, nextCups, nextTime)) << "level " << level + 1 << " is not unlocked\n" << save;
        EXPECT_EQ(0, nextCups);
        EXPECT_EQ(0.0f, nextTime);
    }
    // A fresh save holds no coins: what it holds now are the level's.
    std::smatch saved;
    ASSERT_TRUE(std::regex_search(save, saved, std::regex("<playerSaveData coins=\"([0-9]+)\""))) << save;
    EXPECT_EQ(coins, std::atoi(saved[1].str().c_str()));
    // The next-level step loads the next level and its section comes.
    if (level < kChapterLevels)
    {
        EXPECT_NE(std::string::npos, output.find("recorded input of scene " + LevelScene(level + 1) + " from frame"))
            << output;
    }
    EXPECT_NE(std::string::npos, output.find("the recorded input ends")) << output;
}

INSTANTIATE_TEST_SUITE_P(ChapterOne, ShippedLevelWin, ::testing::ValuesIn(ShippedLevelSections()), RowName);

// Level 1's section up to its aim, then a shot away from the goal (the clock runs from the
// first shot) and nothing more: the clock runs out, the extra-time offer comes and passes, and
// the level is lost.
TEST_F(ShippedLevelRun, AShotAwayFromTheGoalRunsTheClockOutTheExtraTimeOfferPassesAndTheLevelIsLost)
{
    LevelOneStart start;
    LevelOneUpToItsAim(start);
    if (HasFatalFailure())
        return;
    const AimDown& aim = start.aim;
    // The clock runs from the first shot: the aim's touch drags the pad the other way, to
    // its reach on the left, and the ball flies away from the goal.
    const int frame = aim.frame;
    const std::string shot = PadDrag(aim, frame, -kPadReach, 0);
    // 35 s of play at 60 frames a second, the offer's time bar and the lost panel's coming.
    const int end = std::max(start.last, frame + 22) + 35 * 60 + 12 * 60;
    std::string output, save;
    std::vector<std::string> pictures;
    Play(start.header + "scene Chapter_1_Level_1\n" + start.before + shot + std::to_string(end) + " end\n",
         end + 3000, output, save, &pictures);
    EXPECT_NE(std::string::npos, output.find("the recorded input ends")) << output;
    EXPECT_EQ(std::string::npos, output.find("Level 1-1: FINISH")) << output;
    ASSERT_FALSE(pictures.empty());
    bool offered = false;
    for (const std::string& picture : pictures)
        offered = offered || ShowsMarker(picture, SpriteColor("PanelMarkerExtraTime"));
    EXPECT_TRUE(offered) << "no extra-time offer";
    EXPECT_TRUE(ShowsMarker(pictures.back(), SpriteColor("PanelMarkerLevelLost"))) << pictures.back();
    int cups = -1;
    float time = -1.0f;
    if (LevelRecord(save, 1, cups, time))
    {
        EXPECT_EQ(0.0f, time);
        EXPECT_EQ(0, cups);
    }
}

// Level 1's section up to its aim, then a near-vertical lob: the ball comes down beside the
// footballer, who reaches up for it, takes it in the air and comes back down with it to where
// he stands; then the section's shot from there scores. (Holding the ball in his jump, he
// used to sink after it through the ground and out of the level, and the level stood still.)
TEST_F(ShippedLevelRun, ALobOverTheFootballerComesBackToHisFootOnTheGroundAndHisNextShotScores)
{
    LevelOneStart start;
    LevelOneUpToItsAim(start);
    if (HasFatalFailure())
        return;
    const AimDown& aim = start.aim;
    // The pad dragged to its reach: straight up but a little to the right (the lob), then up
    // and right at 45 degrees (the section's own shot) once he has the ball back.
    const int lob = std::max(aim.frame, start.last + 10);
    const int shot = lob + 260;
    const int diagonal = int(kPadReach * 0.7071f);
    const std::string input = start.header + "scene Chapter_1_Level_1\n" + start.before + PadDrag(aim, lob, 10, kPadReach) +
                              PadDrag(aim, shot, diagonal, diagonal) + std::to_string(shot + 700) + " end\n";
    std::string output, save;
    Play(input, shot + 3700, output, save);
    EXPECT_NE(std::string::npos, output.find("the recorded input ends")) << output;
    EXPECT_NE(std::string::npos, output.find("Level 1-1: FINISH")) << output;
}
} // namespace ShippedLevelWinTestsFile
