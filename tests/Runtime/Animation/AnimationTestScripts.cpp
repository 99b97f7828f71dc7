#include "tests/Runtime/Animation/AnimationTestScripts.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "TestScripts.h"

namespace
{
void Record(const std::string& entry)
{
    scripttest::Log().push_back(entry);
}
} // namespace

namespace Game
{
void EventReceiver::Step() { Record(scripttest::NameOf(this) + ".Step"); }
void EventReceiver::TakeFloat(float value) { Record("TakeFloat(" + std::to_string(value) + ")"); }
void EventReceiver::TakeInt(int32_t value) { Record("TakeInt(" + std::to_string(value) + ")"); }
void EventReceiver::TakeString(const ScriptString& value) { Record("TakeString(" + std::string(value.View()) + ")"); }
void EventReceiver::TakeSide(EventSide side) { Record("TakeSide(" + std::to_string(int(side)) + ")"); }
void EventReceiver::TakeObject(const Ref<OrvexEngine::Object>& object)
{
    Record(std::string("TakeObject(") + (object ? "object" : "null") + ")");
}
void EventReceiver::TakeTwo(int32_t, int32_t) { Record("TakeTwo"); }
void EventReceiver::TakeEvent(const Ref<OrvexEngine::AnimationEvent>& event)
{
    LastEvent() = event;
    if (!event)
    {
        Record("TakeEvent(null)");
        return;
    }
    const char* source = event->get_isFiredByLegacy() ? "legacy" : event->get_isFiredByAnimator() ? "animator" : "none";
    Record("TakeEvent(" + std::string(event->get_functionName().View()) + "," + std::string(event->get_data().View()) +
           "," + std::to_string(event->get_intParameter()) + "," + source + ")");
}
void IKReceiver::OnAnimatorIK(int32_t layer) { Record("OnAnimatorIK(" + std::to_string(layer) + ")"); }
void MoveReceiver::OnAnimatorMove()
{
    Record("OnAnimatorMove()");
}
Ref<OrvexEngine::AnimationEvent>& LastEvent()
{
    static Ref<OrvexEngine::AnimationEvent> last;
    return last;
}
} // namespace Game

using namespace Game;

ORVEX_SCRIPT_ENUM(Game::EventSide, "Game.dll", "Game", "EventSide")

ORVEX_SCRIPT_CLASS(EventReceiver, "Game.dll", "Game", "EventReceiver", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Step);
    ORVEX_METHOD(TakeFloat);
    ORVEX_METHOD(TakeInt);
    ORVEX_METHOD(TakeString);
    ORVEX_METHOD(TakeSide);
    ORVEX_METHOD(TakeObject);
    ORVEX_METHOD(TakeTwo);
    ORVEX_METHOD(TakeEvent);
}

ORVEX_SCRIPT_CLASS(IKReceiver, "Game.dll", "Game", "IKReceiver", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnAnimatorIK);
}

ORVEX_SCRIPT_CLASS(MoveReceiver, "Game.dll", "Game", "MoveReceiver", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnAnimatorMove);
}

void Game::DefineAnimationTestScriptClasses()
{
    EventReceiver::StaticClass();
    IKReceiver::StaticClass();
    MoveReceiver::StaticClass();
}
