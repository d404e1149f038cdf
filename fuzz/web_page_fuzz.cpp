// The web view's pages: markup and style sheets through the page check, then laid out and drawn by
// the engine. A page the check lets through must not build a tree much deeper or larger than it
// said.
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/net/Net.h"
#include "runtime/web/PageCheck.h"
#include "runtime/web/WebView.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Pages lay out with the runtime's fonts.
    static rt::Runtime runtime;
    // Refused pages and pictures say so in a line each: not worth printing a million times.
    rt::Log::setEchoToStdout(false);
    const std::string html(reinterpret_cast<const char*>(data), size);
    rt::PageMeasure measure;
    const bool shown = rt::checkPage(html, {}, &measure).empty();
    rt::WebView view;
    view.setViewPort(rt::Rect{0, 0, 890, 480});
    // Nothing answers there, and no request moves without the frame loop.
    view.loadString(html, "http://127.0.0.1:9/privacy.html");
    view.setScrollY(view.maxScrollY() / 2);
    if (shown) {
        // The check redoes the parser's repairs by hand, and a rare one it misses costs a level or
        // a few nodes: harmless, since what must hold is that what reaches the engine stays far
        // under where it breaks (its recursion overflowed near 20,000 levels). So the tree may pass
        // the estimate by kDepthSlack levels and half its nodes, no more: a miss that grows with the
        // page, as one per repeated piece of markup does, still goes past that and aborts. Misses
        // found stay strict rows of the check's own test.
        constexpr int kDepthSlack = 4;
        const rt::WebView::TreeSize tree = view.treeSize();
        if (tree.depth > measure.depth + kDepthSlack || tree.nodes > measure.nodes + measure.nodes / 2 + 16) {
            std::fprintf(stderr, "estimated depth %d, nodes %zu; the engine built depth %d, nodes %zu\n",
                         measure.depth, measure.nodes, tree.depth, tree.nodes);
            std::abort();
        }
    }
    view.dispose();
    // Cancelled requests are let go on the next network update, which never comes here.
    rt::Net::shutdown();
    return 0;
}
