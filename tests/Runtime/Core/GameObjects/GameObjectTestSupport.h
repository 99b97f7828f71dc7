#pragma once
// Small components under rows of the class table whose code lives elsewhere, and a
// component that records the messages it receives.
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"

namespace gameobjecttest
{
template <int ID> class TableComponent : public Orvex::Component
{
public:
    static constexpr int kClassID = ID;
    explicit TableComponent(MemoryLabel label) : Orvex::Component(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AfterLoad(AfterLoadMode mode) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
};

// What components did, in order: "AfterLoad <class> <gameobject> <mode>", "Deactivate ...",
// "<message> <class> <gameobject>".
std::vector<std::string>& Events();

// Class 280 (no row): handles OnDidAddComponent, OnDidRemoveComponent, OnLayersChanged and
// OnTransformChanged.
constexpr int kRecorderClassID = 280;
class RecorderComponent : public Orvex::Component
{
public:
    static constexpr int kClassID = kRecorderClassID;
    explicit RecorderComponent(MemoryLabel label) : Orvex::Component(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AfterLoad(AfterLoadMode mode) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    // Runs once from the next deactivate hook.
    void (*deactivateAction)(RecorderComponent&) = nullptr;
    // Runs once after the next message is recorded.
    std::function<void()> messageAction;
};

// Registers the real classes, the table components and the recorder, then builds the
// message table with the recorder's handlers and creates the active lists.
void SetUpGameObjectClasses();
Orvex::GameObject& NewGameObject(const char* name, bool withTransform = true);
} // namespace gameobjecttest

namespace gameobjecttest
{
// Destroys the components, then the game object (object destruction of whole game
// objects is not this layer's).
void DestroyGameObjectAndComponents(Orvex::GameObject& gameObject);
// Class names of the components in list order, joined by " ".
std::string ComponentClassNames(const Orvex::GameObject& gameObject);
} // namespace gameobjecttest
