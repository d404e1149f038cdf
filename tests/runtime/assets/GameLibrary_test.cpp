// The game's own library: every file loads without an error line and every symbol instantiates
// on every frame. With no library folder yet there is nothing to check.
#include "runtime/assets/Library.h"

#include "ErrorLines.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(GameLibrary, EverySymbolLoadsAndInstantiates) {
    const std::filesystem::path folder = std::filesystem::path(SHOP_ASSET_DIR) / "library";
    ErrorLines errors;
    rt::Library lib;
    if (std::filesystem::exists(folder)) {
        EXPECT_TRUE(lib.loadFolder(folder)) << errors.text();
    }
    EXPECT_TRUE(lib.unresolvedReferences().empty()) << ::testing::PrintToString(lib.unresolvedReferences());

    for (const auto& name : lib.symbolNames()) {
        if (lib.kindOf(name) == rt::SymbolKind::Sound) continue;
        auto made = lib.create(name);
        ASSERT_NE(made, nullptr) << name << "\n" << errors.text();
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made))
            for (int f = 1; f <= clip->totalFrames(); ++f) clip->gotoAndStop(f);
    }
    EXPECT_EQ(errors.size(), 0u) << errors.text();
}

} // namespace
