#include "Game/Effects/CloudGenerator.h"
#include "Game/Flow/Utilities/SoccerUtilitiesGenerics.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
constexpr int32_t kSortingOrders = 5;
constexpr int32_t kBurstParticles = 5;
} // namespace

Ref<OrvexEngine::GameObject> CloudGenerator::GetRandomCloudPrefab() const
{
    if (cloudPrefabs.IsNull())
        return nullptr;
    return SoccerUtilities::GetRandomValueFromArray(cloudPrefabs);
}

void CloudGenerator::GenerateClouds()
{
    try
    {
        const Ref<LevelController>& level = LevelController::instance;
        if (!level)
            throw NullReferenceException("The cloud generator needs the level controller.");
        const float height = level->get_LevelHeight();
        const float end = level->get_LevelWidth() + 20.0f;
        if (!(end > -10.0f))
            return;
        const Ref<OrvexEngine::Transform> own = get_transform();
        float x = -10.0f;
        int32_t order = 0;
        do
        {
            const float a = OrvexEngine::Random::Range(-0.5f, 1.0f);
            const float b = OrvexEngine::Random::Range(1.0f, 3.0f);
            Ref<OrvexEngine::GameObject> prefab = GetRandomCloudPrefab();
            const int32_t z = OrvexEngine::Random::Range(1, 10);
            x += b;
            Ref<OrvexEngine::GameObject> cloud =
                OrvexEngine::CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
                    prefab, Vector3(x, height + a - 2.0f, float(z)), own->get_rotation()));
            if (!cloud)
                throw NullReferenceException("A cloud prefab made no game object.");
            cloud->get_transform()->set_parent(own->get_parent());
            Ref<OrvexEngine::SpriteRenderer> sprite = cloud->GetComponent<OrvexEngine::SpriteRenderer>();
            if (!sprite)
                throw NullReferenceException("A cloud prefab has no sprite renderer.");
            // Farther clouds are fainter.
            sprite->set_color(OrvexEngine::Color(
                1.0f, 1.0f, 1.0f, SoccerUtilities::MapValueRange(float(z), 0.5f, 1.0f, 10.0f, 1.0f, false)));
            if (Ref<Cloud> burst = cloud->GetComponent<Cloud>())
                OrvexEngine::Object::Destroy(burst);
            // Only the nearest clouds stay solid to triggers.
            if (z > 2)
            {
                const ScriptArray<Ref<OrvexEngine::BoxCollider2D>> boxes =
                    cloud->GetComponents<OrvexEngine::BoxCollider2D>();
                for (int32_t i = 0; i < boxes.Length(); ++i)
                    OrvexEngine::Object::Destroy(boxes.Get(i));
            }
            sprite->set_sortingLayerName(ScriptString("Background"));
            sprite->set_sortingOrder(order);
            order = (order + 1) % kSortingOrders;
        } while (x < end);
    }
    catch (...)
    {
        // Whatever failed, the clouds made so far stay.
        DebugQRT::LogWarning(
            ScriptString("No cloud prefabs assigned to the cloud generator. Please ensure that there is "
                         "at least one prefab assigned."));
    }
}

void Cloud::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (!col)
        return;
    Ref<OrvexEngine::Rigidbody2D> body = col->get_attachedRigidbody();
    if (!body)
        return;
    // The shipped clouds carry no particle prefab: a body passing through shows no burst
    // rather than stopping the trigger with an exception.
    if (!particlePrefab)
    {
        DebugQRT::LogWarning(ScriptString("The cloud has no particle prefab."));
        return;
    }
    Ref<OrvexEngine::GameObject> made =
        OrvexEngine::CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
            particlePrefab, col->get_transform()->get_position(), OrvexEngine::Quaternion::get_identity()));
    Ref<OrvexEngine::ParticleSystem> particles =
        made ? made->GetComponent<OrvexEngine::ParticleSystem>() : nullptr;
    if (!particles)
        throw NullReferenceException("The cloud's particle prefab has no particle system.");
    particles->set_gravityModifier(-0.5f * body->get_velocity().get_normalized().y);
    particles->Emit(kBurstParticles);
}
} // namespace Game

using Game::Cloud;
using Game::CloudGenerator;
ORVEX_SCRIPT_CLASS(CloudGenerator, kGameImageName, "", "CloudGenerator", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(GenerateClouds);
    ORVEX_METHOD(GetRandomCloudPrefab);
    ORVEX_FIELD(cloudPrefabs);
}
ORVEX_SCRIPT_CLASS(Cloud, kGameImageName, "", "Cloud", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_FIELD(particlePrefab);
}
