#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/StackTraceUtility.h"

using OrvexEngine::StackTraceUtility;

namespace
{
// The project folder is process-wide: each test sets its own and puts the old one back.
class StackTraceUtilityTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved = StackTraceUtility::GetProjectFolder(); }
    void TearDown() override { StackTraceUtility::SetProjectFolder(m_Saved); }

    static std::string Post(const char* trace, bool strip)
    {
        return std::string(StackTraceUtility::PostprocessStacktrace(ScriptString(trace), strip).View());
    }

private:
    ScriptString m_Saved;
};
} // namespace

TEST_F(StackTraceUtilityTest, AFrameLineBecomesMethodAndLocation)
{
    StackTraceUtility::SetProjectFolder(ScriptString("/proj/"));
    EXPECT_EQ("Game.Player:Update () (at Assets/Player.cs:42)\n",
              Post("  at Game.Player:Update () [0x00012] in /proj/Assets/Player.cs:42  ", true));
    StackTraceUtility::SetProjectFolder(ScriptString(""));
    EXPECT_EQ("Game.Player:Update () (at /proj/Assets/Player.cs:42)\n",
              Post("at Game.Player:Update () [0x00012] in /proj/Assets/Player.cs:42", false));
    EXPECT_EQ("Game.A:B () (at C:/proj/A.cs:3)\n", Post("Game.A:B ()  in C:\\proj\\A.cs:3", false));
    EXPECT_EQ("Game.A:B ()\n", Post("Game.A:B ()  in <filename unknown>:0", false));
    EXPECT_EQ("", std::string(StackTraceUtility::PostprocessStacktrace(nullptr, true).View()));
}

TEST_F(StackTraceUtilityTest, StrippingKeepsOnlyTheLastOfARunOfEngineFrames)
{
    const char* trace = "OrvexEngine.Debug:Log (Object)\n"
                        "OrvexEngine.Internal:Forward () (at Engine/Forward.cs:9)\n"
                        "Game.Goal:Score ()\n"
                        "(wrapper managed-to-native) Game.Goal:Native ()\n"
                        "[Game.Goal]\n"
                        "\n"
                        "in (unmanaged) 0x1234\n"
                        "System.Threading:Run ()\n";
    EXPECT_EQ("OrvexEngine.Internal:Forward ()\nGame.Goal:Score ()\nSystem.Threading:Run ()\n", Post(trace, true));
    // Without stripping every frame stays, bracketed lines too.
    EXPECT_EQ("OrvexEngine.Debug:Log (Object)\nOrvexEngine.Internal:Forward () (at Engine/Forward.cs:9)\n"
              "Game.Goal:Score ()\n[Game.Goal]\nSystem.Threading:Run ()\n",
              Post(trace, false));
    EXPECT_EQ("Game.A:B ()\n", Post("Game.A:B ()\nOrvexEditor.EditorGUIUtility:RenderGameViewCameras ()\nGame.C:D ()", true));
}

TEST_F(StackTraceUtilityTest, SystemTypesAreTheEngineEditorAndClassLibraryOnes)
{
    for (const char* name : {"OrvexEngine.Debug:Log", "OrvexEditor.X", "System.String", "OrvexScript.Lang.Y", "Boo.Lang.Z"})
        EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(ScriptString(name))) << name;
    for (const char* name : {"Game.Player", "Systems.Foo", "OrvexEngineX"})
        EXPECT_FALSE(StackTraceUtility::IsSystemStacktraceType(ScriptString(name))) << name;
}

TEST_F(StackTraceUtilityTest, AnExceptionIsDescribedByItsInnermostCause)
{
    Ref<Exception> plain = NewScriptObject<ArgumentException>("bad value");
    plain->SetStackTrace(ScriptString("Game.A:B ()"));
    const std::string text(StackTraceUtility::ExtractStringFromException(plain).View());
    EXPECT_EQ(0u, text.rfind("System.ArgumentException: bad value\nGame.A:B ()\n", 0)) << text;

    Ref<Exception> blank = NewScriptObject<ArgumentException>("   ");
    const ScriptValue blankTexts = StackTraceUtility::ExtractStringFromExceptionInternal(blank);
    EXPECT_EQ("System.ArgumentException", blankTexts.GetListElement(0).AsString().View());

    Ref<Exception> inner = NewScriptObject<ArgumentException>("inner");
    inner->SetStackTrace(ScriptString("Game.Inner:Throw ()"));
    Ref<Exception> outer = NewScriptObject<InvalidOperationException>(ScriptString("outer"), inner);
    outer->SetStackTrace(ScriptString("Game.Outer:Catch ()"));
    const ScriptValue texts = StackTraceUtility::ExtractStringFromExceptionInternal(outer);
    EXPECT_EQ("System.ArgumentException: inner", texts.GetListElement(0).AsString().View());
    const std::string trace(texts.GetListElement(1).AsString().View());
    EXPECT_EQ(0u, trace.rfind("Game.Inner:Throw ()\nRethrow as System.InvalidOperationException: outer\nGame.Outer:Catch ()\n", 0))
        << trace;

    EXPECT_THROW(StackTraceUtility::ExtractStringFromExceptionInternal(nullptr), ArgumentException);
}
