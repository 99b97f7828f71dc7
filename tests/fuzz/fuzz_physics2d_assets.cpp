// Stored 2D physics objects through the read passes, then, on request, into a running world.
// The first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant over the
// class's own tree, layout-tolerant swapped), the class (bits 2-4: rigid body, box, circle,
// polygon, settings, material; larger values wrap) and whether the world pass runs (bit 5);
// the rest is the object's stored data.
// Invariants: reads never leave the data; after the consistency check every value lies in its
// clamp range; the convex pieces of a polygon have 3 to 8 finite corners; with finite gravity
// below a million a body stepped for a second of fixed steps stays at a finite pose.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DLibraryRegistration.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

const int kClasses[] = {ClassID(Rigidbody2D),       ClassID(BoxCollider2D),    ClassID(CircleCollider2D),
                        ClassID(PolygonCollider2D), ClassID(Physics2DSettings), ClassID(PhysicsMaterial2D)};
constexpr int kStoredClassCount = 6;

Object* Produce(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    object->Reset();
    return object;
}

struct Setup
{
    TypeTree trees[kStoredClassCount];
    Setup()
    {
        RegisterPhysics2DLibrary();
        Object::InitializeAllClasses();
        CreateMessageHandlers();
        Object::CallInitializeClassCallbacks();
        Object::CallPostInitializeClassCallbacks();
        BuildMessageHandlerTable();
        for (int i = 0; i < kStoredClassCount; ++i)
        {
            Object* object = Produce(kClasses[i]);
            TypeTreeBuildTransfer builder(trees[i], 0);
            object->VirtualRedirectTransfer(builder);
            DestroySingleObject(object);
        }
    }
};

bool Finite(float value)
{
    return std::isfinite(value);
}

bool InRange(float value, float low, float high)
{
    return Finite(value) && value >= low && value <= high;
}

void CheckClamps(Object& object)
{
    if (Rigidbody2D* body = dynamic_cast<Rigidbody2D*>(&object))
    {
        Check(InRange(body->GetMass(), 1e-4f, 1e6f), "mass in range");
        Check(InRange(body->GetDrag(), 0.0f, 1e6f) && InRange(body->GetAngularDrag(), 0.0f, 1e6f), "drags in range");
        Check(InRange(body->GetGravityScale(), -1e6f, 1e6f), "gravity scale in range");
        Check(body->GetInterpolation() < 3 && body->GetSleepMode() < 3 && body->GetCollisionDetection() < 2,
              "modes in range");
    }
    else if (BoxCollider2D* box = dynamic_cast<BoxCollider2D*>(&object))
        Check(InRange(box->GetSize().x, 1e-4f, 1e6f) && InRange(box->GetSize().y, 1e-4f, 1e6f), "box sides in range");
    else if (CircleCollider2D* circle = dynamic_cast<CircleCollider2D*>(&object))
        Check(Finite(circle->GetRadius()) && circle->GetRadius() > 0.0f, "radius finite and positive");
    else if (Physics2DSettings* settings = dynamic_cast<Physics2DSettings*>(&object))
    {
        const Physics2DSettingsValues& v = settings->GetValues();
        Check(v.velocityIterations >= 1 && v.positionIterations >= 1 && v.velocityIterations <= 64 &&
                  v.positionIterations <= 64,
              "iterations from 1 to 64");
        for (float value : {v.velocityThreshold, v.maxLinearCorrection, v.maxAngularCorrection, v.maxTranslationSpeed,
                            v.maxRotationSpeed, v.baumgarteScale, v.baumgarteTimeOfImpactScale, v.timeToSleep,
                            v.linearSleepTolerance, v.angularSleepTolerance})
            Check(InRange(value, 0.0f, 1e6f), "tuning value in range");
        Check(InRange(v.minPenetrationForPenalty, 0.0f, 1.0f), "penetration in range");
        Check(settings->GetLayerCollisionMatrix().size() >= 32, "a word per layer");
    }
    else if (PhysicsMaterial2D* material = dynamic_cast<PhysicsMaterial2D*>(&object))
        Check(InRange(material->GetFriction(), 0.0f, 1e6f) && InRange(material->GetBounciness(), 0.0f, 1e6f),
              "material values in range");
}

void CheckPieces(const PolygonCollider2D& polygon)
{
    std::vector<b2PolygonShape> shapes;
    DecomposePolygon(polygon, Matrix4x4f::identity, shapes);
    for (const b2PolygonShape& shape : shapes)
    {
        Check(shape.m_count >= 3 && shape.m_count <= b2_maxPolygonVertices, "3 to 8 corners");
        for (int i = 0; i < shape.m_count; ++i)
            Check(shape.m_vertices[i].IsValid(), "finite corners");
    }
}

Orvex::Component& AddOfClass(Orvex::GameObject& go, int classID)
{
    std::string error;
    Orvex::Component* component = AddComponentInternal(go, classID, nullptr, &error);
    Check(component != nullptr, "the component is added");
    return *component;
}

// The read object's values on live components: a body falling onto a floor.
void RunWorld(Object& read)
{
    Physics2DModule::Initialize();
    Physics2DSettings* settings = dynamic_cast<Physics2DSettings*>(&read);
    if (settings != nullptr)
    {
        SetManagerByIndex(kPhysics2DSettings, settings);
        settings->AfterLoad(AfterLoadMode::LoadedFromFile);
    }
    Orvex::GameObject& floor = CreateGameObjectWithComponents("floor", "Transform", nullptr);
    BoxCollider2D& ground = static_cast<BoxCollider2D&>(AddOfClass(floor, ClassID(BoxCollider2D)));
    ground.SetSize(Vector2f(20.0f, 1.0f));
    Orvex::GameObject& faller = CreateGameObjectWithComponents("faller", "Transform", nullptr);
    faller.GetTransformPtr()->SetPosition(Vector3f(0.0f, 3.0f, 0.0f));
    Rigidbody2D& body = static_cast<Rigidbody2D&>(AddOfClass(faller, ClassID(Rigidbody2D)));
    if (Rigidbody2D* stored = dynamic_cast<Rigidbody2D*>(&read))
    {
        body.SetMass(stored->GetMass());
        body.SetDrag(stored->GetDrag());
        body.SetAngularDrag(stored->GetAngularDrag());
        body.SetGravityScale(stored->GetGravityScale());
        body.SetConstraints(stored->GetConstraints());
        body.SetIsKinematic(stored->GetIsKinematic());
        body.SetInterpolation(stored->GetInterpolation());
        body.SetSleepMode(stored->GetSleepMode());
        body.SetCollisionDetection(stored->GetCollisionDetection());
    }
    Collider2D* collider = nullptr;
    if (BoxCollider2D* stored = dynamic_cast<BoxCollider2D*>(&read))
    {
        BoxCollider2D& box = static_cast<BoxCollider2D&>(AddOfClass(faller, ClassID(BoxCollider2D)));
        box.SetSize(stored->GetSize());
        collider = &box;
    }
    else if (CircleCollider2D* stored = dynamic_cast<CircleCollider2D*>(&read))
    {
        CircleCollider2D& circle = static_cast<CircleCollider2D&>(AddOfClass(faller, ClassID(CircleCollider2D)));
        circle.SetRadius(stored->GetRadius());
        collider = &circle;
    }
    else if (PolygonCollider2D* stored = dynamic_cast<PolygonCollider2D*>(&read))
    {
        PolygonCollider2D& polygon = static_cast<PolygonCollider2D&>(AddOfClass(faller, ClassID(PolygonCollider2D)));
        polygon.SetPolygon(stored->GetPolygon());
        collider = &polygon;
    }
    else
        collider = &static_cast<CircleCollider2D&>(AddOfClass(faller, ClassID(CircleCollider2D)));
    if (Collider2D* stored = dynamic_cast<Collider2D*>(&read))
    {
        collider->SetOffset(stored->GetOffset());
        collider->SetIsTrigger(stored->GetIsTrigger());
    }
    if (PhysicsMaterial2D* material = dynamic_cast<PhysicsMaterial2D*>(&read))
        collider->SetMaterial(material);

    for (int i = 0; i < 50; ++i)
        GetPhysics2DManagerPtr()->Simulate();
    const Vector2f gravity = GetPhysics2DSettingsValues().gravity;
    const Vector2f offset = collider->GetOffset();
    if (Finite(gravity.x) && Finite(gravity.y) && std::fabs(gravity.x) < 1e6f && std::fabs(gravity.y) < 1e6f &&
        Finite(offset.x) && Finite(offset.y))
    {
        const Vector3f position = faller.GetTransformPtr()->GetPosition();
        Check(Finite(position.x) && Finite(position.y), "a finite pose");
    }
    collider->SetMaterial(nullptr);
    DestroyObjectImmediate(&faller);
    DestroyObjectImmediate(&floor);
    if (settings != nullptr)
        SetManagerByIndex(kPhysics2DSettings, nullptr);
    Physics2DModule::Shutdown();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const int pass = data[0] & 3;
    const int classIndex = ((data[0] >> 2) & 7) % kStoredClassCount;
    const bool world = (data[0] & 32) != 0;
    const uint8_t* stored = data + 1;
    const size_t length = size - 1;
    Object* object = Produce(kClasses[classIndex]);
    if (pass < 2)
    {
        size_t position = 0;
        if (pass == 0)
        {
            StreamReadTransfer reader(stored, length, 0, kMemBaseObject);
            object->VirtualRedirectTransfer(reader);
            position = reader.GetPosition();
        }
        else
        {
            SwappedStreamReadTransfer reader(stored, length, kSwapEndianess, kMemBaseObject);
            object->VirtualRedirectTransfer(reader);
            position = reader.GetPosition();
        }
        Check(position <= length, "the read stays in the data");
    }
    else
    {
        TolerantReadTransfer reader(stored, length, setup->trees[classIndex].Root(),
                                    pass == 3 ? kSwapEndianess : 0u, kMemBaseObject);
        object->VirtualRedirectTransfer(reader);
    }
    object->CheckConsistency();
    CheckClamps(*object);
    if (PolygonCollider2D* polygon = dynamic_cast<PolygonCollider2D*>(object))
        CheckPieces(*polygon);
    if (world)
        RunWorld(*object);
    DestroySingleObject(object);
    return 0;
}
