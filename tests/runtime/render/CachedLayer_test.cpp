// The cached layer must never show a stale pixel: after each kind of change, the frame drawn over
// the layer is compared, pixel for pixel, with a fresh renderer's full drawing of the same tree.
// (The fresh renderer takes the label's text cache over, so the frame after a comparison draws
// from the label up again.)
#include "RenderFixture.h"

#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <functional>

namespace rt::test {
namespace {

ShapePtr box(double x, double y, double w, double h, unsigned rgb, double alpha = 1) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRoundRect(x, y, w, h, 12);
    return s;
}

class CachedLayerTest : public RenderTest {
  protected:
    // A wall of boxes (some translucent), a label and a masked panel, with one box on top.
    void build() {
        wall = make<Container>();
        for (int i = 0; i < 12; ++i) {
            auto b = box(10 + (i % 4) * 45, 10 + (i / 4) * 40, 40, 34, 0x204080 + unsigned(i) * 0x0a0a00,
                         i % 3 == 0 ? 0.6 : 1.0);
            b->setName("b" + std::to_string(i));
            wall->addChild(b);
        }
        label = make<TextField>();
        label->setText("aisle");
        label->setPosition(20, 130);
        wall->addChild(label);
        panel = make<Container>();
        panel->graphics().beginFill(0x30a030);
        panel->graphics().drawRect(0, 0, 80, 50);
        panel->setPosition(100, 130);
        auto window = make<Shape>();
        window->graphics().beginFill(0);
        window->graphics().drawRect(0, 0, 60, 30);
        window->setPosition(110, 140);
        panel->setMask(window);
        stage->addChild(wall);
        stage->addChild(panel);
        top = box(150, 20, 30, 30, 0xe03030);
        stage->addChild(top);
    }

    // A full drawing by a renderer that has no layer ye
    PixelImage reference() {
        SdlRenderer fresh(sdlRenderer());
        fresh.render(*stage, kOutput, kOutput);
        auto img = fresh.readPixels();
        EXPECT_TRUE(img.has_value());
        return img ? *img : PixelImage{};
    }

    // Frames until the layer has been taken and is in use.
    void settle() {
        for (int i = 0; i < 5; ++i) frame();
        ASSERT_GT(renderer->stats().objectsFromLayer, 0);
    }

    std::shared_ptr<Container> wall, panel;
    std::shared_ptr<TextField> label;
    ShapePtr top;
};

int differing(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += (a.pixels[i] & 0xffffff) != (b.pixels[i] & 0xffffff);
    return n;
}

TEST_F(CachedLayerTest, AStaticScreenIsOneCopyWithThePixelsOfAFullDrawing) {
    build();
    frame();
    int drawn = renderer->stats().objectsDrawn;
    EXPECT_EQ(renderer->stats().objectsFromLayer, 0) << "nothing is cached before it has stayed";
    settle();
    EXPECT_EQ(renderer->stats().objectsDrawn, 0);
    EXPECT_EQ(renderer->stats().objectsFromLayer, drawn);
    EXPECT_EQ(renderer->stats().layerCaptures, 0) << "taken once, then only copied back";
    PixelImage now = frame();
    EXPECT_EQ(differing(now, reference()), 0);
}

TEST_F(CachedLayerTest, EveryChangeShowsInTheNextFrame) {
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    std::vector<Case> cases = {
        {"the top box moves", [this] { top->setX(120); }},
        {"a box of the wall moves", [this] { wall->getChildAt(5)->setY(3); }},
        {"a box is drawn again in another colour",
         [this] {
             auto& g = std::static_pointer_cast<Shape>(wall->getChildAt(2))->graphics();
             g.clear();
             g.beginFill(0xffff00);
             g.drawRoundRect(100, 10, 40, 34, 12);
         }},
        {"a box goes and a new one of the same shape elsewhere takes its place",
         [this] {
             wall->removeChildAt(0);
             wall->addChildAt(box(10, 90, 40, 34, 0x00ffff), 0);
         }},
        {"the wall fades", [this] { wall->setAlpha(0.5); }},
        {"a box hides", [this] { wall->getChildAt(7)->setVisible(false); }},
        {"the label changes", [this] { label->setText("shelf"); }},
        {"the mask moves", [this] { panel->mask()->setX(90); }},
        {"the background changes",
         [this] {
             stage->setBackgroundColor({0, 0, 0, 255});
         }},
        {"a child is added under everything",
         [this] { stage->addChildAt(box(0, 0, 200, 200, 0x808080, 0.3), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        stage->setBackgroundColor({255, 255, 255, 255});
        build();
        settle();
        c.change();
        PixelImage now = frame();
        EXPECT_EQ(differing(now, reference()), 0);
        // And again once the changed screen has settled into a new layer.
        settle();
        now = frame();
        EXPECT_EQ(differing(now, reference()), 0);
    }
}

TEST_F(CachedLayerTest, AnAnimationOnTopLeavesWhatIsBelowItInTheLayer) {
    build();
    settle();
    int all = renderer->stats().objectsFromLayer;
    PixelImage now;
    for (int i = 0; i < 6; ++i) {
        top->setX(-i * 5);
        now = frame();
    }
    EXPECT_EQ(renderer->stats().objectsFromLayer, all - 1);
    EXPECT_EQ(renderer->stats().objectsDrawn, 1);
    EXPECT_EQ(differing(now, reference()), 0);
}

TEST_F(CachedLayerTest, AnAnimationUnderEverythingKeepsTheLayerOff) {
    build();
    for (int i = 0; i < 8; ++i) {
        wall->getChildAt(0)->setX(i);
        frame();
        EXPECT_EQ(renderer->stats().objectsFromLayer, 0);
        EXPECT_EQ(renderer->stats().layerCaptures, 0);
    }
}

} // namespace
} // namespace rt::test

namespace rt::test {
namespace {

// Drawings wholly off the output are left off the list; one that reaches in by a sliver still
// shows that sliver.
TEST_F(RenderTest, OnlyDrawingsWhollyOffTheOutputAreLeftOut) {
    struct Case {
        std::string name;
        Rect rect;
        int probeX, probeY; // a pixel the sliver covers, or -1
    };
    const std::vector<Case> cases = {
        {"left sliver", {-10, 50, 11, 20}, 0, 55}, {"right sliver", {199.4, 50, 10, 20}, 199, 55},
        {"top sliver", {50, -10, 20, 11}, 55, 0},  {"bottom sliver", {50, 199.4, 20, 10}, 55, 199},
        {"left, off", {-30, 50, 20, 20}, -1, -1},  {"below, off", {50, 230, 20, 20}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto s = make<Shape>();
        s->graphics().beginFill(0xff0000);
        s->graphics().drawRect(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        stage->addChild(s);
        auto img = frame();
        if (c.probeX >= 0) {
            EXPECT_TRUE(colorNear(img, c.probeX, c.probeY, 0xff0000, 0));
            EXPECT_EQ(renderer->stats().objectsDrawn, 1);
        } else {
            EXPECT_EQ(renderer->stats().objectsDrawn, 0);
        }
    }
}

} // namespace
} // namespace rt::test
