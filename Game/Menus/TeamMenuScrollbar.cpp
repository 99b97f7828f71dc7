#include "Game/Menus/TeamMenuScrollbar.h"
#include <cmath>
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
int32_t FlagCount(const ScriptArray<Ref<OrvexEngine::GameObject>>& flags)
{
    return flags.IsNull() ? 0 : flags.Length();
}
} // namespace

void TeamMenuScrollbar::Start()
{
    const int32_t count = FlagCount(flags);
    for (int32_t i = 0; i < count; ++i)
        if (const Ref<OrvexEngine::GameObject> flag = flags.Get(i))
            flag->get_transform()->set_parent(get_transform());
    const Ref<OrvexEngine::GameObject> first = count > 0 ? flags.Get(0) : Ref<OrvexEngine::GameObject>();
    const Ref<OrvexEngine::Renderer> renderer = first ? first->GetComponent<OrvexEngine::Renderer>() : nullptr;
    const float w = ScreenInfo::GetScreenWidth();
    const float fw = renderer ? renderer->get_bounds().get_size().x : 0.0f;
    const int32_t e = int32_t(std::floor(w / (flagOffset + fw)));
    // The largest odd number below e.
    flagsOnScreen = e % 2 == 0 ? e - 1 : e - 2;
    if (flagsOnScreen < 1)
    {
        flagsOnScreen = 0;
        anchorPoints = ScriptArray<float>::New(0);
        return;
    }
    anchorPoints = ScriptArray<float>::New(flagsOnScreen);
    middleAnchor = flagsOnScreen / 2;
    const float s = w / float(flagsOnScreen + 1);
    const float c = flagOffset * 0.5f + fw * 0.525f;
    for (int32_t j = 0; j < flagsOnScreen; ++j)
    {
        const float at = j < middleAnchor ? s * float(j) + c : j > middleAnchor ? s * float(j + 1) + c : w * 0.5f;
        anchorPoints.Set(j, at);
    }
    if (middleAnchor > 0)
    {
        const float before = anchorPoints.Get(middleAnchor - 1);
        middleDeltaFactor = anchorPoints.Get(middleAnchor) / before;
        middleAnchorDistance = anchorPoints.Get(middleAnchor) - before;
    }
    for (int32_t j = 0; j < flagsOnScreen && j < count; ++j)
    {
        const Ref<OrvexEngine::GameObject> flag = flags.Get(j);
        if (!flag)
            continue;
        flag->get_transform()->set_localPosition(OrvexEngine::Vector3(anchorPoints.Get(j), 0.0f, 0.0f));
        if (j == middleAnchor)
            flag->get_transform()->set_localScale(OrvexEngine::Vector3(2.0f, 2.0f, 1.0f));
    }
}

void TeamMenuScrollbar::Scroll(float delta)
{
    const bool hasMiddle = !anchorPoints.IsNull() && middleAnchor > 0 && middleAnchor + 1 < anchorPoints.Length();
    const float low = hasMiddle ? anchorPoints.Get(middleAnchor - 1) : 0.0f;
    const float high = hasMiddle ? anchorPoints.Get(middleAnchor + 1) : 0.0f;
    for (int32_t i = 0; i < FlagCount(flags); ++i)
    {
        const Ref<OrvexEngine::GameObject> flag = flags.Get(i);
        if (!flag)
            continue;
        const Ref<OrvexEngine::Transform> t = flag->get_transform();
        OrvexEngine::Vector3 p = t->get_localPosition();
        const bool nearMiddle = hasMiddle && p.x > low && p.x < high;
        p.x += nearMiddle ? delta * middleDeltaFactor * 0.94f : delta;
        t->set_localPosition(p);
    }
}

void TeamMenuScrollbar::SnapToAnchor()
{
    for (int32_t i = 0; i < FlagCount(flags); ++i)
    {
        const Ref<OrvexEngine::GameObject> flag = flags.Get(i);
        if (!flag)
            continue;
        const Ref<OrvexEngine::Transform> t = flag->get_transform();
        t->set_localPosition(OrvexEngine::Vector3(ClosestTo(anchorPoints, t->get_localPosition().x), 0.0f, 0.0f));
    }
}

float TeamMenuScrollbar::ClosestTo(const ScriptArray<float>& anchors, float x)
{
    if (anchors.IsNull() || anchors.Length() == 0)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    float best = anchors.Get(0);
    for (int32_t i = 1; i < anchors.Length(); ++i)
        if (std::fabs(anchors.Get(i) - x) < std::fabs(best - x))
            best = anchors.Get(i);
    return best;
}
} // namespace Game

using Game::TeamMenuScrollbar;
ORVEX_SCRIPT_CLASS(TeamMenuScrollbar, kGameImageName, "", "TeamMenuScrollbar", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Scroll);
    ORVEX_METHOD(SnapToAnchor);
    ORVEX_METHOD(get_middleAnchorDistance);
    ORVEX_METHOD(set_middleAnchorDistance);
    ORVEX_FIELD(flags);
    ORVEX_FIELD(flagOffset);
}
