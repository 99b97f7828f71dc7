#pragma once
// Animators for the level tests: the job queue and animator manager a playing animator
// needs, and controllers built from tables and attached to a level object.
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

class AnimatorController;

namespace OrvexEngine
{
class Animator;
class GameObject;
}

namespace leveltest
{
class TestAnimators
{
public:
    // Makes the job queue and the animator manager unless they exist.
    TestAnimators();
    // Removes what it made, controllers included; the animators must be gone by then.
    ~TestAnimators();
    TestAnimators(const TestAnimators&) = delete;
    TestAnimators& operator=(const TestAnimators&) = delete;

    // A new animator on the object playing a controller built from the rows.
    Ref<OrvexEngine::Animator> Attach(const Ref<OrvexEngine::GameObject>& object,
                                      const controllertest::ControllerRows& rows);
    // A float parameter; the script API has no getter for them.
    static float Float(const Ref<OrvexEngine::Animator>& animator, const char* name);

private:
    std::vector<AnimatorController*> m_Controllers;
    bool m_OwnsJobQueue = false;
    bool m_OwnsManager = false;
};
} // namespace leveltest
