#pragma once
// The reference-remapping pass: visits only object references, hands each instance ID to
// a functor with the combined meta flags of the enclosing fields and, with write-back on,
// stores the answer back into the reference.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class PPtrRemapTransfer : public TransferBase
{
public:
    PPtrRemapTransfer(uint32_t flags, GenerateIDFunctor& functor, bool writeBack);

    bool IsRemapPPtrTransfer() const { return true; }
    // References take the functor's answer only with write-back on.
    bool IsReadingPPtr() const { return m_WriteBack; }

    template <class T>
    void Transfer(T& data, const char*, uint32_t metaFlags = 0)
    {
        // Basic values hold no references.
        if constexpr (!SerializeTraits<T>::kIsBasicType)
        {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, uint32_t metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }
    template <class T>
    void TransferBasicData(T&)
    {
    }
    template <class Container>
    void TransferSTLStyleArray(Container& data, uint32_t = 0)
    {
        typedef typename Container::value_type Element;
        if constexpr (!SerializeTraits<Element>::kIsBasicType)
            for (Element& element : data)
                SerializeTraits<Element>::Transfer(element, *this);
    }
    void TransferTypeless(unsigned*, const char*, uint32_t = 0) {}
    void TransferTypelessData(unsigned, void*, uint32_t = 0) {}
    void Align() {}

    // One reference: the functor's answer for its ID (0 for none), stored with write-back on.
    void RemapPPtr(InstanceID& instanceID);

    void PushMetaFlag(uint32_t metaFlags);
    void PopMetaFlag();
    uint32_t GetMetaFlags() const { return m_CurrentMetaFlags; }
    size_t GetMetaFlagDepth() const { return m_MetaFlags.size(); }

private:
    GenerateIDFunctor& m_Functor;
    dynamic_array<uint32_t> m_MetaFlags;
    uint32_t m_CurrentMetaFlags;
    bool m_WriteBack;
};
