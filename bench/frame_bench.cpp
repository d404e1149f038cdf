// Frame costs on SDL's software renderer at 1280x800, headless (offscreen video):
//   - the 500-clip scene drawn by a plain SDL loop and by our display tree, with their ratio;
//   - the game's real screens (update and render + present apart, draw calls, triangles, heap
//     allocations per frame), each beside the plain loop's figure.
// Everything runs in rounds, the scenes interleaved (plain, tree, screens, plain, ...), and the
// figures printed are medians over the rounds, the ratios medians of each round's own ratio.
//
//   frame_bench [--rounds N] [--frames N] [--screen-frames N] [--clips N] [--only plain|clips|screens]
//               [--shots DIR] [--against DIR] [--in-process]
// --shots writes each scene's first measured frame (first round) into DIR; --against compares
// those pictures with the ones of the same names in another folder and prints how many pixels
// differ. --in-process plays the real screens once in this process and prints no figures (for a
// profiler, which then sees one process).
#include "runtime/app/Runtime.h"
#include "scenes/ClipScene.h"
#include "scenes/GameScreens.h"
#include "scenes/Isolated.h"
#include "scenes/Measure.h"
#include "scenes/SoftwareWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::median;

struct Args {
    int rounds = 3;
    bench::ClipSceneOptions clips;
    bench::ScreenOptions screens;
    bool runClips = true, runScreens = true; // the plain loop always runs
    std::string shots, against;
    bool inProcess = false;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        if (k == "--in-process") {
            a.inProcess = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        if (k == "--rounds")
            a.rounds = std::max(1, std::atoi(v.c_str()));
        else if (k == "--frames")
            a.clips.frames = std::max(1, std::atoi(v.c_str()));
        else if (k == "--screen-frames")
            a.screens.frames = std::max(1, std::atoi(v.c_str()));
        else if (k == "--clips")
            a.clips.clips = std::max(5, std::atoi(v.c_str()));
        else if (k == "--only" && (v == "plain" || v == "clips" || v == "screens")) {
            a.runClips = v == "clips";
            a.runScreens = v == "screens";
        } else if (k == "--renderer" && (v == "software" || v == "gl"))
            bench::useAcceleratedRenderer(v == "gl");
        else if (k == "--shots")
            a.shots = v;
        else if (k == "--against")
            a.against = v;
        else
            return false;
    }
    return a.against.empty() || !a.shots.empty();
}

// Pixels that differ between two pictures of one size, and the largest channel difference.
struct Difference {
    bool comparable = false;
    long pixels = 0;
    int largest = 0;
};

Difference compare(const std::filesystem::path& a, const std::filesystem::path& b) {
    Difference d;
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    SDL_Surface* ca = sa ? SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* cb = sb ? SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
        d.comparable = true;
        for (int y = 0; y < ca->h; ++y) {
            auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ca->pixels) + y * ca->pitch);
            auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cb->pixels) + y * cb->pitch);
            for (int x = 0; x < ca->w; ++x) {
                if (ra[x] == rb[x]) continue;
                ++d.pixels;
                for (int shift : {0, 8, 16}) {
                    int diff = std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff));
                    d.largest = std::max(d.largest, diff);
                }
            }
        }
    }
    for (SDL_Surface* s : {sa, sb, ca, cb}) SDL_FreeSurface(s);
    return d;
}

// Results cross from the child process as text: one record a line, fields apart by tabs.
std::string clean(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n') c = ' ';
    return s.empty() ? "-" : s;
}

std::string encode(const bench::SceneResult& r) {
    std::ostringstream o;
    o << r.msPerFrame << '\t' << r.allocationsPerFrame << '\t' << r.drawCalls << '\t' << r.triangles << '\t'
      << r.sdlTriangles << '\t' << clean(r.renderer) << '\n';
    return o.str();
}

std::optional<bench::SceneResult> decodeScene(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    bench::SceneResult r;
    if (!(in >> r.msPerFrame >> r.allocationsPerFrame >> r.drawCalls >> r.triangles >> r.sdlTriangles >>
          r.renderer))
        return std::nullopt;
    return r;
}

std::string encode(const std::vector<bench::ScreenResult>& screens) {
    std::ostringstream o;
    for (const auto& r : screens)
        o << clean(r.name) << '\t' << r.reached << '\t' << clean(r.problem) << '\t' << r.updateMs << '\t'
          << r.renderMs << '\t' << r.updateAllocations << '\t' << r.renderAllocations << '\t' << r.drawCalls
          << '\t' << r.triangles << '\t' << r.sdlTriangles << '\t' << r.texturesCreated << '\t' << r.fromLayer
          << '\t' << r.drawn << '\t' << r.medianMs << '\t' << r.p95Ms << '\t' << r.maxMs << '\n';
    return o.str();
}

std::vector<bench::ScreenResult> decodeScreens(const std::optional<std::string>& text) {
    std::vector<bench::ScreenResult> out;
    std::istringstream in(text.value_or(""));
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        bench::ScreenResult r;
        std::string field;
        std::vector<std::string> v;
        while (std::getline(f, field, '\t')) v.push_back(field);
        if (v.size() != 16) continue;
        r.name = v[0];
        r.reached = v[1] == "1";
        r.problem = v[2];
        r.updateMs = std::stod(v[3]);
        r.renderMs = std::stod(v[4]);
        r.updateAllocations = std::stod(v[5]);
        r.renderAllocations = std::stod(v[6]);
        r.drawCalls = std::stoi(v[7]);
        r.triangles = std::stoi(v[8]);
        r.sdlTriangles = std::stoi(v[9]);
        r.texturesCreated = std::stoi(v[10]);
        r.fromLayer = std::stoi(v[11]);
        r.drawn = std::stoi(v[12]);
        r.medianMs = std::stod(v[13]);
        r.p95Ms = std::stod(v[14]);
        r.maxMs = std::stod(v[15]);
        out.push_back(r);
    }
    return out;
}

// A scene in a process of its own, with SDL's video started there.
template <class Run> std::optional<std::string> inChild(Run&& run) {
    return bench::isolated([&]() -> std::string {
        if (!bench::startVideo()) return "";
        std::string out = encode(run());
        bench::stopVideo();
        return out;
    });
}

} // namespace

int main(int argc, char** argv) {
    // Every scene's process starts as a copy of this one, this runtime included.
    rt::Runtime runtime({.backend = rt::BackendKind::Headless,
                         .assetFolder = SHOP_ASSET_DIR,
                         .soundFolder = SHOP_GENERATED_DIR "/sounds",
                         .fontFolder = SHOP_FONT_DIR});
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: frame_bench [--rounds N] [--frames N] [--screen-frames N] [--clips N] "
                     "[--only plain|clips|screens] [--renderer software|gl] [--shots DIR [--against DIR]] "
                     "[--in-process]\n");
        return 2;
    }
    if (!args.shots.empty()) std::filesystem::create_directories(args.shots);
    auto shotPath = [&](const std::string& name) {
        return (std::filesystem::path(args.shots) / name).string();
    };

    if (args.inProcess) {
        if (!bench::startVideo()) return 1;
        for (const auto& s : bench::runGameScreens(args.screens))
            std::printf("%-30s %s\n", s.name.c_str(), s.reached ? "played" : s.problem.c_str());
        bench::stopVideo();
        return 0;
    }
    std::vector<double> plainMs, treeMs, clipRatios;
    bench::SceneResult plain, tree;
    std::map<std::string, std::vector<double>> update, render, total, ratio, mid, p95, worst;
    std::vector<bench::ScreenResult> lastScreens;
    for (int round = 0; round < args.rounds; ++round) {
        bool shoot = round == 0 && !args.shots.empty();
        bench::ClipSceneOptions o = args.clips;
        o.shot = shoot ? shotPath("clips_plain.png") : "";
        auto p = decodeScene(inChild([&] { return bench::runPlainLoop(o); }));
        if (!p) {
            std::fprintf(stderr, "the plain loop did not run\n");
            return 1;
        }
        plain = *p;
        plainMs.push_back(plain.msPerFrame);
        if (args.runClips) {
            o.shot = shoot ? shotPath("clips_tree.png") : "";
            auto t = decodeScene(inChild([&] { return bench::runDisplayTree(o); }));
            if (!t) {
                std::fprintf(stderr, "the display tree did not run\n");
                return 1;
            }
            tree = *t;
            treeMs.push_back(tree.msPerFrame);
            clipRatios.push_back(tree.msPerFrame / plain.msPerFrame);
        }
        if (args.runScreens) {
            bench::ScreenOptions so = args.screens;
            so.shotFolder = shoot ? args.shots : "";
            lastScreens = decodeScreens(inChild([&] { return bench::runGameScreens(so); }));
            for (const auto& s : lastScreens) {
                if (!s.reached) continue;
                update[s.name].push_back(s.updateMs);
                render[s.name].push_back(s.renderMs);
                total[s.name].push_back(s.totalMs());
                ratio[s.name].push_back(s.totalMs() / plain.msPerFrame);
                mid[s.name].push_back(s.medianMs);
                p95[s.name].push_back(s.p95Ms);
                worst[s.name].push_back(s.maxMs);
            }
        }
    }

    std::printf("renderer \"%s\", %dx%d, offscreen video; medians of %d interleaved rounds\n",
                plain.renderer.c_str(), bench::kWidth, bench::kHeight, args.rounds);
    // Triangles: of all the geometry drawn / of those, the ones SDL rasterised as triangles.
    std::printf("\n%d-clip scene, %d frames after %d warm-up   ms/frame  ratio  draw calls   triangles/SDL  "
                "allocs/frame\n",
                args.clips.clips, args.clips.frames, args.clips.warmup);
    std::printf(
        "  plain SDL loop                            %8.2f   1.00           -               -  %8.1f\n",
        median(plainMs), plain.allocationsPerFrame);
    if (args.runClips)
        std::printf(
            "  display tree                              %8.2f  %5.2f  %10d  %7d/%-7d  %8.1f   (goal: "
            "ratio <= 1.2)\n",
            median(treeMs), median(clipRatios), tree.drawCalls, tree.triangles, tree.sdlTriangles,
            tree.allocationsPerFrame);
    if (args.runScreens) {
        std::printf(
            "\nreal screens, %d frames each after %d warm-up, or what moves from its first frame (goal: <= 4 "
            "ms a frame at rest, p95 <= 4 and max <= 16 moving)\n",
            args.screens.frames, args.screens.warmup);
        // Layer/drawn: of the last frame's drawings, those copied back with the cached layer and
        // those drawn.
        // Median, p95 and max: of each frame's update + render + present (medians over the rounds).
        std::printf("  %-38s %7s %7s %7s %6s %7s %7s %7s %6s %15s %13s %11s\n", "screen", "update", "render",
                    "mean", "ratio", "median", "p95", "max", "calls", "triangles/SDL", "allocs u/r",
                    "layer/drawn");
        for (const auto& s : lastScreens) {
            if (!s.reached) {
                std::printf("  %-38s not reached: %s\n", s.name.c_str(), s.problem.c_str());
                continue;
            }
            std::printf(
                "  %-38s %7.2f %7.2f %7.2f %6.2f %7.2f %7.2f %7.2f %6d %7d/%-7d %6.1f/%-6.1f %5d/%-5d\n",
                s.name.c_str(), median(update[s.name]), median(render[s.name]), median(total[s.name]),
                median(ratio[s.name]), median(mid[s.name]), median(p95[s.name]), median(worst[s.name]),
                s.drawCalls, s.triangles, s.sdlTriangles, s.updateAllocations, s.renderAllocations,
                s.fromLayer, s.drawn);
        }
    }
    if (!args.against.empty()) {
        std::printf("\npictures against %s\n", args.against.c_str());
        for (const auto& entry : std::filesystem::directory_iterator(args.shots)) {
            auto other = std::filesystem::path(args.against) / entry.path().filename();
            if (!std::filesystem::exists(other)) continue;
            Difference d = compare(entry.path(), other);
            if (!d.comparable)
                std::printf("  %-36s cannot be compared\n", entry.path().filename().c_str());
            else
                std::printf("  %-36s %8ld pixels differ, by at most %d\n", entry.path().filename().c_str(),
                            d.pixels, d.largest);
        }
    }
    return 0;
}
