// Translucent fills go out as copies of a block of their colour instead of SDL's blended
// triangles; each case is drawn both ways over the same picture and compared pixel by pixel.
#include "RenderFixture.h"

#include "runtime/display/Shape.h"
#include "runtime/render/Tessellator.h"

#include <functional>

namespace rt::test {
namespace {

ShapePtr stripes() {
    auto s = make<Shape>();
    const unsigned colours[] = {0x204080, 0xe0a020, 0x30a030, 0x902060, 0x101010};
    for (int i = 0; i < 5; ++i) {
        s->graphics().beginFill(colours[i]);
        s->graphics().drawRect(0, i * 40, 200, 40);
    }
    return s;
}

TEST_F(RenderTest, TranslucentFillsBlendAsSdlsTrianglesWould) {
    struct Case {
        std::string name;
        std::function<void(Graphics&)> draw;
        bool asBlocks; // whether the fill can take the blocks (no pixel covered twice)
    };
    const std::vector<Case> cases = {
        {"circle", [](Graphics& g) { g.beginFill(0xffffff, 0.5), g.drawCircle(90, 110, 53.3); }, true},
        {"rounded rectangle",
         [](Graphics& g) { g.beginFill(0xff0000, 0.3), g.drawRoundRect(17.5, 30.2, 150, 90, 24); }, true},
        // Its outline, truncated to whole pixels, folds, so SDL blends some pixels twice: left to SDL.
        {"thin ellipse", [](Graphics& g) { g.beginFill(0x00ff00, 0.7), g.drawEllipse(5, 60, 190, 13); },
         false},
        {"concave outline",
         [](Graphics& g) {
             g.beginFill(0x0000ff, 0.45);
             g.moveTo(20, 20), g.lineTo(180, 40), g.lineTo(100, 80), g.lineTo(170, 170), g.lineTo(30, 150);
             g.endFill();
         },
         true},
        {"stroke (overlapping joins, left to SDL)",
         [](Graphics& g) {
             g.lineStyle(9, 0xffff00, 0.6);
             g.moveTo(20, 180), g.lineTo(100, 20), g.lineTo(180, 180);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        stage->addChild(stripes());
        auto shape = make<Shape>();
        c.draw(shape->graphics());
        stage->addChild(shape);
        renderer = std::make_unique<SdlRenderer>(sdlRenderer());
        PixelImage ours = frame();
        EXPECT_EQ(renderer->stats().sdlTriangles == 0, c.asBlocks);

        // The stripes as before, then the shape's triangles straight to SDL, blended.
        stage->removeChild(*shape);
        renderer = std::make_unique<SdlRenderer>(sdlRenderer());
        renderer->render(*stage, kOutput, kOutput);
        Mesh mesh = tessellate(shape->graphics().paths());
        std::vector<SDL_Vertex> v;
        for (const MeshVertex& mv : mesh.vertices)
            v.push_back({{mv.x, mv.y}, {mv.color.r, mv.color.g, mv.color.b, mv.color.a}, {0, 0}});
        SDL_SetRenderDrawBlendMode(sdlRenderer(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdlRenderer(), nullptr, v.data(), int(v.size()), mesh.indices.data(),
                           int(mesh.indices.size()));
        auto theirs = renderer->readPixels();
        ASSERT_TRUE(theirs.has_value());
        int differ = 0;
        for (std::size_t i = 0; i < ours.pixels.size(); ++i)
            differ += (ours.pixels[i] & 0xffffff) != (theirs->pixels[i] & 0xffffff);
        EXPECT_EQ(differ, 0);
        EXPECT_GT(countUnlike(ours, 0, 0, kOutput, kOutput, 0x204080), 0);
    }
}

} // namespace
} // namespace rt::test
