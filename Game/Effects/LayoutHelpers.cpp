#include "Game/Effects/LayoutHelpers.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Menus/Positioning.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
float WidthOf(const Ref<OrvexEngine::GameObject>& object)
{
    Ref<OrvexEngine::Renderer> renderer = object->GetComponent<OrvexEngine::Renderer>();
    if (!renderer)
        throw NullReferenceException(ScriptString("The stretched bar's piece ") + object->get_name() + " has no renderer.");
    return renderer->get_bounds().get_size().x;
}
} // namespace

void FillLevel::Start()
{
    const Ref<LevelController>& level = LevelController::instance;
    if (!level)
        throw NullReferenceException("FillLevel needs the level controller.");
    const float width = level->get_LevelWidth();
    const float height = level->get_LevelHeight();
    const Ref<OrvexEngine::Transform> own = get_transform();
    own->set_position(OrvexEngine::Vector3(width / 2.0f, height / 2.0f, 0.0f));
    own->set_localScale(OrvexEngine::Vector3(width, height, 1.0f));
}

void StrechBetweenTwoGameobjects::Start()
{
    GameController::OnResize.Add(OnResizeEvent::Of<&StrechBetweenTwoGameobjects::Restrech>(this));
    mSubscribed = true;
    Restrech();
}

void StrechBetweenTwoGameobjects::OnEnable()
{
    if (leftObject && rightObject)
        Restrech();
}

void StrechBetweenTwoGameobjects::OnDestroy()
{
    if (!mSubscribed)
        return;
    mSubscribed = false;
    GameController::OnResize.Remove(OnResizeEvent::Of<&StrechBetweenTwoGameobjects::Restrech>(this));
}

void StrechBetweenTwoGameobjects::Restrech()
{
    if (!leftObject || !rightObject)
        throw NullReferenceException("The stretched bar needs both end pieces.");
    for (const Ref<OrvexEngine::GameObject>& end : {leftObject, rightObject})
        if (Ref<Positioning> positioning = end->GetComponent<Positioning>())
            positioning->Start();
    const float gap = rightObject->get_transform()->get_position().x - leftObject->get_transform()->get_position().x;
    const float ends = (WidthOf(leftObject) + WidthOf(rightObject)) * (spriteIsCenteredLeft ? 1.0f : 0.5f);
    const float w = WidthOf(get_gameObject());
    if (w == 0.0f)
        return;
    Ref<OrvexEngine::Transform> own = get_transform();
    own->set_localScale(OrvexEngine::Vector3((gap - ends) / w * own->get_localScale().x, 1.0f, 1.0f));
}

void VisibilityDependence::Awake()
{
    if (!mRenderer)
        mRenderer = GetComponent<OrvexEngine::Renderer>();
}

void VisibilityDependence::Update()
{
    if (!mRenderer || mBehaviour == nullptr)
        return;
    const bool visible = mRenderer->get_isVisible();
    if (visible != lastVisibleState)
    {
        if (visible)
            mBehaviour->OnVisible();
        else
            mBehaviour->OnInvisible();
    }
    lastVisibleState = visible;
}

void IVisibilityDependendBehaviour::Init()
{
    Ref<VisibilityDependence> dependence = get_gameObject()->GetComponentInChildren<VisibilityDependence>();
    if (!dependence)
    {
        DebugQRT::LogWarning("No VisiblityDependence Component found in children.");
        return;
    }
    dependence->set_Behaviour(this);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::FillLevel;
using Game::IVisibilityDependendBehaviour;
using Game::StrechBetweenTwoGameobjects;
using Game::VisibilityDependence;
ORVEX_SCRIPT_CLASS(FillLevel, kGameImageName, "", "FillLevel", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
ORVEX_SCRIPT_CLASS(StrechBetweenTwoGameobjects, kGameImageName, "", "StrechBetweenTwoGameobjects",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(Restrech);
    ORVEX_FIELD(spriteIsCenteredLeft);
    ORVEX_FIELD(leftObject);
    ORVEX_FIELD(rightObject);
}
ORVEX_SCRIPT_CLASS(VisibilityDependence, kGameImageName, "", "VisibilityDependence", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
}
ORVEX_SCRIPT_CLASS(IVisibilityDependendBehaviour, kGameImageName, "", "IVisibilityDependendBehaviour",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(OnVisible);
    ORVEX_METHOD(OnInvisible);
}
