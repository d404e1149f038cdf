#pragma once
// Saves the engine's current frame under <build>/screenshots/<folder>/ and reads it back, so a test
// can both keep the picture for people and assert on its pixels. The engine must have been started:
// one that was not draws nothing.
#include "runtime/app/Engine.h"
#include "runtime/net/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// <build>/screenshots/<folder>/<name>, the folder made if need be.
std::filesystem::path screenshotPath(const std::string& folder, const std::string& name);

// The saved frame, or nullopt (with a test failure) when it could not be written or read back.
std::optional<rt::Image> saveScreenshot(rt::Engine& engine, const std::string& folder,
                                        const std::string& name);

// The pixel at a stage point of a 1280 x 800 stage, as 0xrrggbb, whatever size the picture is.
std::uint32_t rgbAt(const rt::Image& image, double stageX, double stageY);

// Each channel within the tolerance; the failure names both colours.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance = 10);

} // namespace testsupport
