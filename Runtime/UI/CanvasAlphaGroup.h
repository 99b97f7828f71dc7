#pragma once
// Fades everything below its game object: the canvases and element renderers multiply their
// alpha by it, up to a group that ignores the groups above it. Set from code only.
#include <cstdint>
#include "Runtime/Core/GameObjects/Behaviour.h"

namespace UI
{
class CanvasAlphaGroup : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(CanvasAlphaGroup, Orvex::Behaviour)
public:
    explicit CanvasAlphaGroup(MemoryLabel label);

    // Enabling or disabling changes the alpha below it.
    void AddToManager() override { NotifyAlphaChanged(); }
    void RemoveFromManager() override { NotifyAlphaChanged(); }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups != 0; }
    void SetIgnoreParentGroups(bool ignore);

private:
    // Marks the alpha of every renderer and canvas at or below the game object dirty.
    void NotifyAlphaChanged();

    float m_Alpha;
    uint8_t m_IgnoreParentGroups;
};
} // namespace UI
