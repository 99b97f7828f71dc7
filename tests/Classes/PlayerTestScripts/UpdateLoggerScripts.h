#pragma once
// The two loggers of the data builder's own first scene, whose Update lines show the player
// running script components in execution order. The builder names their classes only.
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
// Logs "<class> Update frame <n>" from each Update, n counting from 1.
class UpdateLogger : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(UpdateLogger)
public:
    void Update();

protected:
    virtual const char* LoggerName() const = 0;

private:
    int m_Frames = 0;
};

class FirstUpdateLogger final : public UpdateLogger
{
    ORVEX_SCRIPT_CLASS_BODY(FirstUpdateLogger)
protected:
    const char* LoggerName() const override { return "FirstUpdateLogger"; }
};

class SecondUpdateLogger final : public UpdateLogger
{
    ORVEX_SCRIPT_CLASS_BODY(SecondUpdateLogger)
protected:
    const char* LoggerName() const override { return "SecondUpdateLogger"; }
};
} // namespace Game
