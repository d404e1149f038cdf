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

TEST_F(CachedLayerTest, AnAnimationIsDrawnAgainOnlyWhereItMoves) {
    struct Case {
        std::string name;
        std::function<void(int)> step; // frame i of the animation
    };
    const std::vector<Case> cases = {
        {"the top box", [this](int i) { top->setX(150 - i * 5); }},
        {"a box under everything", [this](int i) { wall->getChildAt(0)->setX(i); }},
        {"the label's colour under the panel",
         [this](int i) { label->setTextColor(i % 2 ? 0xff0000 : 0x0000ff); }},
        {"the masked panel's window", [this](int i) { panel->mask()->setY(140 + i % 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        build();
        settle();
        int all = renderer->stats().objectsFromLayer;
        PixelImage now;
        for (int i = 1; i <= 6; ++i) {
            c.step(i);
            now = frame();
            if (i == 1) continue; // the first change keeps nothing yet
            EXPECT_GT(renderer->stats().objectsFromLayer, 0) << "frame " << i;
            EXPECT_LT(renderer->stats().objectsDrawn, all) << "frame " << i;
        }
        EXPECT_EQ(differing(now, reference()), 0);
    }
}

TEST_F(CachedLayerTest, WhenEverythingMovesNothingIsKept) {
    build();
    for (int i = 0; i < 8; ++i) {
        wall->setX(i * 3);
        panel->setX(100 - i * 3);
        top->setY(20 + i * 4);
        frame();
        EXPECT_EQ(renderer->stats().objectsFromLayer, 0);
        EXPECT_EQ(renderer->stats().layerCaptures, 0);
    }
}

// A dialog over a screen that goes on moving: a dim over the whole stage and a panel with labels
// (one scaled, one turned, one masked) above flakes falling through all of it. Every frame drawn
// from the last one's copy has the pixels of a full drawing. (Compared every tenth frame: a
// comparison hands the labels' caches to the fresh renderer, so the next frames draw them anew.)
TEST_F(CachedLayerTest, ADialogOverFallingFlakesHasThePixelsOfAFullDrawing) {
    std::vector<ShapePtr> flakes;
    for (int i = 0; i < 12; ++i) {
        auto f = make<Shape>();
        f->graphics().beginFill(0xffffff, i % 2 ? 1.0 : 0.7);
        f->graphics().drawEllipse(0, 0, 7, 7);
        f->setPosition(8 + i * 16, -10);
        stage->addChild(f);
        flakes.push_back(f);
    }
    stage->addChildAt(box(0, 0, 200, 200, 0x2050a0), 0);
    auto dim = make<Shape>();
    dim->graphics().beginFill(0, 0.45);
    dim->graphics().drawRect(0, 0, 200, 200);
    stage->addChild(dim);
    auto dialog = make<Container>();
    dialog->addChild(box(30, 40, 140, 110, 0xf0e0c0));
    auto title = make<TextField>();
    title->setText("Leave?");
    title->setPosition(50, 50);
    title->setScale(1.37);
    dialog->addChild(title);
    auto turned = make<TextField>();
    turned->setText("yes");
    turned->setPosition(60, 100);
    turned->setRotation(17);
    dialog->addChild(turned);
    auto masked = make<Container>();
    masked->addChild(box(100, 100, 60, 40, 0x30a030, 0.8));
    auto note = make<TextField>();
    note->setText("no no");
    note->setPosition(104, 110);
    masked->addChild(note);
    auto window = make<Shape>();
    window->graphics().beginFill(0);
    window->graphics().drawRoundRect(105, 105, 45, 30, 10);
    masked->setMask(window);
    dialog->addChild(masked);
    stage->addChild(dialog);
    // Flakes under the dim and above it.
    for (int i = 0; i < 4; ++i) {
        auto f = make<Shape>();
        f->graphics().beginFill(0xffff80, 0.6);
        f->graphics().drawRect(0, 0, 5, 5);
        f->setPosition(30 + i * 40, 0);
        stage->addChild(f);
        flakes.push_back(f);
    }
    int kept = 0;
    for (int i = 1; i <= 60; ++i) {
        for (std::size_t k = 0; k < flakes.size(); ++k) {
            flakes[k]->setY(flakes[k]->y() + 1.7 + double(k % 5) * 0.9);
            flakes[k]->setX(flakes[k]->x() + std::sin(i * 0.3 + double(k)) * 1.3);
        }
        PixelImage now = frame();
        kept += renderer->stats().objectsFromLayer > 0;
        if (i % 10 == 0) {
            EXPECT_EQ(differing(now, reference()), 0) << "frame " << i;
        }
    }
    EXPECT_GT(kept, 30) << "most frames start from the last one";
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
