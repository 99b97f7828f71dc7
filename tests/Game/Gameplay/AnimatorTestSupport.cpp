#include "AnimatorTestSupport.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"

namespace leveltest
{
namespace
{
::Animator* NativeOf(const Ref<OrvexEngine::Animator>& animator)
{
    return static_cast<::Animator*>(Object::IDToPointer(animator->GetInstanceID()));
}
} // namespace

TestAnimators::TestAnimators()
{
    m_OwnsJobQueue = GetJobQueue() == nullptr;
    if (m_OwnsJobQueue)
        CreateJobQueue(2);
    m_OwnsManager = AnimatorManager::Get() == nullptr;
    if (m_OwnsManager)
        AnimatorManager::Create();
}

TestAnimators::~TestAnimators()
{
    for (AnimatorController* controller : m_Controllers)
        DestroySingleObject(controller);
    if (m_OwnsManager)
        AnimatorManager::Destroy();
    if (m_OwnsJobQueue)
        DestroyJobQueue();
}

Ref<OrvexEngine::Animator> TestAnimators::Attach(const Ref<OrvexEngine::GameObject>& object,
                                                 const controllertest::ControllerRows& rows)
{
    Ref<OrvexEngine::Animator> animator = object->AddComponent<OrvexEngine::Animator>();
    AnimatorController* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
    strovan::memory::ChainedAllocator allocator(4096);
    controller->SetControllerConstant(controllertest::BuildControllerConstant(rows, allocator));
    m_Controllers.push_back(controller);
    NativeOf(animator)->SetRuntimeAnimatorController(controller);
    return animator;
}

float TestAnimators::Float(const Ref<OrvexEngine::Animator>& animator, const char* name)
{
    float value = 0.0f;
    NativeOf(animator)->GetFloatID(uint32_t(StringToHash(name)), value);
    return value;
}
} // namespace leveltest
