#include "Tools/Physics2DAssetWriter/Physics2DOlderLayouts.h"
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// A component's part and a behaviour's enabled flag, as every version stored them.
template <class TransferFunction> void TransferBehaviourPart(TransferFunction& transfer)
{
    PPtr<Orvex::GameObject> gameObject;
    transfer.Transfer(gameObject, "m_GameObject", 0x10041);
    uint8_t enabled = 1;
    transfer.Transfer(enabled, "m_Enabled", 0x101);
    transfer.Align();
}

template <class TransferFunction> void TransferColliderPart(TransferFunction& transfer, bool isTrigger)
{
    TransferBehaviourPart(transfer);
    PPtr<Object> material;
    transfer.TransferWithTypeString(material, "m_Material", "PPtr<PhysicsMaterial2D>");
    bool trigger = isTrigger;
    bool usedByEffector = false;
    transfer.Transfer(trigger, "m_IsTrigger");
    transfer.Transfer(usedByEffector, "m_UsedByEffector");
    transfer.Align();
}

struct BoxLayout
{
    OlderBoxCollider2D values;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TransferColliderPart(transfer, values.isTrigger);
        transfer.Transfer(values.center, "m_Center");
        transfer.Transfer(values.size, "m_Size", 0x200000);
    }
};

struct CircleLayout
{
    OlderCircleCollider2D values;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TransferColliderPart(transfer, false);
        transfer.Transfer(values.center, "m_Center");
        transfer.Transfer(values.radius, "m_Radius");
    }
};

struct BodyLayout
{
    OlderRigidbody2D values;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        PPtr<Orvex::GameObject> gameObject;
        transfer.Transfer(gameObject, "m_GameObject", 0x10041);
        transfer.Transfer(values.mass, "m_Mass");
        transfer.Transfer(values.linearDrag, "m_LinearDrag");
        transfer.Transfer(values.angularDrag, "m_AngularDrag");
        transfer.Transfer(values.gravityScale, "m_GravityScale");
        transfer.Transfer(values.fixedAngle, "m_FixedAngle");
        transfer.Transfer(values.isKinematic, "m_IsKinematic");
        uint8_t interpolate = 0, sleeping = 1, detection = 0;
        transfer.Transfer(interpolate, "m_Interpolate");
        transfer.Transfer(sleeping, "m_SleepingMode");
        transfer.Transfer(detection, "m_CollisionDetection");
        transfer.Align();
    }
};

struct PathsRecord
{
    std::vector<dynamic_array<Vector2f>> paths;
    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(paths, "m_Paths"); }
};

struct PolygonLayout
{
    PathsRecord record;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferColliderPart(transfer, false);
        transfer.Transfer(record, "m_Poly");
    }
};

struct SettingsLayout
{
    OlderPhysics2DSettings values;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(values.gravity, "m_Gravity", 0x200000);
        PPtr<Object> material;
        transfer.TransferWithTypeString(material, "m_DefaultMaterial", "PPtr<PhysicsMaterial2D>");
        transfer.Transfer(values.velocityIterations, "m_VelocityIterations");
        transfer.Transfer(values.positionIterations, "m_PositionIterations");
        transfer.Transfer(values.deleteStopsCallbacks, "m_DeleteStopsCallbacks");
        transfer.Align();
    }
};

template <class Layout>
void AddLayout(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, int classID, Layout& layout)
{
    const RegisteredClassRow* row = FindRegisteredClassRow(classID);
    TypeTree tree(kMemTypeTree);
    {
        TypeTreeBuildTransfer build(tree, 0);
        build.BeginTransfer("Base", row != nullptr ? row->className : "", &layout, 0);
        layout.Transfer(build);
        build.EndTransfer();
    }
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        StreamWriteTransfer write(bytes, 0);
        layout.Transfer(write);
    }
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    if (bigEndian)
        SwapStoredDataByteOrder(tree, data.data(), data.size());
    writer.AddType(classID, &tree);
    writer.AddObjectData(pathID, classID, int16_t(classID), data.data(), data.size());
}
} // namespace

void AddOlderBoxCollider2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderBoxCollider2D& box)
{
    BoxLayout layout{box};
    AddLayout(writer, bigEndian, pathID, ClassID(BoxCollider2D), layout);
}

void AddOlderCircleCollider2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderCircleCollider2D& circle)
{
    CircleLayout layout{circle};
    AddLayout(writer, bigEndian, pathID, ClassID(CircleCollider2D), layout);
}

void AddOlderRigidbody2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderRigidbody2D& body)
{
    BodyLayout layout{body};
    AddLayout(writer, bigEndian, pathID, ClassID(Rigidbody2D), layout);
}

void AddOlderPolygonCollider2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderPolygonCollider2D& polygon)
{
    PolygonLayout layout;
    for (const std::vector<Vector2f>& path : polygon.paths)
    {
        dynamic_array<Vector2f> copy;
        for (const Vector2f& p : path)
            copy.push_back(p);
        layout.record.paths.push_back(copy);
    }
    AddLayout(writer, bigEndian, pathID, ClassID(PolygonCollider2D), layout);
}

void AddOlderPhysics2DSettings(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderPhysics2DSettings& settings)
{
    SettingsLayout layout{settings};
    AddLayout(writer, bigEndian, pathID, ClassID(Physics2DSettings), layout);
}
