#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Platform/Physics3D/Physics3D.h"
#include "Platform/Physics3D/Physics3DCooking.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Physics/PhysicsSupportGlue.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(PhysicsManager, &PhysicsManager::InitializeClass, nullptr,
                                          &PhysicsManager::CleanupClass)

namespace
{
const Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);

void LogPhysicsError(const char* message, const Object* context = nullptr)
{
    DebugLogMessage(message, 0, "", 0, kLogModeError, context);
}

Physics3D::TolerancesScale Tolerances()
{
    return Physics3D::TolerancesScale{1.0f, 1000.0f, 10.0f};
}
} // namespace

// ---- Module state

PhysicsModuleState& GetPhysicsModuleState()
{
    static PhysicsModuleState state;
    return state;
}

Physics3D::Physics* GetPhysicsSDK()
{
    return GetPhysicsModuleState().physics;
}

Physics3D::Scene* GetDynamicsScene()
{
    return GetPhysicsModuleState().scene;
}

Physics3D::Cooking* GetCooking()
{
    return GetPhysicsModuleState().cooking;
}

Physics3D::Scene* GetClothScene()
{
    return GetPhysicsModuleState().clothScene;
}

Physics3D::Material* GetDefaultKitMaterial()
{
    PhysicsModuleState& state = GetPhysicsModuleState();
    return state.physics != nullptr ? state.materialA : nullptr;
}

void CreatePhysicsScene(bool adaptiveForce)
{
    PhysicsModuleState& state = GetPhysicsModuleState();
    if (state.physics == nullptr)
        return;
    Physics3D::SceneDesc desc(Tolerances());
    desc.gravity = ToKit(kDefaultGravity);
    desc.cpuDispatcher = &GetKitJobDispatcher();
    desc.filterShader = &PhysicsFilterShader;
    desc.flags = Physics3D::kSceneEnableCcd | (adaptiveForce ? Physics3D::kSceneAdaptiveForce : 0u);
    state.scene = state.physics->CreateScene(desc);
    if (state.scene == nullptr)
        return;
    if (state.controllerManager != nullptr)
    {
        state.controllerManager->Release();
        state.controllerManager = Physics3D::CreateControllerManager(*state.scene);
    }
    state.scene->SetGravity(ToKit(kDefaultGravity));
    state.clothScene = nullptr;
    if (state.materialA == nullptr)
        state.materialA = state.physics->CreateMaterial(1.0f, 1.0f, 0.01f);
    else
    {
        state.materialA->SetStaticFriction(1.0f);
        state.materialA->SetDynamicFriction(1.0f);
        state.materialA->SetRestitution(0.01f);
    }
    if (state.materialB == nullptr)
        state.materialB = state.physics->CreateMaterial(0.0f, 0.0f, 1.0f);
    else
    {
        state.materialB->SetStaticFriction(0.0f);
        state.materialB->SetDynamicFriction(0.0f);
        state.materialB->SetRestitution(1.0f);
    }
    state.materialB->SetFlags(Physics3D::kMaterialDisableFriction);
    state.vehicleCount = 0;
}

void DestroyPhysicsScene()
{
    PhysicsModuleState& state = GetPhysicsModuleState();
    state.vehicleCount = 0;
    if (state.clothScene != nullptr)
    {
        state.clothScene->FetchResults(true);
        state.clothScene->Release();
        state.clothScene = nullptr;
    }
    if (state.scene != nullptr)
    {
        state.scene->Release();
        state.scene = nullptr;
    }
}

// ---- Filter shader

uint32_t PhysicsFilterShader(uint32_t attributes0, const Physics3D::FilterData& data0, uint32_t attributes1,
                             const Physics3D::FilterData& data1, uint32_t& pairFlags)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool layersIgnored =
        manager != nullptr && manager->GetIgnoreLayerCollision(int(data0.word0 & 0xFF), int(data1.word0 & 0xFF));
    const bool pairIgnored =
        PhysicsManager::IsPairIgnored(ColliderOfFilterWord(data0.word1), ColliderOfFilterWord(data1.word1));
    if ((data0.word2 & 16) != 0 || (data1.word2 & 16) != 0 || layersIgnored || pairIgnored)
    {
        pairFlags = 0;
        return Physics3D::kFilterSuppress;
    }
    const bool trigger = ((attributes0 | attributes1) & Physics3D::kAttributeTrigger) != 0;
    pairFlags = ((data0.word0 | data1.word0) >> 8) | (trigger ? 20u : 0x401u);
    if ((((data0.word2 >> 2) & data1.word2) | ((data1.word2 >> 2) & data0.word2)) & 0x3FF3)
        pairFlags |= 0x801;
    return Physics3D::kFilterKeep;
}

// ---- Manager

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(OptionalManagerByIndex(kPhysicsManager));
}

PhysicsManager& GetPhysicsManager()
{
    return *static_cast<PhysicsManager*>(ManagerByIndex(kPhysicsManager));
}

PhysicsManager::PhysicsManager(MemoryLabel label)
    : GlobalGameManager(label), m_Gravity(kDefaultGravity), m_BounceThreshold(2.0f), m_SleepThreshold(0.005f),
      m_DefaultContactOffset(0.01f), m_SolverIterationCount(6), m_RaycastsHitTriggers(true),
      m_EnableAdaptiveForce(false), m_LayerCollisionMatrix(kLayerCount, 0xFFFFFFFFu)
{
    m_RaycastAllHits.reserve(kMaxRaycastTouches);
    m_HasRigidbodyClass = Object::ClassIDToRTTI(ClassID(Rigidbody)) != nullptr;
    const int colliderClass = ClassID(Collider);
    for (int classID : {ClassID(Collider), ClassID(BoxCollider), ClassID(SphereCollider), ClassID(MeshCollider)})
        if (Object::ClassIDToRTTI(classID) != nullptr && IsDerivedFromClassID(classID, colliderClass))
            m_ColliderClasses.push_back(classID);
    if (GetPhysicsSDK() != nullptr)
    {
        ApplyDefaultMaterial();
        if (GetDynamicsScene() != nullptr)
            GetDynamicsScene()->SetSimulationEventCallback(this);
    }
}

PhysicsManager::~PhysicsManager()
{
    CleanupBeforeDelete();
}

void PhysicsManager::CleanupBeforeDelete()
{
    m_Interpolated.clear();
    for (std::vector<Rigidbody*>& list : m_BodiesByDepth)
    {
        for (Rigidbody* body : list)
            body->SetDepthListIndex(-1);
        list.clear();
    }
    m_PendingColliderErrors.clear();
    if (GetDynamicsScene() != nullptr && GetDynamicsScene()->GetSimulationEventCallback() == this)
        GetDynamicsScene()->SetSimulationEventCallback(nullptr);
    // Empties the manager-table slot, so nothing reaches the manager once it is gone.
    Super::CleanupBeforeDelete();
}

void PhysicsManager::InitializeClass()
{
    PhysicsModuleState& state = GetPhysicsModuleState();
    if (state.foundation != nullptr || state.physics != nullptr)
        return;
    // The old field name "m_BounceTreshold" is in the serializer's built-in rename table.
    state.foundation = Physics3D::CreateFoundation(Physics3D::kVersion, GetKitAllocator(), GetErrorStream());
    if (state.foundation == nullptr)
        LogPhysicsError("Couldn't load physics");
    else
    {
        state.physics = Physics3D::CreatePhysics(Physics3D::kVersion, *state.foundation, Tolerances());
        if (state.physics == nullptr)
            LogPhysicsError("Couldn't load physics");
    }
    if (state.physics != nullptr)
    {
        if (!Physics3D::InitExtensions(*state.physics))
            LogPhysicsError("PxInitExtensions failed!");
        Physics3D::CookingParams params(Tolerances());
        params.targetPlatform = 3;
        state.cooking = Physics3D::CreateCooking(Physics3D::kVersion, *state.foundation, params);
        Physics3D::InitVehicleSdk(*state.physics);
        CreatePhysicsScene(false);
        if (state.scene != nullptr)
            state.controllerManager = Physics3D::CreateControllerManager(*state.scene);
        state.raycast = new KitRaycast();
        SetRaycastInterface(state.raycast);
    }
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.PhysicsFixedUpdate = &PhysicsManager::FixedUpdateHook;
    hooks.FirstFixedStep = &PhysicsManager::ResetInterpolatedBodiesHook;
    hooks.PhysicsFrameUpdate = &PhysicsManager::InterpolateHook;
    hooks.ClothUpdate = &PhysicsManager::ClothUpdateHook;
    hooks.TimeStoppedUpdate = &PhysicsManager::TimeStoppedHook;
    GetGlobalCallbacks().afterSceneUnload.Register(&PhysicsManager::RecreateSceneIfEmpty);
}

void PhysicsManager::CleanupClass()
{
    PhysicsModuleState& state = GetPhysicsModuleState();
    GetGlobalCallbacks().afterSceneUnload.Unregister(&PhysicsManager::RecreateSceneIfEmpty);
    if (state.raycast != nullptr)
    {
        if (GetRaycastInterface() == state.raycast)
            SetRaycastInterface(nullptr);
        delete state.raycast;
        state.raycast = nullptr;
    }
    if (state.physics != nullptr)
    {
        if (state.controllerManager != nullptr)
            state.controllerManager->Release();
        state.controllerManager = nullptr;
        ReleaseAllKitPhysicMaterials();
        if (state.scene != nullptr)
            state.scene->SetSimulationEventCallback(nullptr);
        DestroyPhysicsScene();
        ReleaseSharedKitMeshes();
        if (state.cooking != nullptr)
            state.cooking->Release();
        state.cooking = nullptr;
        Physics3D::CloseExtensions();
        Physics3D::CloseVehicleSdk();
        state.physics->Release();
        state.physics = nullptr;
        state.materialA = state.materialB = nullptr;
    }
    if (state.foundation != nullptr)
        state.foundation->Release();
    state.foundation = nullptr;
}

void PhysicsManager::ApplySceneSettings()
{
    Physics3D::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    scene->SetGravity(ToKit(m_Gravity));
    scene->SetBounceThresholdVelocity(m_BounceThreshold);
}

void PhysicsManager::AfterLoad(AfterLoadMode mode)
{
    GlobalGameManager::AfterLoad(mode);
    if (GetPhysicsSDK() == nullptr)
        return;
    ApplySceneSettings();
    ApplyDefaultMaterial();
    if (GetDynamicsScene() != nullptr)
        GetDynamicsScene()->SetSimulationEventCallback(this);
}

void PhysicsManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // Every layer has its row: stored data with fewer rows collide on the missing ones.
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

void PhysicsManager::ReadStoredSettings(float sleepThreshold, float contactOffset)
{
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    if (GetPhysicsSDK() == nullptr)
        return;
    m_SleepThreshold = sleepThreshold;
    m_SolverIterationCount = std::clamp(m_SolverIterationCount, 1, 100);
    SetDefaultContactOffset(contactOffset);
}

void PhysicsManager::Reset()
{
    GlobalGameManager::Reset();
    if (GetPhysicsSDK() == nullptr)
        return;
    m_BounceThreshold = 2.0f;
    m_Gravity = kDefaultGravity;
    m_LayerCollisionMatrix.assign(kLayerCount, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    m_TriggerStayPairs.clear();
    m_TriggerQuietPairs.clear();
}

void PhysicsManager::SetDefaultMaterial(const PhysicMaterialReference& material)
{
    m_DefaultMaterial = material;
    ApplyDefaultMaterial();
}

void PhysicsManager::ApplyDefaultMaterial()
{
    Physics3D::Material* material = GetDefaultKitMaterial();
    if (material == nullptr)
        return;
    if (const PhysicMaterial* chosen = ResolvePhysicMaterial(m_DefaultMaterial.instanceID))
    {
        chosen->CopyToKitMaterial(*material);
        return;
    }
    material->SetDynamicFriction(0.6f);
    material->SetStaticFriction(0.6f);
    material->SetRestitution(0.0f);
    // A default material set before must not leave its combine modes behind.
    material->SetFrictionCombineMode(Physics3D::kCombineAverage);
    material->SetRestitutionCombineMode(Physics3D::kCombineAverage);
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    if (GetDynamicsScene() != nullptr)
        GetDynamicsScene()->SetGravity(ToKit(gravity));
}

void PhysicsManager::SetDefaultContactOffset(float value)
{
    if (GetPhysicsSDK() == nullptr)
        return;
    if (!(value > 0.0f))
    {
        LogPhysicsError("The default contact offset must be greater than zero");
        return;
    }
    m_DefaultContactOffset = value;
}

bool PhysicsManager::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer2 < 0 || layer1 > 31 || layer2 > 31)
    {
        std::string text;
        FormatString(text, "layer numbers must be between 0 and %d", 31);
        LogPhysicsError(text.c_str());
        return false;
    }
    return (m_LayerCollisionMatrix[size_t(layer1)] & (1u << layer2)) == 0;
}

void PhysicsManager::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer2 < 0 || layer1 > 31 || layer2 > 31)
    {
        std::string text;
        FormatString(text, "layer numbers must be between 0 and %d", 31);
        LogPhysicsError(text.c_str());
        return;
    }
    if (ignore)
    {
        m_LayerCollisionMatrix[size_t(layer1)] &= ~(1u << layer2);
        m_LayerCollisionMatrix[size_t(layer2)] &= ~(1u << layer1);
    }
    else
    {
        m_LayerCollisionMatrix[size_t(layer1)] |= 1u << layer2;
        m_LayerCollisionMatrix[size_t(layer2)] |= 1u << layer1;
    }
}

bool PhysicsManager::IsPairIgnored(const Collider* a, const Collider* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    const std::vector<Collider*>& list = a->GetIgnoreList();
    return std::binary_search(list.begin(), list.end(), const_cast<Collider*>(b), std::less<Collider*>());
}

void PhysicsManager::AddBodyByDepth(int depth, Rigidbody& body)
{
    RemoveBody(body);
    if (depth > 62)
        LogPhysicsError("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
    const int index = std::clamp(depth, 0, kDepthListCount - 1);
    m_BodiesByDepth[index].push_back(&body);
    body.SetDepthListIndex(index);
}

void PhysicsManager::RemoveBody(Rigidbody& body)
{
    const int index = body.GetDepthListIndex();
    if (index < 0 || index >= kDepthListCount)
        return;
    std::vector<Rigidbody*>& list = m_BodiesByDepth[index];
    list.erase(std::remove(list.begin(), list.end(), &body), list.end());
    body.SetDepthListIndex(-1);
}

void PhysicsManager::AddInterpolation(InterpolationRecord& record)
{
    m_Interpolated.insert(m_Interpolated.begin(), &record);
}

void PhysicsManager::RemoveInterpolation(InterpolationRecord& record)
{
    m_Interpolated.erase(std::remove(m_Interpolated.begin(), m_Interpolated.end(), &record), m_Interpolated.end());
}

void PhysicsManager::AddPendingColliderError(Collider& collider, const char* message)
{
    RemovePendingColliderError(collider);
    m_PendingColliderErrors.push_back(PendingError{&collider, message});
}

void PhysicsManager::RemovePendingColliderError(Collider& collider)
{
    m_PendingColliderErrors.erase(std::remove_if(m_PendingColliderErrors.begin(), m_PendingColliderErrors.end(),
                                                 [&](const PendingError& e) { return e.collider == &collider; }),
                                  m_PendingColliderErrors.end());
}

void PhysicsManager::ReportPendingColliderErrors()
{
    std::vector<PendingError> errors;
    errors.swap(m_PendingColliderErrors);
    for (const PendingError& error : errors)
    {
        const std::string text = std::string(error.message) + " " + error.collider->Describe();
        DebugLogMessage(text.c_str(), 0, "", 0, kLogModeError, error.collider);
    }
}

void PhysicsManager::SetColliderTransformMessages(bool enabled)
{
    m_TransformMessagesEnabled = enabled;
}

// ---- Frame loop

void PhysicsManager::FixedUpdateHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->FixedUpdate();
}

void PhysicsManager::ResetInterpolatedBodiesHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ResetInterpolatedBodies();
}

void PhysicsManager::InterpolateHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->Interpolate();
}

void PhysicsManager::ClothUpdateHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        dynamic_array<SkinnedMeshRenderer*> renderers(kMemTempAlloc);
        manager->UpdateCloth(renderers);
        manager->FinishClothUpdate(renderers);
    }
}

void PhysicsManager::TimeStoppedHook()
{
    // Nothing moves while time stands still.
    GetPhysicsManagerPtr();
}

void PhysicsManager::UpdateCloth(dynamic_array<SkinnedMeshRenderer*>& renderers)
{
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false, &renderers);
    // No cloth component exists in this build: the cloth scene is never made.
    PhysicsModuleState& state = GetPhysicsModuleState();
    if (state.clothScene != nullptr && state.clothScene->GetNbActors(Physics3D::kActorRigidDynamic) == 0 &&
        state.clothScene->GetNbActors(Physics3D::kActorRigidStatic) == 0)
    {
        state.clothScene->Release();
        state.clothScene = nullptr;
    }
}

void PhysicsManager::FinishClothUpdate(const dynamic_array<SkinnedMeshRenderer*>& renderers)
{
    if (!renderers.empty())
        SkinnedMeshRenderer::UpdateClothOutput(renderers);
}

void PhysicsManager::FixedUpdate()
{
    ReportPendingColliderErrors();
    Physics3D::Scene* scene = GetDynamicsScene();
    if (GetPhysicsSDK() == nullptr || scene == nullptr)
        return;
    for (InterpolationRecord* record : m_Interpolated)
    {
        record->skip = false;
        if (record->body->GetInterpolation() == 1 && record->body->GetActor() != nullptr)
        {
            record->position = record->body->GetPosition();
            record->rotation = record->body->GetRotation();
        }
    }
    // Vehicles: none are made in this build; their update runs over empty lists.
    const float dt = GetTimeManager().GetFixedDeltaTime();
    RunKitStep(*scene, dt, GetCompletionTask(0));
    m_SimulatedTime += dt;

    SetColliderTransformMessages(false);
    MessageData data;
    for (std::vector<Rigidbody*>& list : m_BodiesByDepth)
    {
        for (size_t i = 0; i < list.size(); ++i)
        {
            Rigidbody& body = *list[i];
            Physics3D::RigidActor* actor = body.GetActor();
            if (actor == nullptr || actor->IsSleeping())
                continue;
            if (body.GetConstraints() != 0)
                body.ApplyConstraints();
            if (body.HasKinematicTargetPending())
                continue;
            const Physics3D::Pose pose = actor->GetGlobalPose();
            if (Transform* transform = body.GetGameObject().GetTransformPtr())
                transform->SetPositionAndRotation(FromKit(pose.p), FromKit(pose.q));
            if ((body.GetGameObject().GetSupportedMessages() & 0x20) != 0)
            {
                const Vector3f velocity = FromKit(actor->GetLinearVelocity());
                data.SetPointer(kMessageParamVector3, &velocity);
                body.GetGameObject().SendMessageToComponents(kDidVelocityChange, data);
            }
        }
    }
    SetColliderTransformMessages(true);
    DeliverPhysicsReports();
}

void PhysicsManager::Interpolate()
{
    if (!m_HasRigidbodyClass || GetPhysicsSDK() == nullptr)
        return;
    TimeManager& time = GetTimeManager();
    const float fixed = time.GetFixedDeltaTime();
    const float elapsed = float(time.GetCurTime() - time.GetFixedTime());
    const float t = fixed > 0.0f ? std::clamp(elapsed / fixed, 0.0f, 1.0f) : 1.0f;
    const float e = elapsed;
    SetColliderTransformMessages(false);
    for (InterpolationRecord* record : m_Interpolated)
    {
        Rigidbody& body = *record->body;
        Physics3D::RigidActor* actor = body.GetActor();
        if (record->skip || actor == nullptr || actor->IsSleeping())
            continue;
        Transform* transform = body.GetGameObject().GetTransformPtr();
        if (transform == nullptr)
            continue;
        const Vector3f position = body.GetPosition();
        const Quaternionf rotation = body.GetRotation();
        if (body.GetInterpolation() == 2)
        {
            const Vector3f v = body.GetVelocity();
            const Vector3f w = body.GetAngularVelocity();
            const float speed = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
            Quaternionf q;
            if (speed > 1.1920929e-7f)
            {
                const float half = speed * e * 0.5f;
                const float s = std::sin(half) / speed;
                q = Quaternionf(w.x * s, w.y * s, w.z * s, std::cos(half));
                const float length = Magnitude(q);
                q = length > 1.1920929e-7f ? Normalize(q) : Quaternionf();
            }
            transform->SetPositionAndRotation(Vector3f(position.x + v.x * e, position.y + v.y * e, position.z + v.z * e),
                                              q * rotation);
        }
        else
        {
            const Vector3f& p = record->position;
            transform->SetPositionAndRotation(
                Vector3f(p.x * (1 - t) + position.x * t, p.y * (1 - t) + position.y * t, p.z * (1 - t) + position.z * t),
                QuaternionSlerp(record->rotation, rotation, t));
        }
    }
    SetColliderTransformMessages(true);
}

void PhysicsManager::ResetInterpolatedBodies()
{
    for (InterpolationRecord* record : m_Interpolated)
    {
        Rigidbody& body = *record->body;
        if (body.GetActor() == nullptr || body.GetActor()->IsSleeping())
            continue;
        if (Transform* transform = body.GetGameObject().GetTransformPtr())
            transform->SetPositionAndRotationWithoutNotification(body.GetPosition(), body.GetRotation());
    }
}

void PhysicsManager::RecreateSceneIfEmpty()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    PhysicsModuleState& state = GetPhysicsModuleState();
    if (manager == nullptr || state.physics == nullptr || state.scene == nullptr)
        return;
    manager->m_TriggerStayPairs.clear();
    manager->m_TriggerQuietPairs.clear();
    state.scene->FetchResults(true);
    if (state.scene->GetNbActors(Physics3D::kActorRigidDynamic) != 0 ||
        state.scene->GetNbActors(Physics3D::kActorRigidStatic) != 0)
        return;
    ReleaseAllKitPhysicMaterials();
    state.scene->SetSimulationEventCallback(nullptr);
    DestroyPhysicsScene();
    CreatePhysicsScene(manager->m_EnableAdaptiveForce);
    if (state.scene != nullptr)
        state.scene->SetSimulationEventCallback(manager);
    RecreateAllKitPhysicMaterials();
    manager->AfterLoad(AfterLoadMode::Default);
}

// ---- Queries


bool PhysicsManager::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit,
                             uint32_t layerMask)
{
    Physics3D::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return false;
    CastFilter filter(Physics3D::kHitBlock, nullptr, layerMask, true);
    Physics3D::RaycastCallbackBase buffer(nullptr, 0);
    Physics3D::QueryFilterData filterData;
    filterData.flags = 15;
    const float distance = std::isinf(maxDistance) ? 3.4028235e38f : maxDistance;
    scene->Raycast(ToKit(origin), ToKit(direction), distance, buffer, 15, filterData, &filter);
    if (!buffer.hasBlock)
        return false;
    hit = ConvertHit(buffer.block);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Vector3f& origin, const Vector3f& direction,
                                                          float maxDistance, uint32_t layerMask)
{
    m_RaycastAllHits.clear();
    Physics3D::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return m_RaycastAllHits;
    CastFilter filter(Physics3D::kHitTouch, nullptr, layerMask, false);
    static Physics3D::RaycastHit touches[kMaxRaycastTouches];
    RaycastCallback callback(touches, kMaxRaycastTouches, m_RaycastAllHits);
    Physics3D::QueryFilterData filterData;
    filterData.flags = 15;
    const float distance = std::isinf(maxDistance) ? 3.4028235e38f : maxDistance;
    scene->Raycast(ToKit(origin), ToKit(direction), distance, callback, 15, filterData, &filter);
    return m_RaycastAllHits;
}

Collider* ColliderOfFilterWord(uint32_t word1)
{
    if (word1 == 0)
        return nullptr;
    Object* object = Object::IDToPointer(InstanceID(int32_t(word1)));
    return object != nullptr && object->IsDerivedFrom(ClassID(Collider)) ? static_cast<Collider*>(object) : nullptr;
}
