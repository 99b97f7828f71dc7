#pragma once
// The engine's reflection-probe manager: the scene's default reflection, the probes that put
// themselves into its list with their shader data, and the queue of probe updates the camera
// manager runs once per frame between the off-screen and the screen cameras. The render
// settings' class creates it at start-up and frees it at shutdown.
#include <deque>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/GI/ReflectionProbeBlending.h"

class Camera;
class Cubemap;
class RenderTexture;
class Texture;
struct ReflectionProbe;

// Two render textures a probe renders and filters into, pooled by what they are made for.
struct ProbeTexturePair
{
    Hash128 key;
    bool free = true;
    InstanceID first = 0;
    InstanceID second = 0;
};

enum ProbeUpdateStep
{
    kProbeStepRenderFaces = 0,
    kProbeStepFilterFirst = 1,
    kProbeStepFilterLastAndFinish = 2,
    kProbeStepWholeUpdate = 3,
};

struct ProbeUpdateItem
{
    ReflectionProbe* probe;
    int faceMask;
    int step;
};

// What filtering a planar probe's texture needs in the shaders.
struct ReflectionProbePlanarEntry
{
    TextureID texture = 0;
    Vector4f hdrDecode = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
};

// The shader decode values of a probe texture at an intensity, by its HDR kind (and, in
// linear colour space, its linear flag); without a texture the plain kind at intensity 1.
Vector4f GetProbeTextureDecodeValues(const Texture* texture, float intensity);

class ReflectionProbes
{
public:
    ReflectionProbes();
    ~ReflectionProbes();
    ReflectionProbes(const ReflectionProbes&) = delete;
    ReflectionProbes& operator=(const ReflectionProbes&) = delete;

    // Once per frame, after the off-screen cameras: schedules realtime probes, rebuilds the
    // shader data and runs the queued steps.
    void Update();
    // The cubemap (null for none) and the intensity the default reflection uses.
    void SetDefaultReflection(Cubemap* cubemap, float intensity);
    Cubemap* GetDefaultReflectionCubemap() const;
    float GetDefaultReflectionIntensity() const { return m_DefaultIntensity; }
    // Frames updated since creation.
    int GetUpdateCount() const { return m_UpdateCount; }

    // The probe list, in registration order. A removed probe's queued steps are dropped.
    void AddProbe(ReflectionProbe& probe);
    void RemoveProbe(ReflectionProbe& probe);
    const std::vector<ReflectionProbe*>& GetProbes() const { return m_Probes; }

    // Schedules an update of the probe by the time-slicing mode; the result goes into target
    // (a texture's instance ID) when it resolves, else into the probe's realtime texture.
    // Answers the frame of the request (of the earlier one while it is pending and not forced).
    int RequestRender(ReflectionProbe& probe, int timeSlicingMode, InstanceID target, bool force);
    void ScheduleRealtimeProbes();
    void RebuildProbeData();
    // Runs the immediate steps and one time-sliced step; true when a probe was finished.
    // Nothing runs while the quality level has realtime probes off.
    bool ProcessUpdateQueue();
    size_t GetQueuedStepCount() const { return m_Immediate.size() + m_TimeSliced.size(); }

    // Pool of render-texture pairs; the index stays valid until the manager goes.
    int AcquireTexturePair(const ReflectionProbe& probe);
    void ReleaseTexturePair(int index);
    const ProbeTexturePair& GetTexturePair(int index) const { return m_TexturePairs[size_t(index)]; }
    size_t GetTexturePairCount() const { return m_TexturePairs.size(); }
    // The hidden, disabled camera probes render with, made on first use.
    Camera* GetProbeCamera();

    const std::vector<ReflectionProbeCubeEntry>& GetCubeEntries() const { return m_CubeEntries; }
    const std::vector<ReflectionProbePlanarEntry>& GetPlanarEntries() const { return m_PlanarEntries; }
    // Writes the texture (none: the black cube or texture) into the probe's entry.
    void ResetProbeEntryTexture(ReflectionProbe& probe, Texture* texture);

private:
    void UpdateProbeEntry(ReflectionProbe& probe, int slot);
    // False when a step could not run (a step 2 that could not filter finishes nothing).
    bool ExecuteUpdateStep(const ProbeUpdateItem& item);
    void RenderProbeFaces(ReflectionProbe& probe, int faceMask);
    bool FilterProbe(ReflectionProbe& probe, bool last);
    bool FinishProbe(ReflectionProbe& probe);
    void ReleaseProbePair(ReflectionProbe& probe);

    InstanceID m_DefaultCubemap;
    float m_DefaultIntensity;
    int m_UpdateCount;
    int m_RealtimeSwitch;
    bool m_ToldFilterShadersMissing;
    InstanceID m_ProbeCameraObject;
    std::vector<ReflectionProbe*> m_Probes;
    std::vector<ProbeTexturePair> m_TexturePairs;
    std::vector<ProbeUpdateItem> m_Immediate;
    std::deque<ProbeUpdateItem> m_TimeSliced;
    std::vector<ReflectionProbeCubeEntry> m_CubeEntries;
    std::vector<ReflectionProbePlanarEntry> m_PlanarEntries;
};

void CreateReflectionProbes();
void DestroyReflectionProbes();
ReflectionProbes& GetReflectionProbes();
// Null outside CreateReflectionProbes and DestroyReflectionProbes.
ReflectionProbes* GetReflectionProbesPtr();

// Counts the probe cube-map renders in progress (they nest); while one runs, skies leave the
// sun's colour out of what the probe captures.
void BeginReflectionProbeRender();
void EndReflectionProbeRender();
bool IsRenderingReflectionProbe();
