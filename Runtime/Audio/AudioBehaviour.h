#pragma once
// The abstract base of the two audio components.
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Math/Vector3.h"

class AudioBehaviour : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(AudioBehaviour, Orvex::Behaviour)
public:
    explicit AudioBehaviour(MemoryLabel label);
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // Active and enabled.
    bool IsActiveAndEnabled() const;
    Vector3f GetTransformPosition() const;
    // 1 (fixed step) when the object or a parent has a rigid body (class 54), else 2.
    int DecideVelocityUpdateMode() const;
};
