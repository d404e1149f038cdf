// Runs the runtime sample headless, as a person automating play would, and checks what it logs
// and what it draws.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

struct SampleRun {
    int exitCode;
    std::string output;
};

SampleRun runSample(const std::string& script) {
    auto dir = std::filesystem::temp_directory_path() / ("sample-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "play.txt";
    std::ofstream(path) << script;
    std::string cmd = std::string(SHOP_SAMPLE_EXE) + " --script " + path.string() + " 2>&1";
    SampleRun run{0, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
    run.exitCode = WEXITSTATUS(pclose(pipe));
    return run;
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 p = static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x];
    SDL_FreeSurface(rgba);
    return p & 0xffffff;
}

} // namespace

TEST(Sample, PlaysFramesScriptsHoverAndTweensHeadless) {
    auto shot =
        std::filesystem::temp_directory_path() / ("sample-shot-" + std::to_string(::getpid()) + ".png");
    SampleRun run = runSample("seed 3\n"
                              "move play_btn\n"
                              "dump play_btn\n"
                              "tap exit_btn\n"
                              "wait 3500\n"
                              "screenshot " +
                              shot.string() +
                              "\n"
                              "expect-log [SAMPLE]: click exit_btn\n"
                              "expect-log [SAMPLE]: doors open\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[DUMP]: play_btn frame=1/2 visible x=640 y=700 scale=1.05,1.05"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[SAMPLE]: eyes "), std::string::npos) << "the frame script never ran";

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(pixelAt(image, 20, 20), 0xaaddffu);   // sky
    EXPECT_EQ(pixelAt(image, 590, 400), 0xaaddffu); // the doors have slid away from the middle
    EXPECT_EQ(pixelAt(image, 470, 400), 0x996633u); // door1, 100 px to the left
    SDL_FreeSurface(image);
    std::filesystem::remove(shot);
}

TEST(Sample, ABadScriptLineIsAClearErrorNotACrash) {
    SampleRun run = runSample("wait 100\ntap no.such.button\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("play.txt:2: no object at path 'no.such.button'"), std::string::npos)
        << run.output;
}
