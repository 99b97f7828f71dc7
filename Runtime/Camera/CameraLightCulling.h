#pragma once
// The lights of a camera's cull: the active lights of the view, in the order the light search
// fixes, with a shadowed-light entry for each light whose shadows must be rendered; and per
// visible node the lights that reach it, most important first, computed on worker jobs.
#include <cstdint>

struct CameraCullingResults;
struct CulledLightList;
struct PerObjectLight;
struct SceneCullingParameters;
template <class T> class dynamic_array;

// Main thread; fills results.activeLights and results.shadowedLights.
void CullLightsForCamera(const SceneCullingParameters& parameters, CameraCullingResults& results);
// For each active light index in [first, end): a new entry when both of its flags are set and
// it casts shadows, else no entry. The array is reserved beforehand, so entries never move.
void AssignShadowedLightEntries(CulledLightList& lights, CameraCullingResults& results, int first, int end);
// Schedules the per-node light lists on results.perObjectLightFence; nothing when there are no
// visible nodes or no active lights.
void SchedulePerObjectLights(CameraCullingResults& results, int renderingPath);
// Highest importance first.
void SortLightsByImportance(PerObjectLight* first, PerObjectLight* end);
