/*
 * Puts small trees of display objects on the fixture's stage, renders them in software and
 * compares chosen output pixels with colours worked out by hand. A test builds its objects, calls
 * `frame()`, which renders and reads the picture back, and passes the image to `expectProbes`,
 * `colorNear` or `countUnlike`. Table-driven tests reuse one stage, so their loops empty it before
 * adding the next case. The renderer's counters describe the latest frame only, so they must be
 * read before `frame()` is called again. Cache behaviour is checked through those counters and
 * through the identity of a shape's `renderCache`.
 */
#include "RenderFixture.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/display/VectorImage.h"
#include "support/Scratch.h"

#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace rt::test {
namespace {

// Matches the background the fixture gives its stage, so a probe for white means that nothing
// visible was painted there.
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kRed = 0xff0000;

// The alpha here belongs to the fill, not to the object; a test that needs object alpha calls
// `setAlpha` on the result, and the two multiply.
ShapePtr rect(double x, double y, double w, double h, unsigned rgb = kRed, double alpha = 1) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

struct Probe {
    int x, y;
    std::uint32_t rgb;
};

// Uses EXPECT, so one failing probe does not hide the others, and the default tolerance of 8 a
// channel from `colorNear`.
void expectProbes(const PixelImage& img, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) EXPECT_TRUE(colorNear(img, p.x, p.y, p.rgb));
}

TEST_F(RenderTest, FilledRectLandsOnItsPixels) {
    stage->addChild(rect(20, 30, 50, 40));
    auto img = frame();
    // Coverage is half-open: x runs from 20 up to but not including 20 + 50 = 70, and y from 30 up
    // to 70. So (69,69) is the last red pixel, while column 70, row 70, column 19 and row 29 stay
    // white.
    expectProbes(img, {{20, 30, kRed},
                       {69, 69, kRed},
                       {45, 50, kRed},
                       {19, 50, kWhite},
                       {70, 50, kWhite},
                       {45, 29, kWhite},
                       {45, 70, kWhite},
                       {150, 150, kWhite}});
}

TEST_F(RenderTest, TransformsConcatenateDownTheTree) {
    struct Case {
        std::string name;
        // A function rather than a finished object, so each tree is built only when its case runs.
        std::function<DisplayObjectPtr()> build;
        std::vector<Probe> probes;
    };
    std::vector<Case> cases = {
        {"translate",
         [] {
             auto s = rect(0, 0, 20, 20);
             s->setPosition(50, 50);
             return s;
         },
         {{60, 60, kRed}, {45, 60, kWhite}, {75, 60, kWhite}}},
        {"scale",
         [] {
             auto s = rect(0, 0, 20, 20);
             s->setPosition(50, 50);
             // Scaling works about the object's own origin: the square runs from 50 to 50 + 20 * 2
             // = 90, which puts 85 inside and 95 outside.
             s->setScale(2);
             return s;
         },
         {{85, 85, kRed}, {95, 95, kWhite}}},
        {"rotate 90 clockwise",
         [] {
             auto s = rect(0, 0, 40, 10);
             s->setPosition(100, 100);
             // With y pointing down, a clockwise quarter turn sends local (x, y) to (-y, x). The
             // 40 x 10 bar then covers x 90 to 100 and y 100 to 140, so (95,120) is red and
             // (105,120), on the other side of the pivot, is white.
             s->setRotation(90);
             return s;
         },
         {{95, 120, kRed}, {120, 95, kWhite}, {105, 120, kWhite}}},
        {"nested",
         [] {
             auto c = make<MovieClip>();
             c->setPosition(50, 0);
             c->setScale(2);
             auto s = rect(0, 0, 10, 10);
             // The parent's scale applies to the child's position as well as its size: x starts at
             // 50 + 2 * 10 = 70, y at 2 * 10 = 20, and the side is 20. Red therefore covers x 70
             // to 90, between the white probes at 65 and 95.
             s->setPosition(10, 10);
             c->addChild(s);
             return c;
         },
         {{80, 30, kRed}, {65, 30, kWhite}, {95, 30, kWhite}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        stage->addChild(c.build());
        expectProbes(frame(), c.probes);
    }
}

TEST_F(RenderTest, AlphaMultipliesDownTheTree) {
    auto half = rect(0, 0, 50, 50);
    half->setAlpha(0.5);
    stage->addChild(half);

    auto outer = make<MovieClip>();
    outer->setAlpha(0.5);
    auto inner = rect(100, 0, 50, 50, kRed, 0.5); // fill alpha counts too
    outer->addChild(inner);
    stage->addChild(outer);

    auto img = frame();
    // Over white, half alpha leaves green and blue at 255 * 0.5, about 0x80. In the nested case
    // 0.5 * 0.5 = 0.25 leaves 255 * 0.75, about 0xbf. The tolerance of 3 covers rounding only.
    EXPECT_TRUE(colorNear(img, 25, 25, 0xff8080, 3));
    EXPECT_TRUE(colorNear(img, 125, 25, 0xffbfbf, 3));
}

TEST_F(RenderTest, ConcavePolygonLeavesItsNotchEmpty) {
    auto s = make<Shape>();
    s->graphics().beginFill(kRed);
    s->graphics().drawPolygon({{20, 20}, {180, 20}, {180, 60}, {60, 60}, {60, 180}, {20, 180}});
    stage->addChild(s);
    // The outline is an L. (70,70) lies just past the inner corner at (60,60), within the convex
    // hull, so filling the hull instead of the outline would turn it red.
    expectProbes(frame(), {{40, 100, kRed}, {120, 40, kRed}, {120, 120, kWhite}, {70, 70, kWhite}});
}

TEST_F(RenderTest, HiddenObjectsAndMasksAreNotDrawn) {
    auto hidden = rect(0, 0, 50, 50);
    hidden->setVisible(false);
    auto clear = rect(50, 0, 50, 50);
    clear->setAlpha(0);
    auto parent = make<MovieClip>();
    parent->setVisible(false);
    parent->addChild(rect(100, 0, 50, 50)); // visible child of a hidden parent
    auto mask = rect(0, 100, 100, 100, 0x0000ff);
    // Twice as wide as its mask, so (150,150) is white only if the mask cuts it at x = 100.
    auto masked = rect(0, 100, 200, 100);
    masked->setMask(mask);
    for (auto& d : std::vector<DisplayObjectPtr>{hidden, clear, parent, mask, masked}) stage->addChild(d);

    auto img = frame();
    expectProbes(
        img, {{25, 25, kWhite}, {75, 25, kWhite}, {125, 25, kWhite}, {50, 150, kRed}, {150, 150, kWhite}});
}

TEST_F(RenderTest, RoundedRectMaskClipsShapesWhereverTheMaskIs) {
    auto content = make<MovieClip>();
    content->addChild(rect(0, 0, 200, 200));
    auto mask = make<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRoundRect(0, 0, 100, 100, 60);
    mask->setPosition(50, 50); // the mask's own placement, off the display
    content->setMask(mask);
    stage->addChild(content);

    auto img = frame();
    // The mask covers 50 to 150 both ways, and its 60 is the full width of the corner ellipse, a
    // radius of 30. The first corner's centre is (80,80): (53,53) is about 38 away and cut off,
    // (62,62) about 25 away and kept. Taking 60 as the radius would lose (62,62) too.
    expectProbes(img, {{100, 100, kRed},
                       {100, 52, kRed},
                       {52, 100, kRed},
                       {53, 53, kWhite},
                       {147, 147, kWhite},
                       {40, 100, kWhite},
                       {160, 100, kWhite},
                       {62, 62, kRed}});

    // Moving the masked object does not move the mask.
    content->setX(100);
    img = frame();
    // The red now starts at x = 100 while the mask still spans 50 to 150, so they overlap from 100
    // to 150 and (60,100) has become white.
    expectProbes(img, {{100, 100, kRed}, {60, 100, kWhite}, {40, 100, kWhite}});

    // A mask inside a masked object clips to both.
    content->setX(0);
    auto child = rect(0, 0, 200, 200, 0x00ff00);
    auto childMask = rect(120, 0, 80, 200);
    child->setMask(childMask);
    content->addChild(child);
    img = frame();
    // Green shows only where both masks overlap, x 120 to 150. (170,100) is inside the child's
    // mask but outside the outer one, and (130,40) is above the outer mask's top at 50.
    expectProbes(img, {{130, 100, 0x00ff00}, {100, 100, kRed}, {170, 100, kWhite}, {130, 40, kWhite}});
}

TEST_F(RenderTest, RoundedRectMaskClipsText) {
    // Full blocks make a solid black band that the mask's corners cut visibly.
    auto tf = make<TextField>();
    tf->setDefaultTextFormat({.size = 80, .color = 0x000000});
    tf->setBoxSize(200, 200);
    tf->setText("\u2588\u2588\u2588\u2588");
    tf->setPosition(-10, 0);
    stage->addChild(tf);
    auto img = frame();
    // These stop the test on failure: (22,22) being white later proves clipping only if the glyphs
    // covered it before the mask was set.
    ASSERT_TRUE(colorNear(img, 30, 40, 0x000000)) << "the glyphs cover the probes unmasked";
    ASSERT_TRUE(colorNear(img, 22, 22, 0x000000));

    auto mask = make<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRoundRect(20, 20, 160, 60, 40);
    tf->setMask(mask);
    img = frame();
    expectProbes(img, {{30, 40, 0x000000},
                       {100, 50, 0x000000},
                       {100, 21, 0x000000},
                       {22, 22, kWhite},
                       {177, 77, kWhite},
                       {100, 85, kWhite},
                       {10, 50, kWhite}});
}

TEST_F(RenderTest, LetterboxCentresTheStageBetweenBlackBars) {
    // `frame()` draws whatever `stage` holds, so replacing the fixture's stage is enough to change
    // the aspect ratio.
    stage = make<Stage>(100, 50);
    stage->setBackgroundColor({0, 255, 0, 255});
    // Stage rows 10 to 20 land on output rows 50 + 2 * 10 = 70 to 90, so the probes at y = 80 hit
    // it across the full width.
    auto spill = rect(-50, 10, 300, 10); // reaches past the stage on both sides
    stage->addChild(spill);
    auto img = frame();
    // Scale 2: the stage fills 200 x 100 from y = 50.
    expectProbes(img, {{100, 25, 0x000000},
                       {100, 175, 0x000000},
                       {100, 100, 0x00ff00},
                       {100, 49, 0x000000},
                       {100, 50, 0x00ff00},
                       {100, 149, 0x00ff00},
                       {100, 150, 0x000000},
                       {100, 80, kRed},
                       {2, 80, kRed},
                       {198, 80, kRed}});

    // The tall case: scale 2 gives 100 x 200, leaving bars 50 wide at the left and right.
    stage = make<Stage>(50, 100);
    stage->setBackgroundColor({0, 255, 0, 255});
    img = frame();
    expectProbes(img, {{25, 100, 0x000000}, {175, 100, 0x000000}, {100, 100, 0x00ff00}});
}

TEST_F(RenderTest, TextDrawsInItsColoursInsideItsBox) {
    auto tf = make<TextField>();
    tf->setDefaultTextFormat({.size = 20, .color = 0x000000});
    tf->setBoxSize(180, 30);
    tf->setPosition(10, 10);
    tf->setHtmlText("black <font color=\"#ff0000\">RED RED</font>\nsecond line hidden below");
    stage->addChild(tf);
    auto img = frame();
    EXPECT_GT(countUnlike(img, 10, 10, 190, 40, kWhite), 50);
    EXPECT_EQ(countUnlike(img, 0, 40, 200, 200, kWhite), 0) << "lines below the box are clipped";
    int reddish = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 190; ++x) {
            std::uint32_t p = img.at(x, y);
            // Needs strong red and little green, which leaves out black text, the white background
            // and the paler blended edges of the red glyphs.
            if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 60) ++reddish;
        }
    EXPECT_GT(reddish, 30);

    // Scrolled to the end, the second line shows instead of the first.
    tf->scrollToEnd();
    auto scrolled = frame();
    // Lines count from 1, so 2 means the second line is at the top of the box.
    EXPECT_EQ(tf->scrollV(), 2);
    int stillRed = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 190; ++x) {
            std::uint32_t p = scrolled.at(x, y);
            if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 60) ++stillRed;
        }
    EXPECT_EQ(stillRed, 0);
    EXPECT_GT(countUnlike(scrolled, 10, 10, 190, 40, kWhite), 50);
}

TEST_F(RenderTest, VectorImageRastersAtItsShownSize) {
    auto img = make<VectorImage>(std::string(SHOP_TEST_FIXTURES) + "/render/flag.svg");
    ASSERT_TRUE(img->isValid());
    EXPECT_EQ(img->localBounds(), (Rect{0, 0, 20, 10}));
    img->setPosition(20, 20);
    img->setScale(4); // 80 x 40 on the output
    stage->addChild(img);
    auto px = frame();
    // The 20 x 10 art covers x 20 to 100 and y 20 to 60, and its colours meet at x = 60, between
    // the probes at 58 and 62.
    expectProbes(px, {{30, 30, kRed},
                      {58, 58, kRed},
                      {62, 30, 0x0000ff},
                      {98, 58, 0x0000ff},
                      {102, 30, kWhite},
                      {30, 62, kWhite}});
    EXPECT_EQ(renderer->stats().texturesCreated, 1);

    img->setScale(4.5);
    frame();
    EXPECT_EQ(renderer->stats().texturesCreated, 0) << "a small change keeps the raster";
    img->setScale(8);
    frame();
    EXPECT_EQ(renderer->stats().texturesCreated, 1) << "a large change rasters again";

    // A size given stretches the art to it.
    auto sized = VectorImage::fromSource("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 2'>"
                                         "<rect width='4' height='2' fill='#00ff00'/></svg>",
                                         {.width = 40});
    // Only the width is given; the height follows the viewBox ratio, 40 * 2 / 4 = 20.
    EXPECT_EQ(sized->localBounds(), (Rect{0, 0, 40, 20}));
}

TEST_F(RenderTest, BrokenVectorImagesLogOnceAndDrawNothing) {
    struct Case {
        std::string path;
        std::string error;
    };
    // A FIFO in place of the art would block the open until something wrote to it.
    testsupport::ScratchDir work{"svg"};
    const auto fifo = work.path() / "art.svg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string fixtures = SHOP_TEST_FIXTURES;
    for (const Case& c :
         {Case{fixtures + "/render/no-such.svg", "cannot read SVG"},
          Case{fixtures + "/render/broken.svg", "malformed SVG"},
          Case{fifo.string(), "cannot read SVG " + fifo.string() + ": it is a FIFO, not a regular file"}}) {
        // The fixture's tap collects lines for the whole test, so this must run before the image
        // is made for the count below to cover this case alone.
        logLines.clear();
        auto img = make<VectorImage>(c.path, VectorImageSize{30, 30});
        EXPECT_FALSE(img->isValid());
        EXPECT_EQ(img->localBounds(), (Rect{0, 0, 30, 30})) << "a given size holds the layout";
        stage->removeChildren();
        stage->addChild(img);
        auto px = frame();
        // A second drawing of the same broken image must not add another log line.
        frame();
        EXPECT_EQ(countUnlike(px, 0, 0, kOutput, kOutput, kWhite), 0);
        // Stops here on a wrong count, since the checks below index the first line.
        ASSERT_EQ(logLines.size(), 1u) << c.path;
        EXPECT_NE(logLines[0].find(c.error), std::string::npos) << logLines[0];
        EXPECT_EQ(logLines[0].rfind("[RUNTIME]: ", 0), 0u);
    }
}

TEST_F(RenderTest, BitmapsUploadAgainWhenTheirPixelsChange) {
    auto data = std::make_shared<BitmapData>(2, 2, 0xffff0000);
    data->setPixel32(1, 0, 0xff00ff00);
    data->setPixel32(0, 1, 0xff0000ff);
    data->setPixel32(1, 1, 0x00000000); // transparent
    auto bmp = make<Bitmap>(data, false);
    // Each source pixel becomes a 50 x 50 block, so the probes at 25 and 75 sit in the middle of
    // the blocks.
    bmp->setScale(50);
    stage->addChild(bmp);
    auto img = frame();
    expectProbes(
        img, {{25, 25, kRed}, {75, 25, 0x00ff00}, {25, 75, 0x0000ff}, {75, 75, kWhite}, {150, 150, kWhite}});

    data->setPixel32(0, 0, 0xff000000);
    img = frame();
    EXPECT_TRUE(colorNear(img, 25, 25, 0x000000));
    EXPECT_EQ(renderer->stats().texturesCreated, 0) << "same size: the texture is updated in place";
}

TEST_F(RenderTest, CachesSurviveFramesAndFollowChanges) {
    auto s = rect(0, 0, 10, 10);
    stage->addChild(s);
    auto a = make<TextField>();
    auto b = make<TextField>();
    a->setText("same words");
    b->setText("same words");
    b->setY(50);
    stage->addChild(a);
    stage->addChild(b);

    frame();
    EXPECT_EQ(renderer->stats().texturesCreated, 1) << "one texture for equal runs";
    auto mesh = s->graphics().renderCache;
    // Without this, two null caches would pass the equality check after the next frame.
    ASSERT_NE(mesh, nullptr);
    frame();
    EXPECT_EQ(renderer->stats().texturesCreated, 0);
    EXPECT_EQ(s->graphics().renderCache, mesh);
    EXPECT_GE(renderer->stats().drawCalls, 1);
    // Two triangles for the rectangle plus two for each of the two labels, at least 6.
    EXPECT_GE(renderer->stats().triangles, 2 + 2 * 2);

    s->graphics().drawRect(50, 50, 10, 10);
    auto img = frame();
    // Adding to the drawing must replace the cached mesh; a kept one would leave the new square
    // out.
    EXPECT_NE(s->graphics().renderCache, mesh);
    EXPECT_TRUE(colorNear(img, 55, 55, kRed));
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    stage->addChild(rect(0, 0, 100, 200));
    frame();
    // The process id keeps test processes running at the same time from writing the same file.
    auto path =
        std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->saveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks the surface format from the file, so it is converted to 32-bit ARGB before
    // pixels are read as whole integers.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    auto at = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so a row's step is pitch / 4 pixels
        // rather than the width. The mask drops alpha to match the colour constants.
        return static_cast<const std::uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xffffff;
    };
    EXPECT_EQ(argb->w, kOutput);
    EXPECT_EQ(at(50, 100), kRed);
    EXPECT_EQ(at(150, 100), kWhite);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    // A path that cannot be written is reported through the return value.
    EXPECT_FALSE(renderer->saveScreenshot("/no/such/dir/shot.png"));
}

} // namespace
} // namespace rt::test
