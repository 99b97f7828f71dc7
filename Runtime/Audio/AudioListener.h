#pragma once
// The ear of the scene: tells the kit's listener 0 its position, velocity and orientation
// every frame (or fixed step when it rides a rigid body).
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioList.h"

class AudioListener : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioListener, AudioBehaviour)
public:
    explicit AudioListener(MemoryLabel label);
    ~AudioListener() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;
    void FixedUpdate() override;
    void UpdateListener();
    // Script filters of the game object go into the listener-effects group.
    void ApplyFilters();
    static void InitializeClass();
    const Vector3f& GetLastPosition() const { return m_LastPosition; }

    AudioListNode<AudioListener> m_ListenerNode;

private:
    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    int m_VelocityUpdateMode = 0;
};
