#pragma once
// The recording pass of the object-model tests, with the field kinds of the transforms:
// vectors, quaternions and transform references (kept as instance IDs).
#include <map>
#include <string>
#include <vector>
#include "../BaseClasses/RecordingTransfer.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"

namespace transformtest
{
class TransformRecordingTransfer : public objecttest::RecordingTransfer
{
public:
    explicit TransformRecordingTransfer(bool reading = false, bool cloning = false, bool remapping = false)
        : RecordingTransfer(reading), m_Cloning(cloning), m_Remapping(remapping)
    {
    }

    bool IsCloningObject() const { return m_Cloning; }
    bool IsReadingPPtr() const { return IsReading(); }
    uint32_t GetFlags() const { return 0; }
    bool IsRemapPPtrTransfer() const { return m_Remapping; }

    using RecordingTransfer::Transfer;
    void Transfer(Quaternionf& value, const char* name, int metaFlags = 0)
    {
        Visit(value, name, "Quaternionf", metaFlags, quaternions);
    }
    void Transfer(Vector3f& value, const char* name, int metaFlags = 0)
    {
        Visit(value, name, "Vector3f", metaFlags, vectors3);
    }
    void Transfer(Vector2f& value, const char* name, int metaFlags = 0)
    {
        Visit(value, name, "Vector2f", metaFlags, vectors2);
    }
    template <class T> void Transfer(PPtr<T>& value, const char* name, int metaFlags = 0)
    {
        std::vector<InstanceID> ids{value.GetInstanceID()};
        Visit(ids, name, PPtr<T>::GetTypeString(), metaFlags, references);
        value.SetInstanceID(ids.empty() ? 0 : ids[0]);
    }
    void Transfer(dynamic_array<PPtr<Transform>>& value, const char* name, int metaFlags = 0)
    {
        std::vector<InstanceID> ids;
        for (const PPtr<Transform>& reference : value)
            ids.push_back(reference.GetInstanceID());
        Visit(ids, name, (std::string("vector of ") + PPtr<Transform>::GetTypeString()).c_str(), metaFlags,
              references);
        value.clear();
        for (InstanceID id : ids)
        {
            PPtr<Transform> reference;
            reference.SetInstanceID(id);
            value.push_back(reference);
        }
    }

    std::map<std::string, Quaternionf> quaternions;
    std::map<std::string, Vector3f> vectors3;
    std::map<std::string, Vector2f> vectors2;
    // A single reference is a list of one.
    std::map<std::string, std::vector<InstanceID>> references;

private:
    template <class T> void Visit(T& value, const char* name, const char* kind, int metaFlags,
                                  std::map<std::string, T>& store)
    {
        fields.push_back({name, kind, metaFlags});
        if (IsReading() || m_Remapping)
        {
            auto it = store.find(name);
            if (it != store.end())
                value = it->second;
        }
        else
        {
            store[name] = value;
        }
    }

    bool m_Cloning;
    bool m_Remapping;
};
} // namespace transformtest
