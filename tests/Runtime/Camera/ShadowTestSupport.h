#pragma once
// A quality settings manager of the tests' own for the length of a scope (the previous one comes
// back after), and the device capabilities restored at the end of a scope.
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/QualitySettings.h"

class ScopedShadowQuality
{
public:
    explicit ScopedShadowQuality(int level = kQualityLevelFantastic)
        : m_Previous(OptionalManagerByIndex(kQualitySettings))
    {
        // Tests outside the camera fixtures have not registered the classes yet.
        Object::InitializeAllClasses();
        m_Settings = static_cast<QualitySettings*>(
            Object::Produce(ClassID(QualitySettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Settings->Reset();
        m_Settings->SetCurrentIndexForWriting(level);
        SetManagerByIndex(kQualitySettings, m_Settings);
    }
    ~ScopedShadowQuality()
    {
        SetManagerByIndex(kQualitySettings, m_Previous);
        DestroySingleObject(m_Settings);
    }
    ScopedShadowQuality(const ScopedShadowQuality&) = delete;
    ScopedShadowQuality& operator=(const ScopedShadowQuality&) = delete;

    QualitySetting& Level() { return m_Settings->GetLevelsForWriting()[size_t(m_Settings->GetCurrentIndex())]; }

private:
    Object* m_Previous;
    QualitySettings* m_Settings;
};

class ScopedGraphicsCaps
{
public:
    ScopedGraphicsCaps() : m_Saved(GetGraphicsCaps()) {}
    ~ScopedGraphicsCaps() { GetGraphicsCaps() = m_Saved; }
    ScopedGraphicsCaps(const ScopedGraphicsCaps&) = delete;
    ScopedGraphicsCaps& operator=(const ScopedGraphicsCaps&) = delete;
    GraphicsCaps& operator*() { return GetGraphicsCaps(); }
    GraphicsCaps* operator->() { return &GetGraphicsCaps(); }

private:
    GraphicsCaps m_Saved;
};
