#include "Runtime/Serialize/PPtrRemapTransfer.h"

PPtrRemapTransfer::PPtrRemapTransfer(uint32_t flags, GenerateIDFunctor& functor, bool writeBack)
    : TransferBase(flags), m_Functor(functor), m_MetaFlags(kMemSerialization), m_CurrentMetaFlags(0),
      m_WriteBack(writeBack)
{
    // Room for the usual nesting, so that a walk allocates once.
    m_MetaFlags.reserve(4);
    m_MetaFlags.push_back(0);
}

void PPtrRemapTransfer::RemapPPtr(InstanceID& instanceID)
{
    const InstanceID answer = m_Functor.GenerateInstanceID(instanceID, m_CurrentMetaFlags);
    if (m_WriteBack)
        instanceID = answer;
}

void PPtrRemapTransfer::PushMetaFlag(uint32_t metaFlags)
{
    m_CurrentMetaFlags |= metaFlags;
    m_MetaFlags.push_back(m_CurrentMetaFlags);
}

void PPtrRemapTransfer::PopMetaFlag()
{
    // The bottom entry 0 stays.
    if (m_MetaFlags.size() > 1)
        m_MetaFlags.pop_back();
    m_CurrentMetaFlags = m_MetaFlags.back();
}
