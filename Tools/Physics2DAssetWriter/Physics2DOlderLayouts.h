#pragma once
// The stored layouts that earlier builds of the 2D physics classes wrote, for tests and
// fuzz seeds that check how the current classes read them: a box or circle collider of
// version 1 ("m_Center" instead of "m_Offset"), a rigid body of version 1 ("m_FixedAngle",
// no "m_Constraints"), a polygon collider under the field name "m_Poly" and settings with
// "m_DeleteStopsCallbacks".
#include <cstdint>
#include <vector>
#include "Runtime/Core/Math/Vector2.h"

class SerializedFileWriter;

struct OlderBoxCollider2D
{
    Vector2f center;
    Vector2f size = Vector2f(1.0f, 1.0f);
    bool isTrigger = false;
};

struct OlderCircleCollider2D
{
    Vector2f center;
    float radius = 0.5f;
};

struct OlderRigidbody2D
{
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    bool fixedAngle = false;
    bool isKinematic = false;
};

struct OlderPolygonCollider2D
{
    std::vector<std::vector<Vector2f>> paths;
};

struct OlderPhysics2DSettings
{
    Vector2f gravity = Vector2f(0.0f, -9.81f);
    int32_t velocityIterations = 8;
    int32_t positionIterations = 3;
    float friction = 0.4f;
    bool deleteStopsCallbacks = false;
};

// Each adds one object (and its type) in the older layout; bigEndian must be the writer's
// byte order.
void AddOlderBoxCollider2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderBoxCollider2D& box);
void AddOlderCircleCollider2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderCircleCollider2D& circle);
void AddOlderRigidbody2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderRigidbody2D& body);
void AddOlderPolygonCollider2D(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderPolygonCollider2D& polygon);
void AddOlderPhysics2DSettings(SerializedFileWriter& writer, bool bigEndian, int64_t pathID, const OlderPhysics2DSettings& settings);
