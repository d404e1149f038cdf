#include "runtime/app/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// The installed game finds its files by this folder; a test program is as good a program as any.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(rt::programFolder(), exe.parent_path());
    EXPECT_TRUE(std::filesystem::is_regular_file(rt::programFolder() / exe.filename()));
}
