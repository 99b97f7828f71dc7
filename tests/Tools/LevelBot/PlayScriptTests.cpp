// The bot's output is the prefix word for word, then its own lines: the first section goes
// on from the prefix's last one, later ones start with their scene line; comments go where
// they were asked to; and the whole text is one the shell's reader takes, with the events
// where the bot put them.
#include <gtest/gtest.h>
#include <string>
#include "Platform/Host/ScriptedInput.h"
#include "Tools/LevelBot/PlayScript.h"

namespace PlayScriptTestsFile
{
namespace
{
ScriptedInputEvent At(ScriptedInputEvent::Kind kind, float x, float y)
{
    ScriptedInputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

const char kPrefix[] = "seed 7\nview 1024 768\nscene MainMenu\n60 down 0 397 476\n62 up 0 397 476\nscene Chapter_1_Level_3";

TEST(PlayScript, GoesOnFromThePrefixAndReadsBack)
{
    PlayScript script(kPrefix);
    const size_t mark = script.Mark();
    script.Comment("the free ball");
    script.Event(40, At(ScriptedInputEvent::kDown, 512.0f, 442.0f));
    script.Event(42, At(ScriptedInputEvent::kUp, 512.0f, 442.0f));
    script.StartSection("ShopPopupScreen");
    script.Event(60, At(ScriptedInputEvent::kDown, 681.0f, 553.0f));
    script.Event(61, At(ScriptedInputEvent::kMove, 690.4f, 553.6f));
    script.Event(62, At(ScriptedInputEvent::kUp, 690.0f, 554.0f));
    script.StartSection("Chapter_1_Level_4");
    script.End(30);
    script.CommentAt(mark, "Level 1-3 by the level bot");

    const std::string text = script.Text();
    // The prefix, then a newline it lacked, then the bot's lines.
    ASSERT_EQ(0u, text.find(std::string(kPrefix) + "\n# Level 1-3 by the level bot\n# the free ball\n40 down 0 512 442\n"))
        << text;

    ScriptedInput input;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(text, input, error)) << error << "\n" << text;
    ASSERT_EQ(5u, input.sections.size());
    EXPECT_EQ("Chapter_1_Level_3", input.sections[2]);
    EXPECT_EQ("ShopPopupScreen", input.sections[3]);
    EXPECT_EQ("Chapter_1_Level_4", input.sections[4]);
    ASSERT_EQ(8u, input.events.size());
    // The bot's first events belong to the prefix's last section.
    EXPECT_EQ(2, input.events[2].section);
    EXPECT_EQ(40u, input.events[2].frame);
    EXPECT_EQ(3, input.events[4].section);
    EXPECT_EQ(ScriptedInputEvent::kMove, input.events[5].kind);
    // Whole points, rounded.
    EXPECT_EQ(690.0f, input.events[5].x);
    EXPECT_EQ(554.0f, input.events[5].y);
    EXPECT_EQ(ScriptedInputEvent::kEnd, input.events.back().kind);
    EXPECT_EQ(30u, input.events.back().frame);
    EXPECT_EQ(4, input.events.back().section);
}

TEST(PlayScript, APrefixWithItsNewlineIsKeptAsItIs)
{
    PlayScript script("seed 1\nview 1024 768\nscene Chapter_1_Level_1\n");
    EXPECT_EQ("seed 1\nview 1024 768\nscene Chapter_1_Level_1\n", script.Text());
}
} // namespace
} // namespace PlayScriptTestsFile
