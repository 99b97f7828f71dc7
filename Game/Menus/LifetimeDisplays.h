#pragma once
// Lifetime totals on the statistics screens, written each time their object is enabled:
// unlocked achievements, coins and cups. The label is the first text among the children.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

class CCText;

namespace Game
{
class AbstractLTDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AbstractLTDisplay)
public:
    void Awake();
    void Start() { OnStart(); }
    virtual void OnEnable() {}
    virtual void OnStart() {}

    Ref<CCText> textBox;
};

class LTDisplayAchievements : public AbstractLTDisplay
{
    ORVEX_SCRIPT_CLASS_BODY(LTDisplayAchievements)
public:
    void OnEnable() override;
};

class LTDisplayCoins : public AbstractLTDisplay
{
    ORVEX_SCRIPT_CLASS_BODY(LTDisplayCoins)
public:
    void OnEnable() override;
};

class LTDisplayCups : public AbstractLTDisplay
{
    ORVEX_SCRIPT_CLASS_BODY(LTDisplayCups)
public:
    void OnEnable() override;
};
} // namespace Game
