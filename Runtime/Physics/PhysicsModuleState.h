#pragma once
// The 3D physics module's one state for the run: the kit objects the manager made at
// start-up. Every operation checks the physics object first; null means no kit.
namespace Physics3D
{
class Foundation;
class Physics;
class Cooking;
class Scene;
class Material;
class ControllerManager;
} // namespace Physics3D

class KitRaycast;

struct PhysicsModuleState
{
    Physics3D::Foundation* foundation = nullptr;
    Physics3D::Physics* physics = nullptr;
    Physics3D::Cooking* cooking = nullptr;
    Physics3D::Scene* scene = nullptr;
    Physics3D::Scene* clothScene = nullptr;
    Physics3D::ControllerManager* controllerManager = nullptr;
    // A: the default material (friction 1, 1, restitution 0.01); B: frictionless, bouncy.
    Physics3D::Material* materialA = nullptr;
    Physics3D::Material* materialB = nullptr;
    KitRaycast* raycast = nullptr;
    // Vehicles: none are made in this build; the lists stay empty.
    int vehicleCount = 0;
};

PhysicsModuleState& GetPhysicsModuleState();
Physics3D::Physics* GetPhysicsSDK();
Physics3D::Scene* GetDynamicsScene();
Physics3D::Cooking* GetCooking();
Physics3D::Scene* GetClothScene();
// The kit's first material, the default of colliders without a material.
Physics3D::Material* GetDefaultKitMaterial();

// The scene of the current state: (re)made with the adaptive-force flag.
void CreatePhysicsScene(bool adaptiveForce);
void DestroyPhysicsScene();
