#pragma once
// Tests that need the game's fonts load them once; without the font packages they skip.

#include "engine/render/FontSet.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::test {

class FontFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const FontPaths paths;
        if (!std::filesystem::exists(paths.regular) || !std::filesystem::exists(paths.bold) ||
            !std::filesystem::exists(paths.cjk))
            GTEST_SKIP() << "fonts-dejavu-core and fonts-wqy-microhei are not installed";
        static FontSet fonts;
        static const bool loaded = fonts.Load();
        ASSERT_TRUE(loaded);
        fonts_ = &fonts;
    }

    const FontSet& Fonts() const { return *fonts_; }

  private:
    const FontSet* fonts_ = nullptr;
};

} // namespace engine::test
