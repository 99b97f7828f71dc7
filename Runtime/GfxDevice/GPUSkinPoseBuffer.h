#pragma once
// The bone matrices of one skinned mesh, as GPU skinning reads them; each back end derives
// its own, created and deleted only through the device.

struct GPUSkinPoseBuffer
{
    GPUSkinPoseBuffer() {}
    virtual int GetBoneCount() const { return 0; }
    virtual ~GPUSkinPoseBuffer() {}
    GPUSkinPoseBuffer(const GPUSkinPoseBuffer&) = delete;
    GPUSkinPoseBuffer& operator=(const GPUSkinPoseBuffer&) = delete;
};
