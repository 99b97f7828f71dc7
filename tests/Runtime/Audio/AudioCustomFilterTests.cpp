#include <gtest/gtest.h>
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"

using audiotest::AudioFixture;

TEST_F(AudioFixture, WithAudioDisabledAFilterGetsNoUnit)
{
    manager->m_DisableAudio = true;
    StartAudio();
    AudioCustomFilter filter(nullptr);
    EXPECT_EQ(filter.GetOrCreateDSP(), nullptr);
    EXPECT_EQ(filter.GetDSP(), nullptr);
}
