#include "AnimatorSceneFixture.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Mono/MonoBehaviour.h"

void AnimatorSceneTest::SetUp()
{
    ScriptHostTest::SetUp();
    m_OwnsJobQueue = GetJobQueue() == nullptr;
    if (m_OwnsJobQueue)
        CreateJobQueue(2);
    m_OwnsManager = AnimatorManager::Get() == nullptr;
    if (m_OwnsManager)
        AnimatorManager::Create();
    // The Animator hears of its transform being moved, and scripts hear its messages, as in
    // the player.
    m_OwnsMessageHandlers = GetMessageHandlers() == nullptr;
    if (m_OwnsMessageHandlers)
    {
        CreateMessageHandlers();
        RegisterMonoBehaviourHandlers();
        ::Animator::InitializeClass();
        RegisterExtraHandlers();
        BuildMessageHandlerTable();
    }
}

void AnimatorSceneTest::TearDown()
{
    ScriptHostTest::TearDown();
    for (InstanceID id : m_Assets)
        if (Object* asset = Object::IDToPointer(id))
            DestroySingleObject(asset);
    m_Assets.clear();
    if (m_OwnsMessageHandlers)
        DestroyMessageHandlers();
    if (m_OwnsManager)
        AnimatorManager::Destroy();
    if (m_OwnsJobQueue)
        DestroyJobQueue();
}
