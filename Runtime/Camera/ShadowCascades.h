#pragma once
// A directional light's shadow map split into up to four cascades: split distances, the fit of
// each cascade's orthographic light view, and which cascades each caster can shadow.
#include <cstdint>
#include "Runtime/Camera/ShadowCasterCullingPlanes.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/Math/MinMaxAABB.h"

struct ShadowCasterRecord;

enum
{
    kMaxShadowCascades = 4
};

struct ShadowCascadeInfo
{
    int32_t cascadeCount = 1;
    float splitDistances[kMaxShadowCascades + 1] = {};
    float splitFractions[kMaxShadowCascades + 1] = {};
    Vector4f splitSpheres[kMaxShadowCascades];
    int32_t resolutionShift = 0;
};

// A light's shadow data as the render loops hand it on: the camera's record, then its cascades.
struct LightShadowRecord
{
    ShadowCullingData culling;
    ShadowCascadeInfo cascades;
};

// One cascade's fit, local to one shadow-map render.
struct ShadowCascadeFit
{
    bool rendered = false;
    Matrix4x4f lightMatrix = Matrix4x4f::identity;
    Matrix4x4f viewMatrix = Matrix4x4f::identity;
    Matrix4x4f projectionMatrix = Matrix4x4f::identity;
    Matrix4x4f shadowMatrix = Matrix4x4f::identity;
    Vector3f sphereCenter;
    float sphereRadius = -1.0e9f;
    float texelSizeX = 0.0f;
    float texelSizeY = 0.0f;
    float nearSplit = 0.0f;
    float farSplit = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    ShadowCasterCullingPlanes casterPlanes;
};

struct ShadowLightAxes
{
    Vector3f right = Vector3f(1.0f, 0.0f, 0.0f);
    Vector3f up = Vector3f(0.0f, 1.0f, 0.0f);
    Vector3f forward = Vector3f(0.0f, 0.0f, 1.0f);
};

// 1, 2 and 4 are the counts the atlas and the splits know; any other drops to the nearest of
// them below it (nothing below 1).
int ValidShadowCascadeCount(int count);

// distances[0] = nearDistance, distances[count] = farDistance, with the quality level's split
// fractions between; count is made valid first.
void CalculateShadowCascadeSplits(float nearDistance, float farDistance, int count, float distances[5],
                                  float fractions[5]);

// Fits cascade i; fit.rendered says whether it has anything to draw.
void FitShadowCascade(const LightShadowRecord& record, int cascade, ShadowCascadeFit& fit,
                      const ShadowLightAxes& axes, const MinMaxAABB& casterBounds, const MinMaxAABB& shadowBounds,
                      float cellWidth, float cellHeight);

// Writes each caster's cascade bits; with one cascade and the close fit every mask stays 1.
void CalculateCasterCascadeMasks(ShadowCasterRecord* casters, int casterCount, const ShadowCascadeFit* fits,
                                 int cascadeCount, const ShadowLightAxes& axes, const LightShadowRecord& record);
