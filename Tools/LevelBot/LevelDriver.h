#pragma once
// The bot's hands in the running game, called at every frame step right after the recorded
// input's events: after the prefix it chooses the free ball, closes tutorials, at each
// decision point plays the planned shot (searching for a plan in forked trials when it has
// none), presses the finish panel's next-level button and the shop teaser's no, and records
// what it did in the play script. In a trial process the same code plays the trial's shot
// and reports how it ended. Main thread only; one per process.
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Tools/LevelBot/GameProbe.h"
#include "Tools/LevelBot/PlayScript.h"
#include "Tools/LevelBot/ScriptedGroup.h"
#include "Tools/LevelBot/ShotSearch.h"

struct DriverSettings
{
    SearchSettings search;
    // Where a level's first pass finds no win, search again with the wider settings.
    bool widen = true;
    DragTiming drag;
    // Levels to play after the prefix.
    int levels = 1;
    // Shots a level may take at most.
    int shots = 4;
    // Frames the level must wait for a drag in a row before it counts as a decision point.
    int stableFrames = 4;
    // Frames a trial may run from its decision point.
    int trialFrames = 1800;
    // Frames to wait for anything the bot waits for (a scene, a button) before giving up.
    int patienceFrames = 7200;
    // The scene the prefix's last section waits for, and its last event's frame (-1: none).
    std::string startScene;
    int prefixLastFrame = -1;
    // One level entered straight from the main menu (chapter 0: the prefix's chain).
    int directChapter = 0;
    int directLevel = 0;
    bool log = true;
    // Written as each level after the first opens: the prefix and the levels played so far, up
    // to that level's "scene" line: a prefix to go on from should the run fail later.
    std::string progressFile;
};

struct LevelRecord
{
    std::string name;
    // The game's own result line ("Level C-L: time T, N cups, K coins").
    std::string resultLine;
    bool won = false;
    float timeLeft = 0.0f;
    int cups = 0;
    int coins = 0;
    std::vector<Shot> shots;
    // The plan's own forecast of the goal's clock (what the trials saw).
    float forecast = 0.0f;
    double searchSeconds = 0.0;
    int64_t trials = 0;
    // Why it was not won, when it was not.
    std::string failure;
};

class LevelDriver
{
public:
    static LevelDriver& Get();

    void Start(const DriverSettings& settings, PlayScript* script);
    // The hooks the bot installs: each frame step, and each scene's load.
    static void OnFrame(uint32_t frame, double timestamp);
    static void OnSceneLoaded();
    // The engine's log: the game's result line of each level.
    static void OnLog(int logType, const char* format, va_list arguments);

    bool Finished() const { return m_Finished; }
    bool Failed() const { return !m_Failure.empty(); }
    const std::string& Failure() const { return m_Failure; }
    const std::vector<LevelRecord>& Levels() const { return m_Levels; }

private:
    enum class Role
    {
        kReal,
        kTrial,
    };

    void Frame(uint32_t frame, double timestamp);
    void SceneLoaded();
    uint32_t Local(uint32_t frame) const { return frame - m_SectionStart; }
    void Play(std::vector<ScriptedInputEvent> events, uint32_t frame, double timestamp, const std::string& what);
    enum class TapResult
    {
        kAbsent,
        // The button is there but takes no tap yet.
        kWaiting,
        kTapped,
    };
    TapResult Tap(BotButton button, uint32_t frame, double timestamp, const char* what);
    void InLevel(uint32_t frame, double timestamp);
    void AtDecision(uint32_t frame, double timestamp);
    void StartShot(const Shot& shot, const PadGeometry& pad, uint32_t frame, double timestamp);
    void BecomeTrial(const SearchStep& step, uint32_t frame);
    void WatchTrial(uint32_t frame);
    [[noreturn]] void ReportTrial(TrialOutcome::Status status, uint32_t frame);
    void LevelFinished();
    void Fail(const std::string& why);
    void EnsureSection();
    void WriteProgress() const;
    void Log(const std::string& line) const;

    DriverSettings m_Settings;
    PlayScript* m_Script = nullptr;
    Role m_Role = Role::kReal;

    // The scene as the bot saw it load and the frame step its section started at.
    std::string m_Scene;
    uint32_t m_SectionStart = 0;
    bool m_LoadPending = false;
    // A button that loads another scene was pressed: nothing more until it loads.
    bool m_AwaitingLoad = false;
    bool m_Started = false;
    // The prefix's last section is playing (the bot's own output goes on in it).
    bool m_InStartSection = false;
    // The bot's section for the scene is in the script.
    bool m_SectionWritten = false;
    uint32_t m_WaitUntil = 0;
    uint32_t m_LastProgress = 0;
    std::unique_ptr<ScriptedGroup> m_Group;
    // The button last looked at, where, and for how many frames in a row it stood there.
    BotButton m_StillButton = BotButton::kFreeBall;
    ViewPoint m_StillAt;
    int m_Still = 0;
    int m_Stable = 0;

    // The level being played.
    bool m_LevelOpen = false;
    size_t m_LevelMark = 0;
    Plan m_Plan;
    // The search's settings as given, and whether this level's search was widened.
    SearchSettings m_BaseSearch;
    bool m_Widened = false;
    size_t m_PlanNext = 0;
    bool m_ResultTaken = false;
    bool m_NextPressed = false;
    std::vector<LevelRecord> m_Levels;
    bool m_Ending = false;
    // The frame step the run ends at, once its end is written (0: not yet).
    uint32_t m_EndAt = 0;
    bool m_Finished = false;
    bool m_DirectEntered = false;
    std::string m_Failure;
    // The last result line the game logged, and whether it is new.
    std::string m_LoggedResult;

    // The trial this process plays, when it is one.
    TrialRequest m_Trial;
    int m_TrialFd = -1;
    uint32_t m_TrialStart = 0;
    bool m_ShotSeen = false;
};
