#pragma once
// The stored layouts that earlier versions of the quality and render settings wrote, for the
// tests and fuzz seeds that check how the current classes read them, and the reads of stored
// bytes into a live object.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Serialize/TypeTree.h"

class Object;

struct StoredSettings
{
    std::vector<uint8_t> bytes;
    TypeTree tree;
};

// One level as versions 1 and 2 of the level record stored it (version 1: "syncToVBL"
// instead of "vSyncCount").
struct OlderQualityLevel
{
    std::string name;
    int32_t pixelLightCount = 0;
    int32_t shadowProjection = 1;
    int32_t antiAliasing = 0;
    int32_t vSyncCount = 0;
    bool syncToVBL = false;
};

// Version 4 keeps the list and the per-platform defaults; version 3 and older name each of
// the six levels as a field of its own (exactly six levels then).
struct OlderQualitySettings
{
    int32_t version = 4;
    int32_t levelVersion = 2;
    std::vector<OlderQualityLevel> levels;
    int32_t standaloneDefault = 3;
    int32_t webPlayerDefault = 3;
    int32_t mobileDefault = 2;
    int32_t editorQuality = 1;
};

// Version 6 is the current one: then only the ambient colour name is left out.
struct OlderRenderSettings
{
    int32_t version = 5;
    float fogDensity = 0.01f;
    float linearFogStart = 0.0f;
    float linearFogEnd = 300.0f;
    float haloStrength = 0.5f;
    int32_t defaultReflectionResolution = 128;
    int32_t reflectionBounces = 1;
    // Version 1 stores one ambient colour under this name ("m_Ambient" or "m_AmbientLight").
    std::string ambientName = "m_AmbientLight";
    ColorRGBAf ambient = ColorRGBAf(0.2f, 0.3f, 0.4f, 1.0f);
    ColorRGBAf skyColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    ColorRGBAf equatorColor = ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f);
    int32_t ambientMode = 1;
    float ambientIntensity = 0.5f;
    float reflectionIntensity = 0.5f;
    // Stored under the older name "m_AmbientSkyboxAmount".
    bool oldIntensityName = false;
    float probeCoefficient0 = 0.75f;
};

StoredSettings WriteOlderQualitySettings(const OlderQualitySettings& settings);
StoredSettings WriteOlderRenderSettings(const OlderRenderSettings& settings);

// The current layout of a live object.
StoredSettings WriteCurrentLayout(Object& object);
// False when the pass failed or left fields open.
bool ReadTolerant(Object& object, const StoredSettings& stored);
