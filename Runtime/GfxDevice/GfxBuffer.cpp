#include "Runtime/GfxDevice/GfxBuffer.h"

void GfxBuffer::InsertAfter(GfxBuffer& head)
{
    RemoveFromList();
    m_ListPrev = &head;
    m_ListNext = head.m_ListNext;
    head.m_ListNext->m_ListPrev = this;
    head.m_ListNext = this;
}

void GfxBuffer::RemoveFromList()
{
    m_ListPrev->m_ListNext = m_ListNext;
    m_ListNext->m_ListPrev = m_ListPrev;
    m_ListPrev = this;
    m_ListNext = this;
}
