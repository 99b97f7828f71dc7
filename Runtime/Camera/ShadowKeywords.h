#pragma once
// What tells shaders how to read shadows: the shadow keywords of a render, the cascade
// constants, and whether a light type may have shadows and soft shadows are on.
#include "Runtime/Core/Math/Matrix4x4.h"

struct GlobalShaderState;
struct LightShadowRecord;

// Built-in values the shadow code writes, by their index in the device's tables.
enum ShadowBuiltinParam
{
    kShadowVecWorldSpaceLightPos0 = 33,
    kShadowVecLightPositionRange = 40,
    kShadowVecLightmapFade = 42,
    kShadowVecShadowOffsets0 = 43, // to 46
    kShadowVecLightShadowData = 47,
    kShadowVecLightShadowBias = 48,
    kShadowVecLightSplitsNear = 49,
    kShadowVecLightSplitsFar = 50,
    kShadowVecSplitSpheres0 = 51,
    kShadowVecSplitSqRadii = 55,
    kShadowVecCascadeScales = 56,
    kShadowVecFadeCenterAndType = 57,
    kShadowMatWorldToShadow0 = 5,
};

// Clears the eight shadow keywords and sets "SHADOWS_OFF".
void ClearShadowKeywords(GlobalShaderState& context);
// screenSpace: the receiver reads a screen-space shadow texture.
void SetShadowKeywords(GlobalShaderState& context, int lightType, int shadowType, bool screenSpace,
                       bool softAllowed);
// matrices[1..3] go to the device; matrices[0] goes with the receiver set-up.
void SetShadowCascadeShaderParams(const Matrix4x4f matrices[4], const LightShadowRecord& record,
                                  GlobalShaderState& context);

bool AreSoftShadowsEnabled();
bool AreShadowsSupported(int lightType);

// Names registered once: "_ShadowMapTexture", "_ShadowProjectionParams".
int GetShadowMapTexturePropertyName();
int GetShadowProjectionParamsPropertyName();
