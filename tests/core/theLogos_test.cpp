#include "core/theLogos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "tests/core/GameStateFixture.h"

namespace {
using GameLogos = kivtest::GameStateTest;
}

TEST_F(GameLogos, OnlyALogoWhoseFileExistsIsLoadedAndDrawnAtItsPlace) {
    std::filesystem::create_directories(exeFolder + "/images");
    ASSERT_TRUE(kivtest::WriteText(exeFolder + "/images/menu_logo.png", "png"));
    std::vector<std::tuple<const void*, int, int>> drawn;
    // Succeeds for any path without opening it, so the three bytes of text above pass as an image
    // and a failed decode cannot explain an absent logo.
    theSubsystemLinks::Get().loadImage = [](const std::string& path) {
        return std::shared_ptr<void>(new std::string(path), [](void* p) { delete static_cast<std::string*>(p); });
    };
    theSubsystemLinks::Get().drawImage = [&drawn](const void* image, int x, int y) { drawn.emplace_back(image, x, y); };

    theLogos::Load();
    EXPECT_TRUE(theLogos::HasMenuLogo());
    EXPECT_FALSE(theLogos::HasLoadingLogo());
    theLogos::DrawMenuLogo();
    // With no loading logo held this must draw nothing, which the single recorded call below
    // confirms.
    theLogos::DrawLoadingLogo(10, 10);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(std::get<1>(drawn[0]), 500);
    EXPECT_EQ(std::get<2>(drawn[0]), 438);
    theLogos::Free();
    EXPECT_FALSE(theLogos::HasMenuLogo());
}
