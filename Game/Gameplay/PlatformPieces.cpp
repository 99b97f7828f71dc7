#include "Game/Gameplay/PlatformPieces.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Renderer.h"

namespace Game
{
namespace
{
OrvexEngine::Vector3 SizeOf(const Ref<OrvexEngine::GameObject>& piece)
{
    Ref<OrvexEngine::Renderer> renderer = piece ? piece->GetComponent<OrvexEngine::Renderer>() : nullptr;
    return renderer ? renderer->get_bounds().get_size() : OrvexEngine::Vector3(0.0f, 0.0f, 0.0f);
}
} // namespace

PlatformPieceSpan LayOutPlatformPieces(int32_t size, float x, float y, const Ref<OrvexEngine::GameObject>& leftEnd,
                                       const Ref<OrvexEngine::GameObject>& middlePart,
                                       const Ref<OrvexEngine::GameObject>& rightEnd,
                                       std::vector<Ref<OrvexEngine::GameObject>>* copies, bool swapEnds)
{
    using OrvexEngine::Vector3;
    PlatformPieceSpan span;
    const Vector3 middle = SizeOf(middlePart);
    const float w = middle.x;
    span.middleHeight = middle.y;
    span.leftWidth = SizeOf(leftEnd).x;
    span.rightWidth = SizeOf(rightEnd).x;
    span.middleSpan = w * float(size - 2);
    const float c = span.middleSpan * 0.5f;
    const Ref<OrvexEngine::GameObject>& leftSlot = swapEnds ? rightEnd : leftEnd;
    const Ref<OrvexEngine::GameObject>& rightSlot = swapEnds ? leftEnd : rightEnd;
    if (leftSlot)
        leftSlot->get_transform()->set_position(Vector3(x - c - span.leftWidth * 0.5f, y, 0.0f));
    if (rightSlot)
        rightSlot->get_transform()->set_position(Vector3(x + c + span.rightWidth * 0.5f, y, 0.0f));
    if (!middlePart)
        return span;
    if (size == 2)
    {
        middlePart->SetActive(false);
        return span;
    }
    if (size < 3)
        return span;
    Ref<OrvexEngine::Transform> middleTransform = middlePart->get_transform();
    middleTransform->set_position(Vector3(x - c + w * 0.5f, y, 0.0f));
    Ref<OrvexEngine::Transform> parent = middleTransform->get_parent();
    const OrvexEngine::Quaternion rotation =
        parent ? parent->get_localRotation() : OrvexEngine::Quaternion::get_identity();
    for (int32_t i = 1; i <= size - 3; ++i)
    {
        Ref<OrvexEngine::Object> copy = OrvexEngine::Object::Instantiate(
            Ref<OrvexEngine::Object>(middlePart.Get()), Vector3(x - c + w * 0.5f + w * float(i), y, 0.0f), rotation);
        if (OrvexEngine::GameObject* piece = dynamic_cast<OrvexEngine::GameObject*>(copy.Get()))
        {
            piece->get_transform()->set_parent(parent);
            if (copies != nullptr)
                copies->push_back(Ref<OrvexEngine::GameObject>(piece));
        }
    }
    return span;
}
} // namespace Game
