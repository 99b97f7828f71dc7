#pragma once
// The device's built-in shader value names: position in each list is the built-in index.
// Aliases are other texts for an index of the list.
#include <cstddef>

namespace builtinshadernames
{
struct BuiltinAlias
{
    const char* name;
    int index;
};

const char* const kVectorNames[] = {
    "orvex_LightColor0", // 0
    "orvex_LightColor1", // 1
    "orvex_LightColor2", // 2
    "orvex_LightColor3", // 3
    "orvex_LightColor4", // 4
    "orvex_LightColor5", // 5
    "orvex_LightColor6", // 6
    "orvex_LightColor7", // 7
    "orvex_LightPosition0", // 8
    "orvex_LightPosition1", // 9
    "orvex_LightPosition2", // 10
    "orvex_LightPosition3", // 11
    "orvex_LightPosition4", // 12
    "orvex_LightPosition5", // 13
    "orvex_LightPosition6", // 14
    "orvex_LightPosition7", // 15
    "orvex_SpotDirection0", // 16
    "orvex_SpotDirection1", // 17
    "orvex_SpotDirection2", // 18
    "orvex_SpotDirection3", // 19
    "orvex_SpotDirection4", // 20
    "orvex_SpotDirection5", // 21
    "orvex_SpotDirection6", // 22
    "orvex_SpotDirection7", // 23
    "orvex_LightAtten0", // 24
    "orvex_LightAtten1", // 25
    "orvex_LightAtten2", // 26
    "orvex_LightAtten3", // 27
    "orvex_LightAtten4", // 28
    "orvex_LightAtten5", // 29
    "orvex_LightAtten6", // 30
    "orvex_LightAtten7", // 31
    "glstate_lightmodel_ambient", // 32
    "_WorldSpaceLightPos0", // 33
    "_LightColor0", // 34
    "_WorldSpaceCameraPos", // 35
    "_ProjectionParams", // 36
    "_ScreenParams", // 37
    "_ZBufferParams", // 38
    "orvex_OrthoParams", // 39
    "_LightPositionRange", // 40
    "orvex_Ambient", // 41
    "orvex_LightmapFade", // 42
    "_ShadowOffsets0", // 43
    "_ShadowOffsets1", // 44
    "_ShadowOffsets2", // 45
    "_ShadowOffsets3", // 46
    "_LightShadowData", // 47
    "orvex_LightShadowBias", // 48
    "_LightSplitsNear", // 49
    "_LightSplitsFar", // 50
    "orvex_ShadowSplitSpheres0", // 51
    "orvex_ShadowSplitSpheres1", // 52
    "orvex_ShadowSplitSpheres2", // 53
    "orvex_ShadowSplitSpheres3", // 54
    "orvex_ShadowSplitSqRadii", // 55
    "orvex_ShadowCascadeScales", // 56
    "orvex_ShadowFadeCenterAndType", // 57
    "orvex_LODFade", // 58
    "orvex_LightmapST", // 59
    "orvex_DynamicLightmapST", // 60
    "orvex_SHAr", // 61
    "orvex_SHAg", // 62
    "orvex_SHAb", // 63
    "orvex_SHBr", // 64
    "orvex_SHBg", // 65
    "orvex_SHBb", // 66
    "orvex_SHC", // 67
    "_Time", // 68
    "_SinTime", // 69
    "_CosTime", // 70
    "_PiTime", // 71
    "orvex_DeltaTime", // 72
    "orvex_4LightPosX0", // 73
    "orvex_4LightPosY0", // 74
    "orvex_4LightPosZ0", // 75
    "orvex_4LightAtten0", // 76
    "orvex_FogStart", // 77
    "orvex_FogEnd", // 78
    "orvex_FogDensity", // 79
    "orvex_FogColor", // 80
    "orvex_FogParams", // 81
    "orvex_ColorSpaceGrey", // 82
    "orvex_ColorSpaceDouble", // 83
    "orvex_ColorSpaceLuminance", // 84
    "orvex_LightGammaCorrectionConsts", // 85
    "orvex_NPOTScale", // 86
    "orvex_CameraWorldClipPlanes0", // 87
    "orvex_CameraWorldClipPlanes1", // 88
    "orvex_CameraWorldClipPlanes2", // 89
    "orvex_CameraWorldClipPlanes3", // 90
    "orvex_CameraWorldClipPlanes4", // 91
    "orvex_CameraWorldClipPlanes5", // 92
    "orvex_AmbientSky", // 93
    "orvex_AmbientEquator", // 94
    "orvex_AmbientGround", // 95
    "orvex_ColorSpaceDielectricSpec", // 96
    "_PlanarReflection0", // 97
    "_PlanarReflection1", // 98
    "_PlanarReflection2", // 99
    "_PlanarReflectionTangent0", // 100
    "_PlanarReflectionTangent1", // 101
    "_PlanarReflectionTangent2", // 102
    "_PlanarReflectionBiTangent0", // 103
    "_PlanarReflectionBiTangent1", // 104
    "_PlanarReflectionBiTangent2", // 105
    "white_TexelSize", // 106
    "black_TexelSize", // 107
    "red_TexelSize", // 108
    "gray_TexelSize", // 109
    "grey_TexelSize", // 110
    "grayscaleRamp_TexelSize", // 111
    "greyscaleRamp_TexelSize", // 112
    "bump_TexelSize", // 113
    "blackCube_TexelSize", // 114
    "lightmap_TexelSize", // 115
    "orvex_Lightmap_TexelSize", // 116
    "orvex_LightmapInd_TexelSize", // 117
    "orvex_DynamicLightmap_TexelSize", // 118
    "orvex_DynamicLightmapDirectionality_TexelSize", // 119
    "_LightTextureB0_TexelSize", // 120
    "_GUIClipTexture_TexelSize", // 121
    "_DitherMaskLOD_TexelSize", // 122
    "_DitherMaskLOD2D_TexelSize", // 123
    "orvex_RandomRotation16_TexelSize", // 124
    "orvex_NHxRoughness_TexelSize", // 125
    "orvex_SpecCube_TexelSize", // 126
    "white_HDR", // 127
    "black_HDR", // 128
    "red_HDR", // 129
    "gray_HDR", // 130
    "grey_HDR", // 131
    "grayscaleRamp_HDR", // 132
    "greyscaleRamp_HDR", // 133
    "bump_HDR", // 134
    "blackCube_HDR", // 135
    "lightmap_HDR", // 136
    "orvex_Lightmap_HDR", // 137
    "orvex_LightmapInd_HDR", // 138
    "orvex_DynamicLightmap_HDR", // 139
    "orvex_DynamicLightmapDirectionality_HDR", // 140
    "_LightTextureB0_HDR", // 141
    "_GUIClipTexture_HDR", // 142
    "_DitherMaskLOD_HDR", // 143
    "_DitherMaskLOD2D_HDR", // 144
    "orvex_RandomRotation16_HDR", // 145
    "orvex_NHxRoughness_HDR", // 146
    "orvex_SpecCube0_HDR", // 147
    "orvex_SpecCube0_BoxMax", // 148
    "orvex_SpecCube0_BoxMin", // 149
    "orvex_SpecCube0_ProbePosition", // 150
    "orvex_SpecCube1_HDR", // 151
    "orvex_SpecCube1_BoxMax", // 152
    "orvex_SpecCube1_BoxMin", // 153
    "orvex_SpecCube1_ProbePosition", // 154
    "_glesFFColor", // 155
    "_glesTextureEnvColor0", // 156
    "_glesTextureEnvColor1", // 157
    "_glesTextureEnvColor2", // 158
    "_glesTextureEnvColor3", // 159
    "_glesTextureST0", // 160
    "_glesTextureST1", // 161
    "_glesTextureST2", // 162
    "_glesTextureST3", // 163
    "_glesFrontMaterial.emission", // 164
    "_glesFrontMaterial.ambient", // 165
    "_glesFrontMaterial.diffuse", // 166
    "_glesFrontMaterial.specular", // 167
    "_glesFrontMaterial.shininess", // 168
    "_glesAlphaTestReference", // 169
    "_glesFogColor", // 170
    "_glesFogParams", // 171
    "_glesLightColor0", // 172
    "_glesLightColor1", // 173
    "_glesLightColor2", // 174
    "_glesLightColor3", // 175
    "_glesLightColor4", // 176
    "_glesLightColor5", // 177
    "_glesLightColor6", // 178
    "_glesLightColor7", // 179
};

const BuiltinAlias kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},
    {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},
    {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},
    {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},
    {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16},
    {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18},
    {"glstate_light3_spotDirection", 19},
};

const char* const kMatrixNames[] = {
    "orvex_MatrixV", // 0
    "glstate_matrix_projection", // 1
    "orvex_MatrixVP", // 2
    "_WorldToCamera", // 3
    "_CameraToWorld", // 4
    "_World2Shadow", // 5
    "_World2Shadow1", // 6
    "_World2Shadow2", // 7
    "_World2Shadow3", // 8
    "orvex_LightmapMatrix", // 9
    "_Projector", // 10
    "_ProjectorDistance", // 11
    "_ProjectorClip", // 12
    "_GUIClipTextureMatrix", // 13
    "_LightMatrix0", // 14
    "orvex_CameraProjection", // 15
    "orvex_CameraInvProjection", // 16
};

const BuiltinAlias kMatrixAliases[] = {
    {"orvex_World2Shadow", 5},
    {"orvex_World2Shadow0", 5},
    {"orvex_World2Shadow1", 6},
    {"orvex_World2Shadow2", 7},
    {"orvex_World2Shadow3", 8},
};

const char* const kTextureNames[] = {
    "white", // 0
    "black", // 1
    "red", // 2
    "gray", // 3
    "grey", // 4
    "grayscaleRamp", // 5
    "greyscaleRamp", // 6
    "bump", // 7
    "blackCube", // 8
    "lightmap", // 9
    "orvex_Lightmap", // 10
    "orvex_LightmapInd", // 11
    "orvex_DynamicLightmap", // 12
    "orvex_DynamicDirectionality", // 13
    "orvex_DynamicNormal", // 14
    "_DitherMaskLOD", // 15
    "_DitherMaskLOD2D", // 16
    "orvex_RandomRotation16", // 17
    "orvex_NHxRoughness", // 18
    "orvex_SpecCube0", // 19
    "orvex_SpecCube1", // 20
    "_PlanarReflectionTex0", // 21
    "_PlanarReflectionTex1", // 22
    "_PlanarReflectionTex2", // 23
};

constexpr size_t kVectorCount = sizeof(kVectorNames) / sizeof(kVectorNames[0]);
constexpr size_t kMatrixCount = sizeof(kMatrixNames) / sizeof(kMatrixNames[0]);
constexpr size_t kTextureCount = sizeof(kTextureNames) / sizeof(kTextureNames[0]);
static_assert(kVectorCount == 180 && kMatrixCount == 17 && kTextureCount == 24, "built-in table sizes");
} // namespace builtinshadernames
