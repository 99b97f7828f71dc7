#pragma once
// Base of every particle module: its one stored field is the enabled flag, followed in the
// stream by alignment to 4 bytes.

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : m_Enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

protected:
    template <class TransferFunction> void TransferBase(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "enabled");
        transfer.Align();
    }

    bool m_Enabled;
};
