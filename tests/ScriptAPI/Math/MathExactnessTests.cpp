// One table of the maths API's exact answers: each row runs the API as game code would and
// compares its numbers (within the row's tolerance) or its text.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"

namespace MathExactnessTestsFile
{
using namespace OrvexEngine;

namespace
{
struct Outcome
{
    std::vector<float> numbers;
    std::string text;
};

struct ExactnessRow
{
    const char* name;
    std::function<Outcome()> run;
    Outcome expected;
    float tolerance;
};

Outcome Numbers(const Vector3& v)
{
    return {{v.x, v.y, v.z}, ""};
}

Outcome Numbers(const Matrix4x4& m)
{
    Outcome outcome;
    for (int32_t i = 0; i < 16; ++i)
        outcome.numbers.push_back(m[i]);
    return outcome;
}

// Seeds the engine's generator as start-up does, from a time of s seconds, and puts the
// old state back afterwards.
class SeededRandom
{
public:
    explicit SeededRandom(uint32_t seconds)
    {
        uint32_t* state = GetScriptingRandomState();
        for (int i = 0; i < 4; ++i)
            m_Saved[i] = state[i];
        state[0] = seconds;
        for (int i = 1; i < 4; ++i)
            state[i] = state[i - 1] * 1812433253u + 1u;
    }
    ~SeededRandom()
    {
        uint32_t* state = GetScriptingRandomState();
        for (int i = 0; i < 4; ++i)
            state[i] = m_Saved[i];
    }

private:
    uint32_t m_Saved[4];
};

// The API rotation that looks along an axis, read against the engine's own look rotation:
// the forward it produces, and whether it is the rotation the Euler angles name.
Outcome LookAlong(const Vector3& axis, const Vector3& up, const Vector3& eulerOfExpected)
{
    Quaternionf engine;
    if (!QuaternionLookRotation(Vector3f(axis.x, axis.y, axis.z), Vector3f(up.x, up.y, up.z), engine))
        return {{}, "no rotation"};
    const Quaternion rotation(engine.x, engine.y, engine.z, engine.w);
    const Vector3 forward = rotation * Vector3::get_forward();
    const Quaternion expected = Quaternion::Euler(eulerOfExpected);
    // q and -q are the same rotation; == tells them apart, so both are asked.
    const bool same = rotation == expected || rotation == Quaternion(-expected.x, -expected.y, -expected.z, -expected.w);
    return {{forward.x, forward.y, forward.z, same ? 1.0f : 0.0f}, ""};
}

const Bounds kBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));

Outcome CastAtBox(const Vector3& origin, const Vector3& direction)
{
    float distance = 123.0f;
    const bool hit = kBox.IntersectRay(Ray{origin, direction}, distance);
    return {{hit ? 1.0f : 0.0f, distance}, ""};
}

const Plane kFloorAtThree(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 3.0f, 0.0f));

Outcome CastAtPlane(const Vector3& origin, const Vector3& direction)
{
    float enter = 123.0f;
    const bool hit = kFloorAtThree.Raycast(Ray{origin, direction}, enter);
    return {{hit ? 1.0f : 0.0f, enter}, ""};
}

const std::vector<ExactnessRow>& Rows()
{
    static const std::vector<ExactnessRow> rows = {
        {"Euler(30,40,50) reads back", [] { return Numbers(Quaternion::Euler(30.0f, 40.0f, 50.0f).get_eulerAngles()); },
         {{30.0f, 40.0f, 50.0f}, ""}, 1e-3f},
        {"Euler(-10,0,0) reads back as 350", [] { return Numbers(Quaternion::Euler(-10.0f, 0.0f, 0.0f).get_eulerAngles()); },
         {{350.0f, 0.0f, 0.0f}, ""}, 1e-3f},
        {"Euler(90,30,0) keeps y with z forced to 0",
         [] { return Numbers(Quaternion::Euler(90.0f, 30.0f, 0.0f).get_eulerAngles()); }, {{90.0f, 30.0f, 0.0f}, ""}, 1e-3f},
        {"Euler(90,30,20) folds z into y", [] { return Numbers(Quaternion::Euler(90.0f, 30.0f, 20.0f).get_eulerAngles()); },
         {{90.0f, 10.0f, 0.0f}, ""}, 1e-3f},
        {"zero quaternion reads as no rotation", [] { return Numbers(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).get_eulerAngles()); },
         {{0.0f, 0.0f, 0.0f}, ""}, 0.0f},
        {"Euler(0,90,0) turns forward to right",
         [] { return Numbers(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f)); }, {{1.0f, 0.0f, 0.0f}, ""}, 1e-6f},
        {"Euler(90,0,0) turns up to forward",
         [] { return Numbers(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3(0.0f, 1.0f, 0.0f)); }, {{0.0f, 0.0f, 1.0f}, ""}, 1e-6f},
        {"Vector3 text", [] { return Outcome{{}, std::string(Vector3(1.0f, 2.0f, 3.0f).ToString().View())}; },
         {{}, "(1.0, 2.0, 3.0)"}, 0.0f},
        {"RoundToInt(2.5)", [] { return Outcome{{float(Mathf::RoundToInt(2.5f))}, ""}; }, {{3.0f}, ""}, 0.0f},
        {"RoundToInt(-2.5)", [] { return Outcome{{float(Mathf::RoundToInt(-2.5f))}, ""}; }, {{-3.0f}, ""}, 0.0f},
        {"RoundToInt(0.49999997)", [] { return Outcome{{float(Mathf::RoundToInt(0.49999997f))}, ""}; }, {{0.0f}, ""}, 0.0f},
        {"FloorToInt(-0.5)", [] { return Outcome{{float(Mathf::FloorToInt(-0.5f))}, ""}; }, {{-1.0f}, ""}, 0.0f},
        {"Random sequence from seed 12345",
         [] {
             SeededRandom seeded(12345u);
             const float first = Random::get_value();
             const float second = Random::get_value();
             const int32_t percent = Random::Range(0, 100);
             const int32_t downwards = Random::Range(3, 0);
             const float between = Random::Range(10.0f, 20.0f);
             return Outcome{{first, second, float(percent), float(downwards), between}, ""};
         },
         {{0.5868507027626038f, 0.8995605707168579f, 99.0f, 2.0f, 17.42266082763672f}, ""}, 0.0f},
        {"look along +x", [] { return LookAlong(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 90, 0)); }, {{1, 0, 0, 1}, ""}, 1e-6f},
        {"look along -x", [] { return LookAlong(Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, 270, 0)); }, {{-1, 0, 0, 1}, ""}, 1e-6f},
        {"look along +y", [] { return LookAlong(Vector3(0, 1, 0), Vector3(0, 0, -1), Vector3(-90, 0, 0)); }, {{0, 1, 0, 1}, ""}, 1e-6f},
        {"look along -y", [] { return LookAlong(Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(90, 0, 0)); }, {{0, -1, 0, 1}, ""}, 1e-6f},
        {"look along +z", [] { return LookAlong(Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(0, 0, 0)); }, {{0, 0, 1, 1}, ""}, 1e-6f},
        {"look along -z", [] { return LookAlong(Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(0, 180, 0)); }, {{0, 0, -1, 1}, ""}, 1e-6f},
        {"inverse of Scale(2,4,8)", [] { return Numbers(Matrix4x4::Inverse(Matrix4x4::Scale(Vector3(2.0f, 4.0f, 8.0f)))); },
         Numbers(Matrix4x4::Scale(Vector3(0.5f, 0.25f, 0.125f))), 0.0f},
        {"inverse of zero", [] { return Numbers(Matrix4x4::Inverse(Matrix4x4::get_zero())); }, Numbers(Matrix4x4::get_zero()), 0.0f},
        {"IntersectRay from outside", [] { return CastAtBox(Vector3(-5, 0, 0), Vector3(1, 0, 0)); }, {{1.0f, 4.0f}, ""}, 0.0f},
        {"IntersectRay from inside", [] { return CastAtBox(Vector3(0, 0, 0), Vector3(1, 0, 0)); }, {{1.0f, -1.0f}, ""}, 0.0f},
        {"IntersectRay miss leaves distance", [] { return CastAtBox(Vector3(-5, 3, 0), Vector3(1, 0, 0)); }, {{0.0f, 123.0f}, ""}, 0.0f},
        {"IntersectRay away from box", [] { return CastAtBox(Vector3(-5, 0, 0), Vector3(-1, 0, 0)); }, {{0.0f, 123.0f}, ""}, 0.0f},
        {"Plane normal and distance",
         [] { return Outcome{{kFloorAtThree.get_normal().x, kFloorAtThree.get_normal().y, kFloorAtThree.get_normal().z, kFloorAtThree.get_distance()}, ""}; },
         {{0.0f, 1.0f, 0.0f, -3.0f}, ""}, 0.0f},
        {"Plane.Raycast down onto it", [] { return CastAtPlane(Vector3(0, 10, 0), Vector3(0, -1, 0)); }, {{1.0f, 7.0f}, ""}, 0.0f},
        {"Plane.Raycast parallel", [] { return CastAtPlane(Vector3(0, 10, 0), Vector3(1, 0, 0)); }, {{0.0f, 0.0f}, ""}, 0.0f},
        {"Plane.Raycast behind the origin", [] { return CastAtPlane(Vector3(0, 10, 0), Vector3(0, 1, 0)); }, {{0.0f, -7.0f}, ""}, 0.0f},
    };
    return rows;
}

TEST(MathExactness, EveryRowGivesItsAnswer)
{
    for (const ExactnessRow& row : Rows())
    {
        SCOPED_TRACE(row.name);
        const Outcome actual = row.run();
        EXPECT_EQ(row.expected.text, actual.text);
        ASSERT_EQ(row.expected.numbers.size(), actual.numbers.size());
        for (size_t i = 0; i < actual.numbers.size(); ++i)
        {
            if (row.tolerance == 0.0f)
                EXPECT_EQ(row.expected.numbers[i], actual.numbers[i]) << "number " << i;
            else
                EXPECT_NEAR(row.expected.numbers[i], actual.numbers[i], row.tolerance) << "number " << i;
        }
    }
}
} // namespace
} // namespace MathExactnessTestsFile
