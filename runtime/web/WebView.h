#pragma once
// An in-app web page over a rectangle of the stage.
//
// The page is fetched over http or https (rt::Net, its size capped like every download), laid out
// by an embeddable HTML and CSS engine and drawn as ordinary display objects (text fields, shapes,
// bitmaps) inside one container that sits on top of the stage, clipped to the view port. So it
// goes through the stage's letterbox like everything else, and draws the same in a window and
// headless. No script runs and no style sheet or page is fetched beyond the page itself and its
// pictures (capped like every picture download), and pictures only from the page's own scheme, host
// and port. A page beyond what the engine can lay out in good time (PageCheck.h) shows the same note
// as a page that cannot be fetched. The page is laid out when it arrives and when the view port
// changes; pictures that arrive are laid out together on the next frame.
//
// The pointer: a drag scrolls the page up and down; a tap on a link opens its address outside the
// app through rt::Links (http, https and market only; anything else is refused there).
//
// Lifetime: the view belongs to whoever made it. dispose() (or destroying it) takes the page off
// the stage and cancels what is still on its way. Main thread only.
#include "runtime/display/Container.h"
#include "runtime/display/Geometry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace rt {

class Stage;

class WebView {
  public:
    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Shows the page on the stage, above everything on it; null takes it off.
    void setStage(Stage* stage);
    Stage* stage() const { return stage_; }
    // Stage coordinates. nullopt: nowhere (the page is not shown).
    void setViewPort(std::optional<Rect> rect);
    const std::optional<Rect>& viewPort() const { return viewPort_; }

    // Fetches and shows the page; a page that cannot be fetched shows a short note instead.
    void loadURL(const std::string& url);
    // Shows markup as if it had come from baseUrl (which relative links resolve against).
    void loadString(const std::string& html, const std::string& baseUrl = {});
    const std::string& location() const { return location_; }
    bool isLoading() const;

    void dispose();
    bool isDisposed() const { return disposed_; }

    // Pixels the page is scrolled down by, and how far it can go.
    double scrollY() const { return scrollY_; }
    double maxScrollY() const;
    void setScrollY(double y);
    // The page's laid-out height in pixels (0 before it has loaded).
    double contentHeight() const;
    // Layouts of a page done since the view was made.
    int layoutCount() const { return layouts_; }
    // The engine's tree of the page shown: how deep it goes and how many elements, words and spaces
    // it holds (what the page check estimates from above).
    struct TreeSize {
        int depth = 0;
        std::size_t nodes = 0;
    };
    TreeSize treeSize() const;

    // The container drawn on the stage (for tests and the play-script runner).
    const ContainerPtr& view() const { return view_; }
    // Views on a stage now, across the program.
    static int shownCount();

  private:
    struct Page;
    void layOut();
    void redraw();
    void place();
    void onPress(Point stagePoint);
    void onMove(Point stagePoint);
    void onRelease(Point stagePoint);
    void listenToStage(bool on);

    Stage* stage_ = nullptr;
    std::optional<Rect> viewPort_;
    std::string location_;
    ContainerPtr view_;
    ContainerPtr content_;
    std::shared_ptr<DisplayObject> mask_;
    std::unique_ptr<Page> page_;
    double scrollY_ = 0;
    int layouts_ = 0;
    bool layoutDue_ = false;
    bool disposed_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    Point pressAt_{};
    double pressScroll_ = 0;
};

} // namespace rt
