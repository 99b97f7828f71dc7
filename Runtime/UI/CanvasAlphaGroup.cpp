#include "Runtime/UI/CanvasAlphaGroup.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasElementRenderer.h"

namespace UI
{
IMPLEMENT_SERIALIZED_CLASS(CanvasAlphaGroup)

namespace
{
void MarkAlphaDirty(Transform& transform)
{
    if (Orvex::GameObject* gameObject = transform.GetGameObjectPtr())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Orvex::Component& component = gameObject->GetComponentAtIndex(i);
            if (component.GetClassID() == ClassID(CanvasElementRenderer))
                static_cast<CanvasElementRenderer&>(component).SetDirty(kCanvasDirtyAlpha);
            else if (component.GetClassID() == ClassID(Canvas))
                // Its group alpha goes into every vertex it writes.
                static_cast<Canvas&>(component).SetBatchesDirty();
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        MarkAlphaDirty(transform.GetChild(i));
}
} // namespace

CanvasAlphaGroup::CanvasAlphaGroup(MemoryLabel label) : Behaviour(label), m_Alpha(1.0f), m_IgnoreParentGroups(0) {}

void CanvasAlphaGroup::SetAlpha(float alpha)
{
    if (alpha == m_Alpha)
        return;
    m_Alpha = alpha;
    if (GetEnabled())
        NotifyAlphaChanged();
}

void CanvasAlphaGroup::SetIgnoreParentGroups(bool ignore)
{
    if (ignore == (m_IgnoreParentGroups != 0))
        return;
    m_IgnoreParentGroups = ignore ? 1 : 0;
    if (GetEnabled())
        NotifyAlphaChanged();
}

void CanvasAlphaGroup::NotifyAlphaChanged()
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->GetTransformPtr() != nullptr)
        MarkAlphaDirty(*gameObject->GetTransformPtr());
}
} // namespace UI
