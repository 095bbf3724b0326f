// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How SDL is bound when it is opened: any SDL 2 gives sound and the joystick as long as it has their
// functions, what the game can do without may be missing, and whatever is lacking is said in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ostream>
#include <chrono>
#include <string>
#include <thread>

#include "platform/app/SdlLibrary.h"

namespace {

using namespace std::chrono_literals;

// Opens several SDL builds through OpenSdlLibrary and compares what was bound, and what was
// complained of, with the expectations in a table. The rows of Builds become the parameters of
// SdlBuild, so another build is covered by adding a row. The two tests after it stand apart from
// the table: one plays silence through a build that lacks the card rate query, the other asks for
// a library that does not exist.
struct Build {
    const char* Name;
    const char* File;
    bool Sound, Joystick, PadLayouts, CardRate;
    const char* Complaint;  // a part of the line said, or "" for none
    friend void PrintTo(const Build& build, std::ostream* out) { *out << build.Name; }
};

const Build Builds[] = {
    {"installed", SdlLibraryName, true, true, true, true, ""},
    {"2.0.20", KELVARI_FAKE_SDL_2_0_20, true, true, true, false, ""},
    {"without audio", KELVARI_FAKE_SDL_NO_AUDIO, false, true, true, true, "no sound: "},
    {"without pad layouts", KELVARI_FAKE_SDL_NO_GAMECONTROLLER, true, true, false, true, ""},
};

class SdlBuild : public ::testing::TestWithParam<Build> {};

TEST_P(SdlBuild, BindsSoundAndJoystickWhenAllTheirFunctionsAreThere)
{
    const Build& build = GetParam();
    const TSdlOpening opening = OpenSdlLibrary(build.File);
    ASSERT_NE(opening.Library, nullptr) << opening.Complaint;
    EXPECT_EQ(opening.Library->Sound, build.Sound);
    EXPECT_EQ(opening.Library->Joystick, build.Joystick);
    EXPECT_EQ(opening.Library->GameController, build.PadLayouts);
    // The card rate is told by the pointer itself, not by a flag: in the 2.0.20 row Sound is true
    // while GetDefaultAudioInfo is null, so code that uses it must test the pointer first.
    EXPECT_EQ(opening.Library->GetDefaultAudioInfo != nullptr, build.CardRate);
    if (*build.Complaint) {
        EXPECT_NE(opening.Complaint.find(build.Complaint), std::string::npos) << opening.Complaint;
        // The one row with a complaint lacks the audio functions, hence the fixed name here. A new
        // row that complains of something else needs its own expectation.
        EXPECT_NE(opening.Complaint.find("SDL_OpenAudioDevice"), std::string::npos) << opening.Complaint;
    } else {
        // Missing pad layouts or a missing card rate must stay unmentioned, since those rows carry
        // an empty complaint too.
        EXPECT_EQ(opening.Complaint, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, SdlBuild, ::testing::ValuesIn(Builds),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "2.0.20" becomes "2_0_20".
                             std::string name = info.param.Name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Atomic because SDL calls CountBlock on its audio thread while the test polls the count from its
// own.
std::atomic<int> blocksMixed{0};
void CountBlock(void*, Uint8* stream, int length)
{
    std::fill(stream, stream + length, 0);
    ++blocksMixed;
}

TEST(SdlLibrary, AnSdlWithoutTheCardRateStillPlaysSound)
{
    const TSdlOpening opening = OpenSdlLibrary(KELVARI_FAKE_SDL_2_0_20);
    ASSERT_NE(opening.Library, nullptr) << opening.Complaint;
    const TSdlLibrary& sdl = *opening.Library;
    ASSERT_TRUE(sdl.Sound);
    ASSERT_EQ(sdl.InitSubSystem(SDL_INIT_AUDIO), 0);  // SDL's dummy driver in the tests
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = CountBlock;
    SDL_AudioSpec have{};
    // No device name means the default one, the first 0 asks for playback, and the last 0 allows
    // no deviation from the wanted format.
    const SDL_AudioDeviceID device = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    ASSERT_NE(device, 0u);
    // SDL opens a device paused; without this call the callback would not run and the loop below
    // would wait out its deadline.
    sdl.PauseAudioDevice(device, 0);
    // A block is 512 samples at 48000 Hz, about 11 ms, so three take some 32 ms; the five seconds
    // only bound a failure.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (blocksMixed < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_GE(blocksMixed, 3) << "the device never asked for sound";
    EXPECT_EQ(sdl.GetAudioDeviceStatus(device), SDL_AUDIO_PLAYING);
    sdl.CloseAudioDevice(device);
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlLibrary, ALibraryThatCannotBeLoadedIsSaidWithTheReason)
{
    const TSdlOpening opening = OpenSdlLibrary("libSDL2-no-such-build.so.0");
    EXPECT_EQ(opening.Library, nullptr);
    EXPECT_NE(opening.Complaint.find("no sound and no joystick"), std::string::npos) << opening.Complaint;
    EXPECT_NE(opening.Complaint.find("libSDL2-no-such-build.so.0"), std::string::npos) << opening.Complaint;
}

}  // namespace
