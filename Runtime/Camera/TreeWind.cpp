#include "Runtime/Camera/TreeWind.h"
#include <algorithm>
#include <cmath>

const char* const kTreeWindPropertyNames[kTreeWindOutputCount + 1] = {
    "_ST_WindVector",      "_ST_WindGlobal",     "_ST_WindBranch",           "_ST_WindBranchTwitch",
    "_ST_WindBranchWhip",  "_ST_WindBranchAnchor", "_ST_WindBranchAdherences", "_ST_WindTurbulences",
    "_ST_WindLeaf1Ripple", "_ST_WindLeaf1Tumble", "_ST_WindLeaf1Twitch",      "_ST_WindLeaf2Ripple",
    "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch", "_ST_WindFrondRipple",      "_ST_WindAnimation",
    "_WindEnabled"};

namespace
{
enum
{
    kOptionAdherenceScale2 = 3,
    kOptionAdherenceScale3 = 9,
};

// One sequence shared by every wind, seeded as seed 0 would seed it.
struct XorShift128
{
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;
    float Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return float(w & 0x7FFFFFu) * (1.0f / 8388608.0f);
    }
};
XorShift128 gRandom;

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Lerp3(const Vector3f& a, const Vector3f& b, float t)
{
    return a + (b - a) * t;
}

bool Equal3(const Vector3f& a, const Vector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Where time lies in [start, end], clamped; 1 for an empty interval.
float Progress(double time, double start, double end)
{
    if (!(end > start))
        return 1.0f;
    return float(std::clamp((time - start) / (end - start), 0.0, 1.0));
}

double Sigmoid(double f)
{
    return 1.0 / (1.0 + std::exp(-(12.0 * f - 6.0)));
}
} // namespace

float EvaluateTreeWindCurve(const TreeWindCurve& curve, float strength)
{
    const float scaled = 9.0f * strength;
    const int i = int(std::floor(scaled));
    if (i >= 9)
        return curve.samples[9];
    if (i < 0)
        return curve.samples[0];
    const float f = scaled - float(i);
    return curve.samples[i] + (curve.samples[i + 1] - curve.samples[i]) * f;
}

void ResetTreeWindRandom()
{
    gRandom = XorShift128();
}

TreeWind::TreeWind()
{
    ResetOutputs();
}

TreeWind::TreeWind(const TreeWindParameters& p) : parameters(p)
{
    ResetOutputs();
}

void TreeWind::SetDirectionAndStrength(const Vector3f& d, float s)
{
    const double lastTime = m_LastTime;
    if (!Equal3(d, m_DirectionTarget))
    {
        const float k = (Dot(m_Direction, d) + 1.0f) * 0.5f;
        m_DirectionChangeStart = lastTime;
        m_DirectionChangeEnd = lastTime + parameters.directionResponse * ((1.0f - k) + 0.5f * k);
        m_DirectionStart = m_Direction;
        m_DirectionTarget = d;
        m_DirectionMid = NormalizeOrZero((m_Direction + d) * 0.5f);
    }
    if (s != m_StrengthTarget)
    {
        const float delta = std::fabs(s - m_Strength);
        m_StrengthChangeStart = lastTime;
        m_StrengthChangeEnd = lastTime + parameters.strengthResponse * (delta + 0.5f * (1.0f - delta));
        m_StrengthStart = m_Strength;
        m_StrengthTarget = s;
    }
}

void TreeWind::UpdateGust(double time, double dt)
{
    const TreeWindParameters& p = parameters;
    if (time > m_GustEnd || (m_GustRiseEnd < time && time < m_GustFallStart))
    {
        const double r = gRandom.Next();
        if (dt * (1.0 - r) < double(p.gustFrequency) * dt * 0.01)
        {
            m_GustStart = time;
            m_GustStartValue = m_Gust;
            const double r1 = gRandom.Next();
            m_GustTarget = r1 * p.gustStrengthA + (1.0 - r1) * p.gustStrengthB;
            m_GustTarget = std::min(m_GustTarget, 1.0 - double(m_Strength));
            const double delta = std::fabs(m_GustTarget - double(m_Strength));
            const double duration = p.strengthResponse * (delta + 0.5 * (1.0 - delta));
            const double scalar = m_GustTarget > double(m_Gust) ? p.gustRiseScalar : p.gustFallScalar;
            const double r2 = gRandom.Next();
            m_GustRiseEnd = time + scalar * (r2 * duration + (1.0 - r2) * 2.0 * duration);
            const double r3 = gRandom.Next();
            m_GustFallStart = m_GustRiseEnd + (r3 * p.gustDurationA + (1.0 - r3) * p.gustDurationB);
            const double r4 = gRandom.Next();
            m_GustEnd = m_GustFallStart + p.gustFallScalar * (r4 * 2.0 * duration + (1.0 - r4) * 3.0 * duration);
        }
    }
    double gust = m_Gust;
    if (time < m_GustRiseEnd)
    {
        const double f = m_GustRiseEnd > m_GustStart ? (time - m_GustStart) / (m_GustRiseEnd - m_GustStart) : 1.0;
        const double s = Sigmoid(f);
        gust = m_GustTarget * s + m_GustStartValue * (1.0 - s);
    }
    else if (time > m_GustFallStart && 0.0 < m_GustEnd && m_GustFallStart < m_GustEnd)
    {
        const double f = (time - m_GustFallStart) / (m_GustEnd - m_GustFallStart);
        const double h = 0.5 * f + 0.5 * Sigmoid(f);
        gust = m_GustTarget * (1.0 - h);
    }
    m_Gust = float(std::clamp(gust, 0.0, 1.0));
}

void TreeWind::Advance(bool enabled, double time)
{
    const double dt = m_LastTime == -1.0 ? 0.0 : time - m_LastTime;
    m_LastTime = time;
    if (!enabled)
    {
        ResetOutputs();
        return;
    }
    if (gustingEnabled)
        UpdateGust(time, dt);

    const float td = Progress(time, m_DirectionChangeStart, m_DirectionChangeEnd);
    const float bd = 0.5f * td + 0.5f * td * td * (3.0f - 2.0f * td);
    m_Direction = bd < 0.5f ? Lerp3(m_DirectionStart, m_DirectionMid, 2.0f * bd)
                            : Lerp3(m_DirectionMid, m_DirectionTarget, 2.0f * (bd - 0.5f));
    m_Direction = NormalizeOrZero(m_Direction);

    const float ts = Progress(time, m_StrengthChangeStart, m_StrengthChangeEnd);
    const float bs = ts * ts * (3.0f - 2.0f * ts);
    m_Strength = m_StrengthStart + (m_StrengthTarget - m_StrengthStart) * bs;
    const float S = std::clamp(m_Strength + m_Gust, 0.0f, 1.0f);

    const TreeWindParameters& p = parameters;
    auto curve = [S](const TreeWindCurve& c) { return EvaluateTreeWindCurve(c, S); };
    for (int k = 0; k < kTreeWindOscillatorCount; ++k)
        m_OscillatorTime[k] += double(curve(p.oscillators[k])) * dt;
    auto clock = [this](int k) { return float(m_OscillatorTime[k]); };

    Vector4f* o = m_Outputs;
    o[kWindVector] = Vector4f(m_Direction, S);
    o[kWindGlobal] = Vector4f(clock(0), curve(p.globalHeight),
                              p.globalHeightExponent != 0.0f ? 1.0f / p.globalHeightExponent : 1.0f, p.globalParameter);
    o[kWindBranch] = Vector4f(clock(1), curve(p.branchDistance), clock(2), curve(p.branchWhip[0]));
    o[kWindBranchTwitch] = Vector4f(p.branchTwitch[0], p.branchTwitch[1], p.branchTwitch[2], p.branchTwitch[3]);
    o[kWindBranchWhip].x = curve(p.branchWhip[1]);
    o[kWindBranchWhip].y = curve(p.branchWhip[2]);

    const Vector3f lifted = NormalizeOrZero(m_Direction + Vector3f(0.0f, p.anchorLift, 0.0f));
    const Vector3f anchor = p.anchorOffset + lifted * (p.anchorDistanceScale * p.anchorFactor);
    const float anchorLength = Magnitude(anchor);
    o[kWindBranchAnchor] = anchorLength > 0.0f ? Vector4f(anchor / anchorLength, anchorLength) : Vector4f();

    o[kWindBranchAdherences].x = curve(p.branchAdherences[0]);
    o[kWindBranchAdherences].y =
        curve(p.branchAdherences[1]) * (p.options[kOptionAdherenceScale2] != 0 ? p.anchorDistanceScale : 1.0f);
    o[kWindBranchAdherences].z =
        curve(p.branchAdherences[2]) * (p.options[kOptionAdherenceScale3] != 0 ? p.anchorDistanceScale : 1.0f);
    o[kWindTurbulences].x = p.turbulence[0];
    o[kWindTurbulences].y = p.turbulence[1];

    const int rippleClock[2] = {3, 6};
    const int tumbleClock[2] = {4, 7};
    const int twitchClock[2] = {5, 8};
    for (int l = 0; l < 2; ++l)
    {
        const TreeWindLeaf& leaf = p.leaves[l];
        Vector4f& ripple = o[l == 0 ? kWindLeaf1Ripple : kWindLeaf2Ripple];
        ripple.x = clock(rippleClock[l]);
        ripple.y = curve(leaf.rippleDistance);
        ripple.z = leaf.rippleScalar;
        o[l == 0 ? kWindLeaf1Tumble : kWindLeaf2Tumble] =
            Vector4f(clock(tumbleClock[l]), curve(leaf.tumble[0]), curve(leaf.tumble[1]), curve(leaf.tumble[2]));
        Vector4f& twitch = o[l == 0 ? kWindLeaf1Twitch : kWindLeaf2Twitch];
        const float speed = curve(p.oscillators[twitchClock[l]]);
        twitch.x = curve(leaf.twitchThrow);
        twitch.y = speed < 1.0f / 8388608.0f ? 0.0f : 10.0f * leaf.twitchSharpness / speed;
        twitch.z = clock(twitchClock[l]);
    }
    o[kWindFrondRipple] = Vector4f(clock(9), curve(p.frondRippleDistance), p.frond[0], p.frond[1]);
}

void TreeWind::ResetOutputs()
{
    const float anchorLength = m_Outputs[kWindBranchAnchor].w;
    const Vector4f animation = m_Outputs[kWindAnimation];
    for (Vector4f& v : m_Outputs)
        v = Vector4f();
    m_Outputs[kWindVector] = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
    m_Outputs[kWindGlobal] = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    m_Outputs[kWindLeaf1Ripple].z = 1.0f;
    m_Outputs[kWindLeaf2Ripple].z = 1.0f;
    m_Outputs[kWindFrondRipple].w = 1.0f;
    m_Outputs[kWindBranchAnchor].w = anchorLength;
    m_Outputs[kWindAnimation] = animation;
}
