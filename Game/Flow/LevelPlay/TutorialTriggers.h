#pragma once
// The level's tutorial triggers: each decides when its tutorial shows. Nothing shows once the
// level is over; the power-up, scroll and zoom tutorials show once per save.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class TutorialBase : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TutorialBase)
public:
    virtual void OnTutorialAwake() {}
};

class Tutorial_Heavy : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_Heavy)
public:
    void ShowTutorial();
};

class Tutorial_Mascot : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_Mascot)
public:
    void ShowTutorial();
};

// Destruction.
class Tutorial_4 : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_4)
public:
    void ShowTutorial();
    void ShowDelayed();
};

// Invincibility.
class Tutorial_5 : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_5)
public:
    void ShowTutorial();
    void ShowDelayed();
};

// Scrolling; once it was shown, zooming is next.
class Tutorial_7 : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_7)
public:
    void ShowTutorial();
    void ShowDelayed();
};

class Tutorial_8 : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_8)
public:
    void ShowTutorial();
    void ShowDelayed();
};
} // namespace Game
