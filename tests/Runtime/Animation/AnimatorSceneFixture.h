#pragma once
// A script-host scene in which Animators update as in the player: a job queue, the animator
// manager and the message handlers (scripts' and the Animator's), each made only when the
// process has none, and taken down again by whoever made it.
#include <vector>
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class AnimatorSceneTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Handlers a fixture adds before the message table is built.
    virtual void RegisterExtraHandlers() {}

    // Assets the test made, destroyed after the scene.
    std::vector<InstanceID> m_Assets;
    // This fixture made the message handlers, so its extra handlers are in the table.
    bool m_OwnsMessageHandlers = false;

private:
    bool m_OwnsJobQueue = false;
    bool m_OwnsManager = false;
};
