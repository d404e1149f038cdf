/*
 * Fetches a page, has the litehtml engine lay it out, and turns the engine's drawing calls into
 * text fields, shapes and bitmaps inside a masked container. Each load makes a new Page, which is
 * the engine's container and also owns the fonts, pictures and downloads; loadString measures the
 * markup before the engine sees it. layOut sets the size, renders and then redraws, while
 * scrolling only moves the finished container. Words are gathered into runs that must be flushed
 * before another kind of object is added, or the stacking order would change. Picture callbacks
 * only mark a layout as due, and the frame listener carries it out.
 */
#include "runtime/web/WebView.h"

#include "runtime/app/Links.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/net/Net.h"
#include "runtime/text/Font.h"
#include "runtime/web/PageCheck.h"

#include <litehtml.h>
#include <litehtml/url.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace rt {
namespace {

// The one face used whatever family a page names: create_font ignores the requested name. The body
// rule in kDefaultStyle names the same face.
constexpr const char* kFace = "DejaVu Sans";
// Kept equal to the body font size in kDefaultStyle, so text measured before and after that rule
// applies agrees.
constexpr int kDefaultFontSize = 18;
// A press that moves less than this is a tap, not a drag (stage pixels).
constexpr double kDragSlop = 10;
// Text sizes a page may use (pixels); others are brought into this range.
constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 96;
// Pictures one page may ask for; the rest stay empty.
constexpr std::size_t kMaxPictures = 32;

// The engine's defaults for every element it knows; pages style themselves on top of them.
constexpr const char* kDefaultStyle = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, h1, h2, h3, h4, h5, h6, ol, p, ul,
center, hr, menu, pre, header, footer, nav, section, article, main, aside, figure { display: block; }
li { display: list-item; }
head, script, style, title, meta, link, noscript, template, base { display: none; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
td, th { display: table-cell; padding: 2px 6px; }
th { font-weight: bold; }
body { margin: 14px 18px; color: #263238; background-color: #ffffff; font-family: "DejaVu Sans";
       font-size: 18px; line-height: 1.4; }
h1 { font-size: 1.9em; font-weight: bold; margin: 0.4em 0; }
h2 { font-size: 1.5em; font-weight: bold; margin: 0.6em 0 0.4em 0; }
h3 { font-size: 1.25em; font-weight: bold; margin: 0.6em 0 0.3em 0; }
h4, h5, h6 { font-size: 1em; font-weight: bold; margin: 0.6em 0 0.3em 0; }
p, dl, pre, blockquote { margin: 0.6em 0; }
blockquote { margin-left: 1.5em; }
ul, ol { margin: 0.6em 0; padding-left: 1.6em; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
dd { margin-left: 1.5em; }
b, strong, dt { font-weight: bold; }
i, em, cite { font-style: italic; }
u { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a { color: #00796b; text-decoration: underline; }
small { font-size: 0.85em; }
big { font-size: 1.2em; }
img { display: inline-block; }
hr { border-top: 1px solid #b0bec5; margin: 0.6em 0; height: 0; }
pre { white-space: pre; }
center { text-align: center; }
)css";

// Stands in both for a page that could not be fetched and for one that checkPage turned down.
constexpr const char* kUnreachablePage = "<html><body><h2>This page could not be opened.</h2>"
                                         "<p>Check the connection and try again later.</p></body></html>";

// Packs to 0xRRGGBB and drops the alpha, which callers hand on separately as a fraction of 255.
unsigned rgbOf(const litehtml::web_color& c) {
    return unsigned(c.red) << 16 | unsigned(c.green) << 8 | unsigned(c.blue);
}

// Changed only in setStage, which adds one on joining a stage and takes one off on leaving it, so
// moving between two stages leaves the count as it was.
int liveShown = 0;

// "scheme://authority" of an absolute address, lower case; empty for anything else.
std::string originOf(const std::string& address) {
    // The authority keeps a port if there is one, so two addresses that differ only in port count
    // as different origins.
    litehtml::url u(address);
    if (!u.has_scheme() || !u.has_authority()) return {};
    std::string origin = u.scheme() + "://" + u.authority();
    for (auto& c : origin) c = char(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

} // namespace

// The engine's side: it measures and draws through this, and the page's display objects are made
// here, in the order the engine draws.
struct WebView::Page final : litehtml::document_container {
    // What a font handle stands for. The size is the one really opened, after clamping and
    // rounding, and font may be null, in which case metrics are worked out from the size.
    struct FontEntry {
        const Font* font = nullptr;
        int size = 0;
        bool bold = false;
        unsigned decoration = 0;
    };
    // Neighbouring words of one font and colour on one line become one text field.
    // Page pixels, kept wide: a style sheet can put text anywhere an int reaches.
    struct Run {
        // A handle from create_font: the index into fonts plus one.
        litehtml::uint_ptr font = 0;
        unsigned rgb = 0;
        int alpha = 255;
        double x = 0, y = 0, endX = 0;
        std::string text;
    };
    // The entry exists from the moment of the request, and data stays null until the picture
    // arrives. A failed download leaves it null, so the picture keeps taking no room and is not
    // asked for again.
    struct Picture {
        BitmapDataPtr data;
        Download download;
    };

    // The default style has to be in the context before a document is created from it.
    explicit Page(WebView& owner) : owner(owner) { context.load_master_stylesheet(kDefaultStyle); }

    WebView& owner;
    litehtml::context context;
    // Declared after context, so it is destroyed first, while the context it was built from still
    // exists.
    litehtml::document::ptr document;
    std::vector<FontEntry> fonts;
    std::string baseUrl;
    // Where the page came from: its pictures come from there only.
    std::string origin;
    bool refusedPicture = false;
    std::map<std::string, Picture> pictures;
    std::vector<Run> runs;
    Download download;
    int width = 0, height = 0;

    // With no base address, as for bare markup, the source is returned as it stands. The pictures
    // map is keyed by this result, so every lookup must go through here too.
    std::string resolve(const std::string& src) const {
        if (baseUrl.empty()) return src;
        return litehtml::resolve(litehtml::url(baseUrl), litehtml::url(src)).string();
    }

    // Turns the waiting runs into display objects in drawing order. Whatever adds a shape or
    // bitmap calls this first, so that earlier text stays beneath it, and redraw calls it last for
    // the words still waiting.
    void flushRuns() {
        for (const Run& r : runs) {
            const FontEntry& f = fonts.at(r.font - 1);
            auto field = make<TextField>();
            field->setDefaultTextFormat(
                {.font = kFace, .size = double(f.size), .color = r.rgb, .bold = f.bold});
            field->setText(r.text);
            // The box is wider than the measured text by four gutters and one font size, which
            // leaves room for widths that were rounded to whole pixels.
            field->setBoxSize(r.endX - r.x + 4.0 * TextField::kGutter + f.size,
                              f.font ? f.font->height() + 6 : f.size + 6);
            // Moved back by the gutter so that the glyphs, not the box edge, start at the run's
            // position.
            field->setPosition(r.x - TextField::kGutter, r.y - TextField::kGutter);
            field->setAlpha(r.alpha / 255.0);
            owner.content_->addChild(field);
            // The line is a shape of its own across the whole run, so it passes unbroken under the
            // spaces between joined words.
            if (f.decoration &
                (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) {
                auto line = make<Shape>();
                double ascent = f.font ? f.font->ascent() : f.size;
                // At least one pixel: size 18 gives round(1.29) = 1, size 40 gives round(2.86) =
                // 3.
                double thickness = std::max(1.0, std::round(f.size / 14.0));
                double at =
                    f.decoration & litehtml::font_decoration_underline ? ascent + thickness : ascent * 0.65;
                line->graphics().beginFill(r.rgb, r.alpha / 255.0);
                line->graphics().drawRect(r.x, r.y + at, r.endX - r.x, thickness);
                owner.content_->addChild(line);
            }
        }
        runs.clear();
    }

    void fillRect(const litehtml::position& p, const litehtml::web_color& c, double radius = 0) {
        // Leaving before the flush matters: an invisible background must not split a line of text
        // into separate fields.
        if (c.alpha == 0 || p.width <= 0 || p.height <= 0) return;
        flushRuns();
        auto shape = make<Shape>();
        shape->graphics().beginFill(rgbOf(c), c.alpha / 255.0);
        if (radius > 0)
            shape->graphics().drawRoundRect(p.x, p.y, p.width, p.height, radius * 2);
        else
            shape->graphics().drawRect(p.x, p.y, p.width, p.height);
        owner.content_->addChild(shape);
    }

    // ---- document_container ----

    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style,
                                   unsigned int decoration, litehtml::font_metrics* fm) override {
        // Every size opens a face of its own (some 200 KB, kept for the program's life), and a page
        // may ask for any number of sizes: it gets a few dozen at most.
        size = std::clamp(size, kMinFontSize, kMaxFontSize);
        // Sizes up to 24 stay exact and larger ones go to the nearest multiple of 4: 25 becomes
        // 24, 26 becomes 28, 30 becomes 32. That leaves 19 sizes from 6 to 24 and 18 from 28 to
        // 96, so 37 for each weight.
        if (size > 24) size = (size + 2) / 4 * 4;
        FontEntry entry{.font = Fonts::get(kFace, size, weight >= 600),
                        .size = size,
                        .bold = weight >= 600,
                        .decoration = decoration};
        if (fm) {
            double ascent = entry.font ? entry.font->ascent() : size * 0.8;
            double descent = entry.font ? entry.font->descent() : size * 0.2;
            // Both parts are rounded up before they are summed, so the line height never falls
            // short of the face's real extent.
            fm->ascent = int(std::ceil(ascent));
            fm->descent = int(std::ceil(descent));
            fm->height = fm->ascent + fm->descent;
            fm->x_height = int(std::round(size * 0.55));
            // Only decorated text has its spaces sent to draw_text. For plain text they are left
            // out, and draw_text puts them back from the gap between words.
            fm->draw_spaces = decoration != 0;
        }
        fonts.push_back(entry);
        // The size after the push is the index plus one, which keeps 0 free to mean no font.
        return fonts.size();
    }
    // Handles are positions in fonts, so removing an entry would shift those after it. The list
    // goes with the page.
    void delete_font(litehtml::uint_ptr) override {}

    // Gives 0 for an unknown handle or a face that did not open, so the engine can still lay the
    // page out.
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
        if (font == 0 || font > fonts.size() || !fonts[font - 1].font) return 0;
        return int(std::round(fonts[font - 1].font->measure(text)));
    }

    // Joins the word to the last run when font, line, colour and alpha match and the gap looks
    // like at most about two spaces; otherwise starts a new run. Only the last run is looked at,
    // because the engine draws neighbouring words one after another.
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override {
        if (font == 0 || font > fonts.size()) return;
        std::string word = text;
        double w = text_width(text, font);
        if (!runs.empty()) {
            Run& last = runs.back();
            double space = text_width(" ", font);
            // With a run ending at 100 and a space 5 wide, a word at 105 leaves a gap of 5, above
            // 2.5, and is joined with a space; one at 100 is joined directly; one at 112 is past
            // the limit of 11 and starts a new run. A gap of -1 is allowed for rounded widths.
            double gap = double(pos.x) - last.endX;
            if (last.font == font && last.y == pos.y && last.rgb == rgbOf(color) &&
                last.alpha == color.alpha && gap >= -1 && gap <= space * 2 + 1) {
                if (gap > space / 2) last.text += ' ';
                last.text += word;
                last.endX = pos.x + w;
                return;
            }
        }
        runs.push_back(Run{.font = font,
                           .rgb = rgbOf(color),
                           .alpha = color.alpha,
                           .x = double(pos.x),
                           .y = double(pos.y),
                           .endX = pos.x + w,
                           .text = std::move(word)});
    }

    // At 96 pixels and 72 points to the inch, 12 pt becomes 16 px.
    int pt_to_px(int pt) const override { return int(std::round(pt * 96.0 / 72.0)); }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const litehtml::tchar_t* get_default_font_name() const override { return kFace; }

    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
        flushRuns();
        auto shape = make<Shape>();
        shape->graphics().beginFill(rgbOf(marker.color), marker.color.alpha / 255.0);
        const auto& p = marker.pos;
        if (marker.marker_type == litehtml::list_style_type_square)
            shape->graphics().drawRect(p.x, p.y, p.width, p.height);
        else
            shape->graphics().drawEllipse(p.x, p.y, p.width, p.height);
        owner.content_->addChild(shape);
    }

    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) override {
        std::string url = resolve(src);
        // An address already asked for is skipped whether it arrived, failed or is still pending,
        // so a layout that names it again starts no second download.
        if (pictures.count(url) || pictures.size() >= kMaxPictures) return;
        // Pictures come from the page's own host: a page served on this machine (a test, a headless
        // run) never sends a request elsewhere, and the game's page brings in no other site's.
        if (origin.empty() || originOf(url) != origin) {
            // One line in the log for each page, however many pictures it is refused.
            if (!refusedPicture)
                Log::error("web page picture refused " + url + ": not from the page's own host");
            refusedPicture = true;
            return;
        }
        // References into a std::map stay valid while other entries are added, so this one holds
        // through the call below.
        Picture& picture = pictures[url];
        // The download lives in this page, which the view owns: both outlive the callback.
        picture.download = Net::getImage(
            {.url = url},
            [this, url](const Image& image) {
                auto data = std::make_shared<BitmapData>(image.width, image.height);
                // Widened before multiplying, so that a large picture does not overflow an int.
                std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * image.height);
                for (std::size_t i = 0; i < argb.size(); ++i) {
                    const std::uint8_t* p = &image.pixels[i * 4];
                    // From bytes in the order red, green, blue, alpha to one 0xAARRGGBB word: 255,
                    // 128, 0, 255 becomes 0xFFFF8000.
                    argb[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 |
                              std::uint32_t(p[1]) << 8 | p[2];
                }
                data->copyFrom(argb);
                pictures[url].data = std::move(data);
                // Pictures arriving together are laid out together, on the next frame.
                owner.layoutDue_ = true;
            },
            [](const NetError&) {});
    }

    // A picture that has not arrived measures 0 by 0. Its real size only reaches the engine at the
    // next render, which is why an arrival asks for a new layout and not just a redraw.
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) override {
        auto it = pictures.find(resolve(src));
        if (it != pictures.end() && it->second.data) {
            sz.width = it->second.data->width();
            sz.height = it->second.data->height();
        } else {
            sz.width = sz.height = 0;
        }
    }

    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
        // The top left corner's horizontal radius serves for all four corners.
        double radius = bg.border_radius.top_left_x;
        fillRect(bg.clip_box, bg.color, radius);
        if (bg.image.empty()) return;
        auto it = pictures.find(resolve(bg.image));
        if (it == pictures.end() || !it->second.data || bg.image_size.width <= 0 || bg.image_size.height <= 0)
            return;
        // The colour was filled above; the flush here keeps the picture over any text already
        // drawn, even when that fill was skipped as transparent.
        flushRuns();
        auto bitmap = make<Bitmap>(it->second.data);
        bitmap->setPosition(bg.position_x, bg.position_y);
        // A picture 200 pixels wide painted 100 wide gets a scale of 0.5. It is placed once and
        // not repeated.
        bitmap->setScaleX(double(bg.image_size.width) / it->second.data->width());
        bitmap->setScaleY(double(bg.image_size.height) / it->second.data->height());
        owner.content_->addChild(bitmap);
    }

    // Each visible side is a solid bar, whatever its line style. The left and right bars span the
    // full height and come last, so they cover the ends of the top and bottom ones.
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& p,
                      bool) override {
        auto visible = [](const litehtml::border& side) {
            return side.width > 0 && side.style != litehtml::border_style_none &&
                   side.style != litehtml::border_style_hidden;
        };
        if (visible(b.top)) fillRect({p.x, p.y, p.width, b.top.width}, b.top.color);
        if (visible(b.bottom))
            fillRect({p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width}, b.bottom.color);
        if (visible(b.left)) fillRect({p.x, p.y, b.left.width, p.height}, b.left.color);
        if (visible(b.right))
            fillRect({p.right() - b.right.width, p.y, b.right.width, p.height}, b.right.color);
    }

    void set_caption(const litehtml::tchar_t*) override {}
    // A base address given by the page is resolved against the current one and changes how later
    // addresses resolve. The origin is left alone, so it does not change where pictures may come
    // from.
    void set_base_url(const litehtml::tchar_t* url) override {
        if (url && *url) baseUrl = resolve(url);
    }
    // Style sheets from elsewhere are not fetched.
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    // Emptying the text leaves the engine nothing to parse for the imported sheet.
    void import_css(litehtml::tstring& text, const litehtml::tstring&, litehtml::tstring&) override {
        text.clear();
    }

    void on_anchor_click(const litehtml::tchar_t* href, const litehtml::element::ptr&) override {
        std::string target = href ? href : "";
        // Links within the page do nothing: there is no jump to an anchor.
        if (target.empty() || target.front() == '#') return;
        std::string address = resolve(target);
        // A link without a scheme to another site goes there securely, whatever the page came over.
        if (target.rfind("//", 0) == 0 && originOf(address) != origin) address = "https:" + target;
        // Refusals are logged by Links itself.
        (void)Links::open(address, "_blank");
    }

    void set_cursor(const litehtml::tchar_t*) override {}
    // Works byte by byte; the cast is needed because toupper and tolower are undefined for
    // negative char values. Other transforms, such as capitalize, leave the text unchanged.
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        if (tt == litehtml::text_transform_uppercase)
            for (auto& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
        else if (tt == litehtml::text_transform_lowercase)
            for (auto& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    // The view port's mask clips the whole page.
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}

    void get_client_rect(litehtml::position& client) const override {
        client.x = client.y = 0;
        client.width = width;
        client.height = height;
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null tells the engine to build its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = width;
        media.height = height;
        media.device_width = 1280;
        media.device_height = 800;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        // The same 96 dots to the inch that pt_to_px reckons with.
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture.clear();
    }
};

// The order of children is the stacking order: white paper below, the page above it. The mask is a
// child of the view too, so it stays put while content_ scrolls beneath it. place() finds the
// paper by its name.
WebView::WebView() : view_(make<Container>()), content_(make<Container>()) {
    view_->setName("webView");
    content_->setName("page");
    auto bg = make<Shape>();
    bg->setName("paper");
    view_->addChild(bg);
    view_->addChild(content_);
    auto mask = make<Shape>();
    mask->setName("clip");
    mask_ = mask;
    view_->addChild(mask_);
    content_->setMask(mask_);
    // Presses are heard on the view only, while moves and releases are heard on the stage, so a
    // drag goes on when the pointer leaves the view port.
    view_->addEventListener(EventType::MouseDown, ListenerKey(this, "press"), [this](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) onPress({m->stageX, m->stageY});
    });
    view_->addEventListener(EventType::EnterFrame, ListenerKey(this, "frame"), [this](Event&) {
        if (layoutDue_) layOut();
    });
}

WebView::~WebView() { dispose(); }

// Setting the same stage again changes nothing, not even the stacking order. Drag listeners are
// taken off while stage_ still points to the old stage, since listenToStage works through it.
void WebView::setStage(Stage* stage) {
    if (disposed_ || stage == stage_) return;
    if (stage_) {
        listenToStage(false);
        if (view_->parent()) view_->parent()->removeChild(*view_);
        --liveShown;
    }
    stage_ = stage;
    if (stage_) {
        stage_->addChild(view_);
        ++liveShown;
    }
    place();
}

void WebView::setViewPort(std::optional<Rect> rect) {
    viewPort_ = rect;
    place();
    layOut();
}

void WebView::place() {
    // A missing or empty view port hides the whole view, though it stays on the stage and still
    // counts as shown.
    view_->setVisible(viewPort_.has_value() && viewPort_->width > 0 && viewPort_->height > 0);
    if (!viewPort_) return;
    view_->setPosition(viewPort_->x, viewPort_->y);
    auto* paper = dynamic_cast<Shape*>(view_->getChildByName("paper").get());
    // Cleared first, or each new view port would be drawn over the shapes of the earlier ones. The
    // rectangles start at 0, 0 because the view itself has been moved to the port's corner.
    paper->graphics().clear();
    paper->graphics().beginFill(0xffffff);
    paper->graphics().drawRect(0, 0, viewPort_->width, viewPort_->height);
    auto* clip = dynamic_cast<Shape*>(mask_.get());
    clip->graphics().clear();
    clip->graphics().beginFill(0xffffff);
    clip->graphics().drawRect(0, 0, viewPort_->width, viewPort_->height);
}

void WebView::loadURL(const std::string& url) {
    if (disposed_) return;
    location_ = url;
    // A page already shown stays up while the new one is fetched; loadString replaces it when the
    // answer comes. A page made here has no document yet and only holds the download.
    if (!page_) page_ = std::make_unique<Page>(*this);
    // The download lives in the page, which this view owns.
    page_->download = Net::getText(
        {.url = url}, [this, url](const std::string& body) { loadString(body, url); },
        [this, url](const NetError&) { loadString(kUnreachablePage, url); });
}

void WebView::loadString(const std::string& html, const std::string& baseUrl) {
    if (disposed_) return;
    // A new page: what the old one still waits for goes with it.
    page_ = std::make_unique<Page>(*this);
    // Base and origin must be set before the document is created, because the engine may ask for
    // pictures while it builds the tree.
    page_->baseUrl = baseUrl;
    page_->origin = originOf(baseUrl);
    if (!baseUrl.empty()) location_ = baseUrl;
    // The layout engine has no limits of its own: a page it cannot lay out in good time, or at all,
    // is not given to it.
    std::string problem = checkPage(html);
    if (!problem.empty())
        Log::error("web page not shown " + (baseUrl.empty() ? "(markup)" : baseUrl) + ": " + problem);
    page_->document = litehtml::document::createFromUTF8(problem.empty() ? html.c_str() : kUnreachablePage,
                                                         page_.get(), &page_->context);
    // A new page starts at the top. This comes before layOut, which ends by applying the scroll
    // position.
    scrollY_ = 0;
    layOut();
}

// True only while the page's own text is on its way; pictures still coming do not count.
bool WebView::isLoading() const { return page_ && page_->download.isPending(); }

// Without a document or a view port this only redraws, which empties the container, and the layout
// is not counted.
void WebView::layOut() {
    layoutDue_ = false;
    if (!page_ || !page_->document || !viewPort_) return redraw();
    ++layouts_;
    page_->width = int(viewPort_->width);
    page_->height = int(viewPort_->height);
    page_->document->render(page_->width);
    redraw();
}

// Builds the display objects afresh from the last render. The clip covers the full height of the
// document, so parts out of view are drawn too and scrolling needs no redraw.
void WebView::redraw() {
    content_->removeChildren();
    if (page_ && page_->document && viewPort_) {
        litehtml::position clip(0, 0, page_->width, std::max(page_->document->height(), page_->height));
        page_->document->draw(0, 0, 0, &clip);
        page_->flushRuns();
    }
    // Applied again because the page may now be shorter than the position it was scrolled to.
    setScrollY(scrollY_);
}

WebView::TreeSize WebView::treeSize() const {
    TreeSize size;
    if (!page_ || !page_->document || !page_->document->root()) return size;
    // By hand, not by recursion: the point is to look at trees too deep for it.
    std::vector<std::pair<litehtml::element::ptr, int>> todo{{page_->document->root(), 1}};
    while (!todo.empty()) {
        auto [element, depth] = todo.back();
        todo.pop_back();
        ++size.nodes;
        size.depth = std::max(size.depth, depth);
        for (std::size_t i = 0; i < element->get_children_count(); ++i)
            todo.emplace_back(element->get_child(int(i)), depth + 1);
    }
    return size;
}

double WebView::contentHeight() const { return page_ && page_->document ? page_->document->height() : 0; }

double WebView::maxScrollY() const {
    // A page 1200 high in a port of 500 can scroll by 700; one shorter than the port gives 0.
    return viewPort_ ? std::max(0.0, contentHeight() - viewPort_->height) : 0;
}

void WebView::setScrollY(double y) {
    // Positions outside the page are brought to the nearest end, so callers such as onMove need
    // not check.
    scrollY_ = std::clamp(y, 0.0, maxScrollY());
    content_->setY(-scrollY_);
}

void WebView::dispose() {
    if (disposed_) return;
    listenToStage(false);
    // setStage ignores a disposed view, so disposed_ may only be set after this, at the end.
    setStage(nullptr);
    viewPort_.reset();
    // Takes the document, the pictures and the pending downloads with it, so no callback reaches
    // the view afterwards.
    page_.reset();
    content_->removeChildren();
    view_->removeEventListener(EventType::MouseDown, ListenerKey(this, "press"));
    view_->removeEventListener(EventType::EnterFrame, ListenerKey(this, "frame"));
    disposed_ = true;
}

int WebView::shownCount() { return liveShown; }

// ---- the pointer ----

void WebView::listenToStage(bool on) {
    if (!stage_) return;
    if (!on) {
        stage_->removeEventListener(EventType::MouseMove, ListenerKey(this, "drag"));
        stage_->removeEventListener(EventType::MouseUp, ListenerKey(this, "release"));
        // Turning the listeners off also ends the press, so a caller that needs these flags has to
        // read them first.
        pressed_ = dragging_ = false;
        return;
    }
    stage_->addEventListener(EventType::MouseMove, ListenerKey(this, "drag"), [this](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) onMove({m->stageX, m->stageY});
    });
    stage_->addEventListener(EventType::MouseUp, ListenerKey(this, "release"), [this](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) onRelease({m->stageX, m->stageY});
    });
}

// Keeps the scroll position at the press, so that moves are reckoned from the start and not added
// up step by step.
void WebView::onPress(Point stagePoint) {
    pressed_ = true;
    dragging_ = false;
    pressAt_ = stagePoint;
    pressScroll_ = scrollY_;
    listenToStage(true);
    pressed_ = true;
}

void WebView::onMove(Point stagePoint) {
    if (!pressed_) return;
    double dy = stagePoint.y - pressAt_.y;
    // The distance counts in both directions, so a sideways move also stops a press from being a
    // tap. Once dragging, the threshold no longer applies and the page follows even back to the
    // start.
    if (!dragging_ && std::hypot(stagePoint.x - pressAt_.x, dy) < kDragSlop) return;
    dragging_ = true;
    // Pressed at y 400 with the page at 100, a move to y 350 gives dy = -50 and scrolls to 150.
    setScrollY(pressScroll_ - dy);
}

void WebView::onRelease(Point stagePoint) {
    // Read before listenToStage(false), which clears both flags.
    bool tap = pressed_ && !dragging_;
    listenToStage(false);
    if (!tap || !page_ || !page_->document) return;
    Point local = view_->globalToLocal(stagePoint);
    // The point is local to the view, which does not scroll, so the scroll is added to get page
    // coordinates: 50 down the view at scroll 300 is 350 down the page.
    int x = int(local.x), y = int(local.y + scrollY_);
    litehtml::position::vector changed;
    // The document may open a link from inside; keep the page alive through it.
    auto document = page_->document;
    // The engine needs the whole sequence: the move finds the element under the point, and the
    // release after a press is what clicks a link and leads to on_anchor_click. The areas reported
    // in changed are not used, so hover styles are not redrawn.
    document->on_mouse_over(x, y, int(local.x), int(local.y), changed);
    document->on_lbutton_down(x, y, int(local.x), int(local.y), changed);
    document->on_lbutton_up(x, y, int(local.x), int(local.y), changed);
}

} // namespace rt
