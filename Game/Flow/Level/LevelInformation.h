#pragma once
// The level clock: counts the remaining time down from the level's playing time once the
// first shot is made, takes the opponents' time bonuses, gives the cups the remaining time
// is worth and opens the extra-time offer when it runs out.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class LevelInformation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelInformation)
public:
    void Awake();
    void Start();
    void Update();
    void OnDestroy();

    float GetCurrentGametimeAsFloat() const { return gameTime; }
    int32_t GetCurrentGametime() const;
    int32_t GetGametimeMinutes() const { return minutes; }
    int32_t GetGametimeSeconds() const { return seconds; }
    int32_t GetCurrentCups() const;
    // Hundredths of a second: the leaderboard score.
    int32_t GetLeftTimeMilliseconds() const;
    int32_t GetPastGameTimeMilliseconds() const;
    int32_t GetPastTime() const;
    static int32_t CalcMinutes(float time);
    static int32_t CalcSeconds(float time);
    static ScriptString GetLeaderBoardID();
    void SetGameTime(float newTime);
    void SetExtraTimeCreated(bool value) { extraTimeCreated = value; }
    void AddToGameTime(float additionalTime);
    void CalcCurrentGameTime();
    int32_t get_levelID() const { return levelID; }
    void set_levelID(int32_t id) { levelID = id; }

    static Ref<LevelInformation> instance;

    ScriptString levelIDString;
    float timer = 0.0f;
    int32_t minutes = 0;
    int32_t seconds = 0;
    float gameTime = 0.0f;
    int32_t pastTime = 0;
    int32_t maxTime = 0;
    int32_t cup1Time = 0;
    int32_t cup2Time = 0;
    int32_t cup3Time = 0;
    bool extraTimeCreated = false;
    bool stopedGameTime = false;
    bool gameOverCreated = false;
    bool killedBall = false;
    int32_t levelID = 0;
};

// Level components without behaviour of their own.
class LevelTimes : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelTimes)
public:
    void Start() {}
    void Update() {}
};

class LevelSelection : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelSelection)
public:
    void Start() {}
    void Update() {}
    Ref<OrvexEngine::GameObject> levelButtonPrefab;
};
} // namespace Game
