#pragma once
// What the ad tests share: build settings present so that the player can pause, the pause
// state, the ad answers and the interstitial state put back afterwards, and a record of
// the deferred platform events the frame loop would deliver.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/Host/Application.h"
#include "Platform/Host/LocalAdAnswers.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Classes/Orvex/OrvexInterstitialAd.h"

class AdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Object::ClassIDToRTTI(BuildSettings::kClassID) == nullptr)
            Object::InitializeAllClasses();
        m_PreviousBuildSettings = OptionalManagerByIndex(kBuildSettings);
        m_BuildSettings = Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
        SetManagerByIndex(kBuildSettings, m_BuildSettings);
        m_PreviousPause = GetPlayerPause();
        SetPlayerPauseDirect(kPlayerRunning);
        m_PreviousMethods = GetPlatformEventMethods();
        PlatformEventMethods methods;
        methods.displaysUpdated = [] { Events().push_back("FireDisplaysUpdated"); };
        methods.bannerWasClicked = [] { Events().push_back("FireBannerWasClicked"); };
        methods.bannerWasLoaded = [] { Events().push_back("FireBannerWasLoaded"); };
        methods.interstitialWasLoaded = [] { Events().push_back("FireInterstitialWasLoaded"); };
        SetPlatformEventMethods(methods);
        DeliverPlatformEvents();
        Events().clear();
        m_PreviousAnswers = GetLocalAdAnswers();
        ResetInterstitialPresentationState();
    }

    void TearDown() override
    {
        DrainMainQueue();
        DeliverPlatformEvents();
        Events().clear();
        SetPlatformEventMethods(m_PreviousMethods);
        GetLocalAdAnswers() = m_PreviousAnswers;
        ResetInterstitialPresentationState();
        SetPlayerPauseDirect(m_PreviousPause);
        SetManagerByIndex(kBuildSettings, m_PreviousBuildSettings);
        DestroySingleObject(m_BuildSettings);
    }

    // One turn of the main loop, then the frame's deferred events.
    std::vector<std::string> NextFrame()
    {
        DrainMainQueue();
        DeliverPlatformEvents();
        std::vector<std::string> delivered;
        delivered.swap(Events());
        return delivered;
    }

    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }

private:
    Object* m_PreviousBuildSettings = nullptr;
    Object* m_BuildSettings = nullptr;
    int m_PreviousPause = 0;
    PlatformEventMethods m_PreviousMethods;
    LocalAdAnswers m_PreviousAnswers;
};
