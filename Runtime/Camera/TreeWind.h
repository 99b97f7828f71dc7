#pragma once
// The sway state of one tree's wind: strength and direction with smooth transitions, random
// gusts, ten oscillator clocks whose speeds follow the strength through ten-point response
// curves, and the sixteen shader vectors the tree shaders read. Advanced once a frame by the
// tree wind manager.
#include <cstdint>
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"

enum
{
    kTreeWindCurveSamples = 10,
    kTreeWindOscillatorCount = 10,
    kTreeWindOptionCount = 16,
};

// Outputs in the order of their shader property names.
enum TreeWindOutput
{
    kWindVector,
    kWindGlobal,
    kWindBranch,
    kWindBranchTwitch,
    kWindBranchWhip,
    kWindBranchAnchor,
    kWindBranchAdherences,
    kWindTurbulences,
    kWindLeaf1Ripple,
    kWindLeaf1Tumble,
    kWindLeaf1Twitch,
    kWindLeaf2Ripple,
    kWindLeaf2Tumble,
    kWindLeaf2Twitch,
    kWindFrondRipple,
    kWindAnimation,
    kTreeWindOutputCount
};

// The property names of the outputs, then "_WindEnabled".
extern const char* const kTreeWindPropertyNames[kTreeWindOutputCount + 1];

struct TreeWindCurve
{
    float samples[kTreeWindCurveSamples] = {};
};

struct TreeWindLeaf
{
    TreeWindCurve rippleDistance;
    TreeWindCurve tumble[3]; // flip, twist, throw
    TreeWindCurve twitchThrow;
    float rippleScalar = 0.0f;
    float twitchSharpness = 0.0f;
};

// A tree's wind data: response curves and scalars.
struct TreeWindParameters
{
    float strengthResponse = 5.0f;
    float directionResponse = 2.5f;
    float anchorLift = 0.0f;
    float anchorFactor = 1.0f;
    TreeWindCurve oscillators[kTreeWindOscillatorCount];
    TreeWindCurve globalHeight;
    float globalHeightExponent = 0.0f;
    float globalParameter = 0.0f;
    TreeWindCurve branchDistance;
    TreeWindCurve branchWhip[3];
    TreeWindCurve branchAdherences[3];
    float branchTwitch[4] = {};
    float turbulence[2] = {};
    TreeWindLeaf leaves[2];
    TreeWindCurve frondRippleDistance;
    float frond[2] = {};
    float gustFrequency = 0.0f; // chance of a new gust per update, in percent
    float gustStrengthA = 0.0f;
    float gustStrengthB = 0.0f;
    float gustDurationA = 0.0f;
    float gustDurationB = 0.0f;
    float gustRiseScalar = 1.0f;
    float gustFallScalar = 1.0f;
    Vector3f anchorOffset = Vector3f(0.0f, 0.0f, 0.0f);
    float anchorDistanceScale = 1.0f;
    uint8_t options[kTreeWindOptionCount] = {};
};

class TreeWind
{
public:
    TreeWind();
    explicit TreeWind(const TreeWindParameters& parameters);

    // Starts a smooth change towards d (unit length) and s (0..1) from the last update's time.
    void SetDirectionAndStrength(const Vector3f& d, float s);
    // Moves the state to time; a disabled wind writes its rest outputs.
    void Advance(bool enabled, double time);
    void SetTime(double time) { m_LastTime = time; }

    TreeWindParameters parameters;
    bool gustingEnabled = true;

    float GetStrength() const { return m_Strength; }
    float GetGust() const { return m_Gust; }
    const Vector3f& GetDirection() const { return m_Direction; }
    const Vector3f& GetDirectionTarget() const { return m_DirectionTarget; }
    double GetLastTime() const { return m_LastTime; }
    double GetOscillatorTime(int k) const { return m_OscillatorTime[k]; }
    const Vector4f& GetOutput(int index) const { return m_Outputs[index]; }

private:
    void UpdateGust(double time, double dt);
    void ResetOutputs();

    float m_Strength = 0.0f;
    Vector3f m_Direction = Vector3f(1.0f, 0.0f, 0.0f);
    double m_LastTime = -1.0;
    float m_Gust = 0.0f;
    double m_GustTarget = 0.0;
    double m_GustRiseEnd = 0.0;
    double m_GustEnd = 0.0;
    double m_GustStart = 0.0;
    double m_GustStartValue = 0.0;
    double m_GustFallStart = 0.0;
    float m_StrengthTarget = 0.0f;
    double m_StrengthChangeStart = 0.0;
    double m_StrengthChangeEnd = 0.0;
    float m_StrengthStart = 0.0f;
    Vector3f m_DirectionTarget = Vector3f(1.0f, 0.0f, 0.0f);
    Vector3f m_DirectionMid = Vector3f(1.0f, 0.0f, 0.0f);
    double m_DirectionChangeStart = 0.0;
    double m_DirectionChangeEnd = 0.0;
    Vector3f m_DirectionStart = Vector3f(1.0f, 0.0f, 0.0f);
    double m_OscillatorTime[kTreeWindOscillatorCount] = {};
    Vector4f m_Outputs[kTreeWindOutputCount];
};

// The blend of a curve's two samples around 9 x strength; 1.0 and above read sample 9.
float EvaluateTreeWindCurve(const TreeWindCurve& curve, float strength);
// Restarts the gusts' shared random sequence from its seed.
void ResetTreeWindRandom();
