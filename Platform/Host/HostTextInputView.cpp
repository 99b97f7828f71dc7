#include "Platform/Host/HostTextInputView.h"

HostTextInputView::HostTextInputView(const HostRect& frame, bool multiline) : HostView(frame), m_Multiline(multiline)
{
}

void HostTextInputView::SetText(const std::string& text)
{
    m_Text = text;
    m_SelectionStart = m_SelectionEnd = m_Text.size();
}

void HostTextInputView::SelectAll()
{
    m_SelectionStart = 0;
    m_SelectionEnd = m_Text.size();
}

void HostTextInputView::InsertText(const std::string& text)
{
    m_Text.replace(m_SelectionStart, m_SelectionEnd - m_SelectionStart, text);
    m_SelectionStart = m_SelectionEnd = m_SelectionStart + text.size();
}

void HostTextInputView::DeleteBackward()
{
    if (m_SelectionStart == m_SelectionEnd)
    {
        if (m_SelectionStart == 0)
            return;
        // Back over one whole UTF-8 sequence.
        size_t start = m_SelectionStart - 1;
        while (start > 0 && (static_cast<unsigned char>(m_Text[start]) & 0xC0) == 0x80)
            --start;
        m_SelectionStart = start;
    }
    m_Text.erase(m_SelectionStart, m_SelectionEnd - m_SelectionStart);
    m_SelectionEnd = m_SelectionStart;
}
