#include "runtime/render/sdl/SdlRenderer.h"

#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/display/VectorImage.h"
#include "runtime/render/Clip.h"
#include "runtime/render/Letterbox.h"
#include "runtime/render/Tessellator.h"
#include "runtime/render/sdl/SoftwareRaster.h"
#include "runtime/text/Font.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace rt {
namespace {

// The textures a renderer made and has not destroyed yet. Cached textures hold it weakly, so a
// cache that outlives its renderer lets its texture go with the renderer instead of touching it.
struct TextureRegistry {
    std::unordered_set<SDL_Texture*> live;
};

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::weak_ptr<TextureRegistry> registry;
    ~Texture() {
        if (auto r = registry.lock())
            if (r->live.erase(texture)) SDL_DestroyTexture(texture);
    }
};
using TexturePtr = std::shared_ptr<Texture>;

// Caches carry a serial from one counter, so that a frame's list of what it draws names content
// exactly: new content (a new drawing, layout, upload or raster) gets a new serial, even where a
// new object reuses a gone one's address.
std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

bool operator==(const Matrix& p, const Matrix& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// The rectangles an opaque part was filled with, at the matrix and in the area they were worked
// out for: an object that stays put is not rasterised again.
struct PartFill {
    bool valid = false;
    bool overlapFree = false; // no pixel is covered by two of the part's triangles
    Matrix m;
    PixelRect area;
    std::vector<RasterRect> sdlRects;
    std::vector<SDL_FRect> rects;
};

struct MeshCache {
    std::uint64_t version = 0;
    std::uint64_t serial = nextSerial();
    Mesh mesh;
    Rect bounds;                 // of the vertices, in the drawing's own space
    std::vector<PartFill> fills; // one per part
};

// Whether a textured drawing went out, at that matrix and state, as copies of whole textures at
// their own size: SDL then copies them pixel for pixel, and a clip rectangle cuts such a copy
// exactly. Anything else (stretched, turned, cut by its box or a mask) is drawn whole or not at all.
struct WholeCopies {
    bool known = false, whole = false;
    Matrix m;
    std::uint64_t state = 0;
    bool at(const Matrix& m2, std::uint64_t state2) const {
        return known && whole && m == m2 && state == state2;
    }
};

struct BitmapCache {
    const TextureRegistry* owner = nullptr;
    WholeCopies copies;
    std::uint64_t serial = nextSerial();
    std::uint64_t version = 0;
    TexturePtr texture;
    bool smoothing = true;
};

struct SvgCache {
    const TextureRegistry* owner = nullptr;
    WholeCopies copies;
    std::uint64_t serial = nextSerial(); // a new one for every raster
    int width = 0, height = 0;
    TexturePtr texture;
    bool failed = false;
};

struct TextCache {
    const TextureRegistry* owner = nullptr;
    WholeCopies copies;
    // The matrix of the frame it was last drawn in; frames in a row it has been drawn moved.
    Matrix lastM;
    std::uint64_t lastFrame = 0;
    int movedFrames = 0;
    // Where the runs were last drawn in the field's space, for that state (scroll and box).
    bool drawnKnown = false;
    std::uint64_t drawnState = 0;
    Rect drawn;
    std::uint64_t serial = nextSerial();
    std::uint64_t layoutVersion = 0;
    double rasterScale = 0;
    struct Run {
        TexturePtr texture;
        double scale = 1; // layout pixels per texture pixel
    };
    // One slot per run of the layout, line by line; filled as runs come into view.
    std::vector<Run> runs;
    std::vector<std::size_t> lineStart;
};

struct SharedText {
    TexturePtr texture;
    std::uint64_t lastFrame = 0;
};

// A set of convex polygons in output pixels; drawing inside any of them shows.
struct ClipRegion {
    std::vector<std::vector<Point>> polygons;
    std::vector<Rect> boxes;
    Rect extent;           // of all the boxes
    std::uint64_t key = 0; // of the polygons' coordinates
};

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t bitsOf(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// One object's drawing in a frame, in drawing order. Two items with equal keys put the same
// pixels on the output over the same pixels below.
struct Item {
    enum class Kind : std::uint8_t { Graphics, Text, Bitmap, Vector };
    Kind kind = Kind::Graphics;
    const void* object = nullptr; // the Graphics or the display object; valid during render() only
    int clip = -1;                // into the frame's clip regions; -1 for none
    Matrix m;
    double alpha = 1;
    // The key: what is drawn (a cache's serial and state), where, how clipped.
    std::uint64_t serial = 0, state = 0, clipKey = 0;
    // The output pixels it may touch (with room for the backend's rounding), inside the drawing
    // area and its clip; empty when it touches none.
    PixelRect box;
    // Textured quads: SDL may stretch a copy cut by a clip rectangle from other source pixels than
    // the whole copy shows there, so such an item is redrawn whole or not at all.
    bool cutExactly = true;
    bool sameAs(const Item& o) const {
        return kind == o.kind && serial == o.serial && state == o.state && clipKey == o.clipKey &&
               alpha == o.alpha && m == o.m;
    }
};

bool isEmpty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long area(const PixelRect& r) { return isEmpty(r) ? 0 : long(r.w) * r.h; }

// Whole pixels covering `r`, with one more on each side: SDL truncates vertices to whole pixels.
PixelRect pixelsAround(const Rect& r) {
    constexpr double kFar = 1 << 28; // keeps the ints sane for geometry far off the output
    if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height))
        return {-int(kFar), -int(kFar), 2 * int(kFar), 2 * int(kFar)};
    double x0 = std::floor(std::clamp(r.x, -kFar, kFar)) - 1,
           y0 = std::floor(std::clamp(r.y, -kFar, kFar)) - 1;
    double x1 = std::ceil(std::clamp(r.right(), -kFar, kFar)) + 1,
           y1 = std::ceil(std::clamp(r.bottom(), -kFar, kFar)) + 1;
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

Rect boxOf(const std::vector<Point>& poly) {
    BoundsBuilder bb;
    for (const Point& p : poly) bb.add(p.x, p.y);
    return bb.rect();
}

SDL_Color withAlpha(Color c, double alpha) {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * alpha))};
}

// A steady run of fewer items is drawn every frame: copying the whole output costs about as much.
constexpr std::size_t kLayerMinItems = 8;
// Translucent colours kept as blocks, and the rows a block has (taller rectangles go in strips).
constexpr std::size_t kMaxColourBlocks = 32;
constexpr int kBlockRows = 16;

} // namespace

struct SdlRenderer::State {
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<TextureRegistry> registry = std::make_shared<TextureRegistry>();
    RenderStats stats;
    std::uint64_t frame = 0;
    double outputScale = 1;
    Matrix root;

    // The frame's clip regions and what it draws, in order; the last frame's list for comparing.
    std::vector<ClipRegion> regions; // [0, regionCount) are this frame's
    std::size_t regionCount = 0;
    std::vector<std::vector<Point>> maskPolys;
    std::size_t maskPolyCount = 0;
    const ClipRegion* currentClip = nullptr;
    std::vector<Item> items, lastItems;
    std::uint64_t outputKey = 0, lastOutputKey = 0;
    // How many items in a row from the first were the same as the frame before, in the last three.
    std::array<std::size_t, 3> steadyRun{};

    // The output as it stood after drawing the first `items` items of a frame, and those items.
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool valid = false;
        std::size_t items = 0;
        std::uint64_t outputKey = 0;
        std::vector<Item> keys;
    } layer;
    bool layersEnabled = false;
    // SDL's software renderer, whose pixels the fills and blocks reproduce; a GPU renderer takes
    // geometry as triangles, in as few batches as blending allows.
    bool software = false;

    // The last frame's whole output, kept while frames change little: a frame then starts from it
    // and draws again only inside the damage, the rectangles where its list differs from the last
    // frame's, each drawn from the background up.
    struct FrameCopy {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool valid = false;
        std::uint64_t outputKey = 0;
    } frameCopy;
    std::vector<PixelRect> damage;
    std::vector<std::pair<const void*, std::uint32_t>> lastIndex; // lastItems' objects, sorted
    std::vector<char> lastMatched, redrawn;
    const PixelRect* damageClip = nullptr; // the damage rectangle being drawn, if any
    std::vector<SDL_FRect> clippedRects;

    struct ColourBlock {
        SDL_Texture* texture = nullptr;
        std::uint32_t argb = 0;
        int width = 0;
        std::uint64_t lastFrame = 0;
    };
    std::vector<ColourBlock> colourBlocks;
    // The blocks stand in for the software renderer's scratch surfaces, which are ARGB8888 over
    // an output without alpha or of that format.
    bool blocksMatch = false;
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> scratchVertices;
    std::vector<ClipVertex> clipIn, clipOut, clipScratch;
    // Where drawing shows, in output pixels (the letterboxed stage).
    PixelRect drawArea;
    TriangleSpans triangleSpans;
    std::vector<RasterPoint> rasterPoints;
    std::vector<RasterRect> sdlRects;
    std::vector<PixelRect> spans;

    std::unordered_map<std::string, SharedText> sharedText;

    // ---- textures ----

    TexturePtr adopt(SDL_Texture* t) {
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        auto out = std::make_shared<Texture>();
        out->texture = t;
        SDL_QueryTexture(t, nullptr, nullptr, &out->width, &out->height);
        out->registry = registry;
        registry->live.insert(t);
        ++stats.texturesCreated;
        return out;
    }

    TexturePtr fromSurface(SDL_Surface* surface) {
        if (!surface) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (!t) Log::error(std::string("cannot make a texture: ") + SDL_GetError());
        return adopt(t);
    }

    // ---- batching ----
    // Triangles wait in one batch per texture and blend mode, in drawing order. Opaque geometry
    // goes without blending: the same pixels, without the scratch surface SDL's software renderer
    // makes for every blended triangle.

    void flush() {
        if (batchIndices.empty()) return;
        if (batchTexture)
            SDL_SetTextureBlendMode(batchTexture, batchBlend);
        else
            SDL_SetRenderDrawBlendMode(renderer, batchBlend);
        SDL_RenderGeometry(renderer, batchTexture, batchVertices.data(),
                           static_cast<int>(batchVertices.size()), batchIndices.data(),
                           static_cast<int>(batchIndices.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batchIndices.size() / 3);
        stats.sdlTriangles += static_cast<int>(batchIndices.size() / 3);
        batchVertices.clear();
        batchIndices.clear();
    }

    void begin(SDL_Texture* texture, SDL_BlendMode blend, std::size_t vertices) {
        if (texture != batchTexture || blend != batchBlend || batchVertices.size() + vertices > 60000) {
            flush();
            batchTexture = texture;
            batchBlend = blend;
        }
    }

    // Triangles in output pixels, clipped by the current mask region if there is one. The indices
    // point into v; only v[first, first + used) is taken into the batch.
    void emit(SDL_Texture* texture, SDL_BlendMode blend, const std::vector<SDL_Vertex>& v, const int* idx,
              std::size_t count, int first = 0, int used = -1) {
        if (used < 0) used = static_cast<int>(v.size()) - first;
        if (!currentClip) {
            begin(texture, blend, std::size_t(used));
            int base = static_cast<int>(batchVertices.size()) - first;
            batchVertices.insert(batchVertices.end(), v.begin() + first, v.begin() + first + used);
            for (std::size_t i = 0; i < count; ++i) batchIndices.push_back(base + idx[i]);
            return;
        }
        const ClipRegion& region = *currentClip;
        for (std::size_t t = 0; t + 2 < count; t += 3) {
            const SDL_Vertex& a = v[idx[t]];
            const SDL_Vertex& b = v[idx[t + 1]];
            const SDL_Vertex& c = v[idx[t + 2]];
            BoundsBuilder tb;
            for (const SDL_Vertex* p : {&a, &b, &c}) tb.add(p->position.x, p->position.y);
            Rect tri = tb.rect();
            for (std::size_t k = 0; k < region.polygons.size(); ++k) {
                const Rect& box = region.boxes[k];
                if (tri.right() < box.x || tri.x > box.right() || tri.bottom() < box.y ||
                    tri.y > box.bottom())
                    continue;
                clipIn.clear();
                for (const SDL_Vertex* p : {&a, &b, &c})
                    clipIn.push_back({p->position.x, p->position.y, p->tex_coord.x, p->tex_coord.y});
                clipToConvex(clipIn, region.polygons[k], clipOut, clipScratch);
                if (clipOut.size() < 3) continue;
                begin(texture, blend, clipOut.size());
                int base = static_cast<int>(batchVertices.size());
                for (const ClipVertex& cv : clipOut)
                    batchVertices.push_back(
                        {{float(cv.x), float(cv.y)}, a.color, {float(cv.u), float(cv.v)}});
                for (int i = 1; i + 1 < static_cast<int>(clipOut.size()); ++i)
                    batchIndices.insert(batchIndices.end(), {base, base + i, base + i + 1});
            }
        }
    }

    // A textured quad: `local` in the object's space, `uv` in texture coordinates (0..1).
    void quad(SDL_Texture* texture, const Matrix& m, Rect local, Rect uv, SDL_Color color) {
        if (turnedCopies && !currentClip && (m.b != 0 || m.c != 0) &&
            turnedCopy(texture, m, local, uv, color)) {
            quadsWhole = false;
            return;
        }
        scratchVertices.clear();
        Point corners[4] = {{local.x, local.y},
                            {local.right(), local.y},
                            {local.right(), local.bottom()},
                            {local.x, local.bottom()}};
        SDL_FPoint tex[4] = {{float(uv.x), float(uv.y)},
                             {float(uv.right()), float(uv.y)},
                             {float(uv.right()), float(uv.bottom())},
                             {float(uv.x), float(uv.bottom())}};
        for (int i = 0; i < 4; ++i) {
            Point p = m.apply(corners[i]);
            scratchVertices.push_back({{float(p.x), float(p.y)}, color, tex[i]});
        }
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        emit(texture, SDL_BLENDMODE_BLEND, scratchVertices, indices, 6);
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const SDL_FPoint& p0 = scratchVertices[0].position;
        const SDL_FPoint& p2 = scratchVertices[2].position;
        quadsWhole = quadsWhole && !currentClip && m.b == 0 && m.c == 0 && uv == Rect{0, 0, 1, 1} &&
                     p2.x - p0.x == float(tw) && p2.y - p0.y == float(th);
    }

    // A label that has moved in each of the last two frames, turned (and evenly scaled), goes on
    // the software renderer as one rotated copy of each run, the way a plain SDL program draws a
    // turned label, not as two textured triangles, whose rasteriser pays for every pixel of their
    // boxes. SDL rotates a copy of the texture sampled at the nearest texel, as a plain program's
    // default texture is, and blits it: harder glyph edges than the triangles' filtered ones, seen
    // only while it moves (bench/README.md); a label at rest is drawn filtered again. turnedCopy
    // is false (nothing drawn) for anything else: part of a texture, a skew or a mirror.
    bool turnedCopies = false;
    bool turnedCopy(SDL_Texture* texture, const Matrix& m, const Rect& local, const Rect& uv,
                    SDL_Color color) {
        double s = std::hypot(m.a, m.b);
        auto near = [s](double p, double q) { return std::abs(p - q) <= 1e-9 * s; };
        if (!(uv == Rect{0, 0, 1, 1}) || s <= 0 || !near(m.a, m.d) || !near(m.b, -m.c)) return false;
        Point corner = m.apply({local.x, local.y});
        SDL_FRect dst{float(corner.x), float(corner.y), float(local.width * s), float(local.height * s)};
        SDL_FPoint pivot{0, 0}; // the corner, where the matrix put it
        double degrees = std::atan2(m.b, m.a) * 180.0 / M_PI;
        flush();
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, degrees, &pivot, SDL_FLIP_NONE);
        SDL_RenderFlush(renderer); // SDL reads the texture's modes when it draws, not when asked to
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        ++stats.drawCalls;
        stats.triangles += 2;
        return true;
    }

    // Whether every quad since it was last set went out as a whole texture at its own size.
    bool quadsWhole = true;

    void noteCopies(WholeCopies& copies, const Matrix& m, std::uint64_t state) {
        copies.known = true;
        copies.whole = quadsWhole;
        copies.m = m;
        copies.state = state;
    }

    // ---- masks ----

    const Mesh& meshOf(const Graphics& g) { return meshCacheOf(g).mesh; }

    MeshCache& meshCacheOf(const Graphics& g) {
        auto* cache = static_cast<MeshCache*>(g.renderCache.get());
        if (!cache || cache->version != g.version()) {
            auto fresh = std::make_shared<MeshCache>();
            fresh->version = g.version();
            fresh->mesh = tessellate(g.paths());
            BoundsBuilder bb;
            for (const MeshVertex& v : fresh->mesh.vertices) bb.add(v.x, v.y);
            fresh->bounds = bb.rect();
            g.renderCache = fresh;
            cache = fresh.get();
        }
        return *cache;
    }

    // The mask's filled regions as convex polygons in output pixels, into maskPolys.
    void collectMask(const DisplayObject& d, const Matrix& m) {
        auto add = [&](const Point* poly, std::size_t n) {
            if (maskPolyCount == maskPolys.size()) maskPolys.emplace_back();
            std::vector<Point>& p = maskPolys[maskPolyCount++];
            p.clear();
            for (std::size_t i = 0; i < n; ++i) p.push_back(m.apply(poly[i]));
        };
        auto addGraphics = [&](const Graphics& g) {
            if (g.empty()) return;
            for (const auto& poly : meshOf(g).clipPolygons) add(poly.data(), poly.size());
        };
        if (auto* c = dynamic_cast<const Container*>(&d)) {
            addGraphics(c->graphics());
            for (const auto& child : c->children()) collectMask(*child, m * child->localMatrix());
        } else if (auto* s = dynamic_cast<const Shape*>(&d)) {
            addGraphics(s->graphics());
        } else if (dynamic_cast<const TextField*>(&d) || dynamic_cast<const Bitmap*>(&d) ||
                   dynamic_cast<const VectorImage*>(&d)) {
            Rect r = d.localBounds();
            const Point corners[4] = {
                {r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
            if (!r.isEmpty()) add(corners, 4);
        }
    }

    // The region of `mask` inside region `outer` (-1: none), as an index into regions; -1 when
    // nothing can show through it. Regions and their polygons keep their room from frame to frame.
    int addMask(const DisplayObject& mask, int outer) {
        maskPolyCount = 0;
        collectMask(mask, root * mask.concatenatedMatrix());
        if (regionCount == regions.size()) regions.emplace_back();
        ClipRegion& region = regions[regionCount];
        std::size_t n = 0;
        auto next = [&]() -> std::vector<Point>& {
            if (n == region.polygons.size()) region.polygons.emplace_back();
            return region.polygons[n++];
        };
        auto keep = [&](const std::vector<Point>& p) { return p.size() >= 3; };
        if (outer < 0) {
            for (std::size_t k = 0; k < maskPolyCount; ++k)
                if (keep(maskPolys[k])) next() = maskPolys[k];
        } else {
            for (const auto& o : regions[std::size_t(outer)].polygons)
                for (std::size_t k = 0; k < maskPolyCount; ++k) {
                    clipIn.clear();
                    for (const Point& p : maskPolys[k]) clipIn.push_back({p.x, p.y, 0, 0});
                    clipToConvex(clipIn, o, clipOut, clipScratch);
                    if (clipOut.size() < 3) continue;
                    std::vector<Point>& both = next();
                    both.clear();
                    for (const ClipVertex& v : clipOut) both.push_back({v.x, v.y});
                }
        }
        region.polygons.resize(n);
        if (n == 0) return -1;
        region.boxes.clear();
        std::uint64_t key = 0x51ed;
        BoundsBuilder extent;
        for (const auto& p : region.polygons) {
            region.boxes.push_back(boxOf(p));
            extent.add(region.boxes.back().x, region.boxes.back().y);
            extent.add(region.boxes.back().right(), region.boxes.back().bottom());
            key = mix(key, p.size());
            for (const Point& q : p) key = mix(mix(key, bitsOf(q.x)), bitsOf(q.y));
        }
        region.key = key;
        region.extent = extent.rect();
        return static_cast<int>(regionCount++);
    }

    // ---- the frame's list ----
    // The tree is walked once into items (caches brought up to date on the way), then the items
    // are drawn; so what a frame will draw is known before any of it is.

    void add(Item::Kind kind, const void* object, const Matrix& m, double alpha, int clip,
             std::uint64_t serial, std::uint64_t state, const Rect& local, bool cutExactly = true) {
        Item it;
        it.kind = kind;
        it.object = object;
        it.clip = clip;
        it.m = m;
        it.alpha = alpha;
        it.serial = serial;
        it.state = state;
        it.clipKey = clip < 0 ? 0 : regions[std::size_t(clip)].key;
        it.cutExactly = cutExactly;
        // SDL truncates vertices to whole pixels; a pixel either side covers that and the rest.
        it.box = intersect(pixelsAround(outputBounds(m, local)), drawArea);
        if (clip >= 0) it.box = intersect(it.box, pixelsAround(regions[std::size_t(clip)].extent));
        items.push_back(it);
    }

    static Rect outputBounds(const Matrix& m, const Rect& local) {
        BoundsBuilder bb;
        for (Point p : {Point{local.x, local.y}, Point{local.right(), local.y},
                        Point{local.right(), local.bottom()}, Point{local.x, local.bottom()}}) {
            Point q = m.apply(p);
            bb.add(q.x, q.y);
        }
        return bb.rect();
    }

    // Whether `local` under m lies wholly off the drawing area (with a margin for the backend's
    // rounding), so drawing it would change no pixel and it can stay off the list.
    bool offOutput(const Matrix& m, const Rect& local) const {
        Rect r = outputBounds(m, local);
        constexpr double margin = 2;
        return r.right() < drawArea.x - margin || r.x > drawArea.x + drawArea.w + margin ||
               r.bottom() < drawArea.y - margin || r.y > drawArea.y + drawArea.h + margin;
    }

    void collectGraphics(const Graphics& g, const Matrix& m, double alpha, int clip) {
        if (g.empty()) return;
        MeshCache& cache = meshCacheOf(g);
        if (cache.mesh.indices.empty() || offOutput(m, cache.bounds)) return;
        add(Item::Kind::Graphics, &g, m, alpha, clip, cache.serial, 0, cache.bounds);
    }

    void collectBitmap(const Bitmap& bmp, const Matrix& m, double alpha, int clip) {
        const BitmapDataPtr& data = bmp.bitmapData();
        if (!data || data->width() == 0 || data->height() == 0) return;
        auto* cache = static_cast<BitmapCache*>(data->renderCache.get());
        if (!cache || cache->owner != registry.get()) {
            auto fresh = std::make_shared<BitmapCache>();
            fresh->owner = registry.get();
            data->renderCache = fresh;
            cache = fresh.get();
        }
        if (offOutput(m, {0, 0, double(data->width()), double(data->height())})) return;
        std::uint64_t state = data->version() * 2 + bmp.smoothing();
        add(Item::Kind::Bitmap, &bmp, m, alpha, clip, cache->serial, state,
            {0, 0, double(data->width()), double(data->height())}, clip < 0 && cache->copies.at(m, state));
    }

    void collectVector(const VectorImage& img, const Matrix& m, double alpha, int clip) {
        if (!img.isValid() || img.imageWidth() <= 0 || img.imageHeight() <= 0) return;
        auto cache = std::static_pointer_cast<SvgCache>(img.renderCache);
        if (cache && cache->owner == registry.get() && cache->failed) return;
        double shownW = std::hypot(m.a, m.b) * img.imageWidth(),
               shownH = std::hypot(m.c, m.d) * img.imageHeight();
        if (shownW < 0.5 || shownH < 0.5) return;
        int w = std::clamp(static_cast<int>(std::ceil(shownW)), 1, 4096);
        int h = std::clamp(static_cast<int>(std::ceil(shownH)), 1, 4096);
        auto far = [](int now, int before) { return now > before * 1.25 || now < before * 0.8; };
        if (!cache || cache->owner != registry.get() || !cache->texture || far(w, cache->width) ||
            far(h, cache->height)) {
            cache = std::make_shared<SvgCache>();
            cache->owner = registry.get();
            img.renderCache = cache;
            const std::string& svg = img.source();
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!surface) {
                Log::error("cannot draw SVG " + img.label() + ": " + IMG_GetError());
                cache->failed = true;
                return;
            }
            cache->texture = fromSurface(surface);
            cache->width = w;
            cache->height = h;
            if (!cache->texture) return;
        }
        // Culled only after the raster is settled, so that which raster a picture shows with never
        // depends on where it went while off the output.
        if (offOutput(m, {0, 0, img.imageWidth(), img.imageHeight()})) return;
        add(Item::Kind::Vector, &img, m, alpha, clip, cache->serial, 0,
            {0, 0, img.imageWidth(), img.imageHeight()}, clip < 0 && cache->copies.at(m, 0));
    }

    void collectText(const TextField& tf, const Matrix& m, double alpha, int clip) {
        double boxW = tf.boxWidth(), boxH = tf.boxHeight();
        if (boxW <= 0 || boxH <= 0 || offOutput(m, {0, 0, boxW, boxH})) return;
        // Glyphs are drawn at the output's pixel size, so a scaled-up stage stays sharp.
        double rasterScale = std::clamp(outputScale, 0.25, 8.0);
        auto* cache = static_cast<TextCache*>(tf.renderCache.get());
        const TextLayout& layout = tf.layout();
        if (!cache || cache->owner != registry.get() || cache->layoutVersion != tf.layoutVersion() ||
            cache->rasterScale != rasterScale) {
            auto fresh = std::make_shared<TextCache>();
            fresh->owner = registry.get();
            fresh->layoutVersion = tf.layoutVersion();
            fresh->rasterScale = rasterScale;
            std::size_t n = 0;
            for (const TextLine& line : layout.lines) {
                fresh->lineStart.push_back(n);
                n += line.runs.size();
            }
            fresh->runs.resize(n);
            tf.renderCache = fresh;
            cache = fresh.get();
        }
        std::uint64_t state = mix(mix(std::uint64_t(tf.scrollV()), bitsOf(boxW)), bitsOf(boxH));
        Rect local = cache->drawnKnown && cache->drawnState == state ? cache->drawn : Rect{0, 0, boxW, boxH};
        add(Item::Kind::Text, &tf, m, alpha, clip, cache->serial, state, local,
            clip < 0 && cache->copies.at(m, state));
    }

    void collect(const DisplayObject& d, const Matrix& parent, double parentAlpha, int clip) {
        if (!d.visible() || d.isMask()) return;
        double alpha = parentAlpha * std::clamp(d.alpha(), 0.0, 1.0);
        if (alpha <= 0) return;
        Matrix m = parent * d.localMatrix();
        if (d.mask() && (clip = addMask(*d.mask(), clip)) < 0) return;
        if (auto* c = dynamic_cast<const Container*>(&d)) {
            collectGraphics(c->graphics(), m, alpha, clip);
            for (const auto& child : c->children()) collect(*child, m, alpha, clip);
        } else if (auto* s = dynamic_cast<const Shape*>(&d)) {
            collectGraphics(s->graphics(), m, alpha, clip);
        } else if (auto* t = dynamic_cast<const TextField*>(&d)) {
            collectText(*t, m, alpha, clip);
        } else if (auto* b = dynamic_cast<const Bitmap*>(&d)) {
            collectBitmap(*b, m, alpha, clip);
        } else if (auto* v = dynamic_cast<const VectorImage*>(&d)) {
            collectVector(*v, m, alpha, clip);
        }
    }

    // ---- drawing items ----

    void drawItem(const Item& it) {
        currentClip = it.clip < 0 ? nullptr : &regions[std::size_t(it.clip)];
        switch (it.kind) {
        case Item::Kind::Graphics:
            drawGraphics(*static_cast<const Graphics*>(it.object), it.m, it.alpha);
            break;
        case Item::Kind::Text: {
            auto& tf = *static_cast<const TextField*>(it.object);
            auto* cache = static_cast<TextCache*>(tf.renderCache.get());
            if (cache->lastFrame != frame) {
                bool moved = cache->lastFrame + 1 == frame && !(cache->lastM == it.m);
                cache->movedFrames = moved ? cache->movedFrames + 1 : 0;
                cache->lastM = it.m;
                cache->lastFrame = frame;
            }
            quadsWhole = true;
            turnedCopies = software && cache->movedFrames >= 2;
            drawText(tf, it.m, it.alpha);
            turnedCopies = false;
            noteCopies(cache->copies, it.m, it.state);
            cache->drawnKnown = true;
            cache->drawnState = it.state;
            break;
        }
        case Item::Kind::Bitmap: {
            auto& bmp = *static_cast<const Bitmap*>(it.object);
            quadsWhole = true;
            drawBitmap(bmp, it.m, it.alpha);
            noteCopies(static_cast<BitmapCache*>(bmp.bitmapData()->renderCache.get())->copies, it.m,
                       it.state);
            break;
        }
        case Item::Kind::Vector: {
            auto& img = *static_cast<const VectorImage*>(it.object);
            quadsWhole = true;
            drawVector(img, it.m, it.alpha);
            noteCopies(static_cast<SvgCache*>(img.renderCache.get())->copies, it.m, it.state);
            break;
        }
        }
        currentClip = nullptr;
    }

    void drawGraphics(const Graphics& g, const Matrix& m, double alpha) {
        MeshCache& cache = meshCacheOf(g);
        const Mesh& mesh = cache.mesh;
        cache.fills.resize(mesh.parts.size());
        bool transformed = false;
        auto transform = [&] {
            if (transformed) return;
            transformed = true;
            scratchVertices.clear();
            scratchVertices.reserve(mesh.vertices.size());
            for (const MeshVertex& v : mesh.vertices) {
                float x = float(m.a * v.x + m.c * v.y + m.tx), y = float(m.b * v.x + m.d * v.y + m.ty);
                scratchVertices.push_back({{x, y}, withAlpha(v.color, alpha), {0, 0}});
            }
        };
        ++stats.objectsDrawn;
        for (std::size_t i = 0; i < mesh.parts.size(); ++i) {
            const MeshPart& part = mesh.parts[i];
            SDL_Color c = withAlpha(part.color, alpha);
            if (c.a == 0) continue;
            bool opaque = c.a == 255;
            PartFill& fill = cache.fills[i];
            if (!currentClip && software) {
                if (!fill.valid || !(fill.m == m) || !(fill.area == drawArea)) {
                    transform();
                    workOutFill(mesh, part, m, fill);
                }
                if (opaque) {
                    fillOpaque(part, fill, c);
                    continue;
                }
                if (fill.overlapFree && fill.sdlRects.empty() && blendSpans(part, fill, c)) continue;
            }
            transform();
            // On a GPU blending an opaque colour costs nothing, and keeps the batch unbroken.
            emit(nullptr, opaque && software ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, scratchVertices,
                 mesh.indices.data() + part.firstIndex, std::size_t(part.indexCount), part.firstVertex,
                 part.vertexCount);
        }
    }

    // The rectangles that cover the pixels an opaque part's triangles would, from scratchVertices.
    void workOutFill(const Mesh& mesh, const MeshPart& part, const Matrix& m, PartFill& fill) {
        rasterPoints.resize(scratchVertices.size());
        for (int i = part.firstVertex; i < part.firstVertex + part.vertexCount; ++i)
            rasterPoints[std::size_t(i)] = {scratchVertices[std::size_t(i)].position.x,
                                            scratchVertices[std::size_t(i)].position.y};
        fill.sdlRects.clear();
        spans.clear();
        if (part.convexFan)
            triangleSpans.addFan(rasterPoints.data() + part.firstVertex, part.vertexCount, drawArea,
                                 fill.sdlRects);
        else
            triangleSpans.add(rasterPoints.data(), mesh.indices.data() + part.firstIndex, part.indexCount,
                              drawArea, fill.sdlRects);
        fill.overlapFree = triangleSpans.finish(spans);
        fill.rects.clear();
        for (const PixelRect& r : spans)
            fill.rects.push_back({float(r.x), float(r.y), float(r.w), float(r.h)});
        fill.valid = true;
        fill.m = m;
        fill.area = drawArea;
    }

    // Whether a rectangle lies wholly outside the damage rectangle being drawn (a pixel's room
    // for SDL's rounding of float rectangles).
    bool outsideDamage(float x, float y, float w, float h) const {
        if (!damageClip) return false;
        const PixelRect& d = *damageClip;
        return x + w < float(d.x - 1) || x > float(d.x + d.w + 1) || y + h < float(d.y - 1) ||
               y > float(d.y + d.h + 1);
    }

    void fillOpaque(const MeshPart& part, const PartFill& fill, SDL_Color c) {
        stats.triangles += part.indexCount / 3;
        stats.filledRects += int(fill.rects.size() + fill.sdlRects.size());
        if (fill.rects.empty() && fill.sdlRects.empty()) return;
        flush();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        // One colour throughout, so the order of the rectangles does not matter.
        for (const RasterRect& r : fill.sdlRects) {
            if (outsideDamage(r.x, r.y, r.w, r.h)) continue;
            SDL_FRect f{r.x, r.y, r.w, r.h};
            SDL_RenderFillRectF(renderer, &f);
            ++stats.drawCalls;
        }
        const std::vector<SDL_FRect>* rects = &fill.rects;
        if (damageClip) {
            clippedRects.clear();
            for (const SDL_FRect& r : fill.rects)
                if (!outsideDamage(r.x, r.y, r.w, r.h)) clippedRects.push_back(r);
            rects = &clippedRects;
        }
        // SDL copies more than seven rectangles of a call into the heap.
        for (std::size_t i = 0; i < rects->size(); i += 7)
            SDL_RenderFillRectsF(renderer, rects->data() + i,
                                 int(std::min<std::size_t>(7, rects->size() - i)));
        stats.drawCalls += int((rects->size() + 6) / 7);
    }

    // A translucent part as copies of a block of its colour over its rectangles. SDL blends each
    // triangle by filling a scratch surface of that format with the colour where the triangle
    // covers and blitting it over; where no pixel is covered twice, blitting the same colour over
    // the same pixels once gives the same result. False (nothing drawn) when there is no block.
    bool blendSpans(const MeshPart& part, const PartFill& fill, SDL_Color c) {
        SDL_Texture* block = blocksMatch ? colourBlock(c) : nullptr;
        if (!block) return false;
        stats.triangles += part.indexCount / 3;
        stats.filledRects += int(fill.rects.size());
        flush();
        for (const SDL_FRect& r : fill.rects) {
            if (outsideDamage(r.x, r.y, r.w, r.h)) continue;
            int x = int(r.x), y = int(r.y), w = int(r.w), h = int(r.h);
            for (int top = 0; top < h; top += kBlockRows) {
                SDL_Rect src{0, 0, w, std::min(kBlockRows, h - top)};
                SDL_Rect dst{x, y + top, src.w, src.h};
                SDL_RenderCopy(renderer, block, &src, &dst);
                ++stats.drawCalls;
            }
        }
        return true;
    }

    // A block of one colour, as wide as the output, in the format SDL's scratch surfaces have.
    SDL_Texture* colourBlock(SDL_Color c) {
        std::uint32_t argb =
            std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        for (ColourBlock& b : colourBlocks)
            if (b.argb == argb && b.width >= w) {
                b.lastFrame = frame;
                return b.texture;
            }
        if (colourBlocks.size() >= kMaxColourBlocks) {
            auto oldest = std::min_element(
                colourBlocks.begin(), colourBlocks.end(),
                [](const ColourBlock& a, const ColourBlock& b) { return a.lastFrame < b.lastFrame; });
            if (oldest->lastFrame == frame) return nullptr; // all in use this frame
            flush();
            if (registry->live.erase(oldest->texture)) SDL_DestroyTexture(oldest->texture);
            colourBlocks.erase(oldest);
        }
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, kBlockRows);
        if (!t) return nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        for (int row = 0; row < kBlockRows; ++row) {
            auto* p =
                reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(row) * pitch);
            std::fill(p, p + w, argb);
        }
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        registry->live.insert(t);
        colourBlocks.push_back({t, argb, w, frame});
        return t;
    }

    void drawBitmap(const Bitmap& bmp, const Matrix& m, double alpha) {
        const BitmapDataPtr& data = bmp.bitmapData();
        auto* cache = static_cast<BitmapCache*>(data->renderCache.get());
        if (!cache->texture || cache->version != data->version()) {
            if (!cache->texture || cache->texture->width != data->width() ||
                cache->texture->height != data->height()) {
                flush();
                cache->texture =
                    adopt(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            data->width(), data->height()));
                if (!cache->texture) return;
                cache->smoothing = true;
            }
            flush(); // queued draws of the old pixels go out first
            SDL_UpdateTexture(cache->texture->texture, nullptr, data->pixels().data(), data->width() * 4);
            cache->version = data->version();
        }
        if (cache->smoothing != bmp.smoothing()) {
            flush();
            SDL_SetTextureScaleMode(cache->texture->texture,
                                    bmp.smoothing() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            cache->smoothing = bmp.smoothing();
        }
        ++stats.objectsDrawn;
        quad(cache->texture->texture, m, {0, 0, double(data->width()), double(data->height())}, {0, 0, 1, 1},
             {255, 255, 255, static_cast<Uint8>(std::lround(alpha * 255))});
    }

    void drawVector(const VectorImage& img, const Matrix& m, double alpha) {
        auto* cache = static_cast<SvgCache*>(img.renderCache.get());
        ++stats.objectsDrawn;
        quad(cache->texture->texture, m, {0, 0, img.imageWidth(), img.imageHeight()}, {0, 0, 1, 1},
             {255, 255, 255, static_cast<Uint8>(std::lround(alpha * 255))});
    }

    TexturePtr textTexture(const Font& raster, const std::string& text, unsigned rgb) {
        std::string key = raster.face();
        key += '\x1f';
        key += std::to_string(raster.size());
        key += raster.bold() ? 'b' : 'r';
        key += std::to_string(rgb);
        key += '\x1f';
        key += text;
        auto it = sharedText.find(key);
        if (it != sharedText.end()) {
            it->second.lastFrame = frame;
            return it->second.texture;
        }
        SDL_Color c{Uint8((rgb >> 16) & 0xff), Uint8((rgb >> 8) & 0xff), Uint8(rgb & 0xff), 255};
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(raster.handle()), text.c_str(), c);
        if (!surface) return nullptr;
        TexturePtr tex = fromSurface(surface);
        if (tex) sharedText[key] = {tex, frame};
        return tex;
    }

    void drawText(const TextField& tf, const Matrix& m, double alpha) {
        const TextLayout& layout = tf.layout();
        int first = tf.scrollV();
        double boxW = tf.boxWidth(), boxH = tf.boxHeight();
        auto* cache = static_cast<TextCache*>(tf.renderCache.get());
        double rasterScale = cache->rasterScale;

        SDL_Color color{255, 255, 255, static_cast<Uint8>(std::lround(alpha * 255))};
        double top = layout.lines[first - 1].y;
        bool drew = false;
        BoundsBuilder drawn;
        for (std::size_t li = first - 1; li < layout.lines.size(); ++li) {
            const TextLine& line = layout.lines[li];
            double lineTop = TextField::kGutter + line.y - top;
            if (lineTop >= boxH) break;
            for (std::size_t ri = 0; ri < line.runs.size(); ++ri) {
                const TextRun& run = line.runs[ri];
                if (!run.font || run.text.empty()) continue;
                TextCache::Run& slot = cache->runs[cache->lineStart[li] + ri];
                if (!slot.texture) {
                    const Font* raster =
                        Fonts::get(run.font->face(), run.font->size() * rasterScale, run.font->bold());
                    if (!raster) continue;
                    slot.texture = textTexture(*raster, run.text, run.color);
                    if (!slot.texture) continue;
                    slot.scale = double(run.font->size()) / raster->size();
                }
                double k = slot.scale;
                Rect q{TextField::kGutter + line.x + run.x, lineTop + line.ascent - run.font->ascent(),
                       slot.texture->width * k, slot.texture->height * k};
                // Clip to the box in the field's own space, carrying the texture coordinates along.
                double x0 = std::max(q.x, 0.0), y0 = std::max(q.y, 0.0);
                double x1 = std::min(q.right(), boxW), y1 = std::min(q.bottom(), boxH);
                if (x1 <= x0 || y1 <= y0) continue;
                Rect uv{(x0 - q.x) / q.width, (y0 - q.y) / q.height, (x1 - x0) / q.width,
                        (y1 - y0) / q.height};
                quad(slot.texture->texture, m, {x0, y0, x1 - x0, y1 - y0}, uv, color);
                drawn.add(Rect{x0, y0, x1 - x0, y1 - y0});
                drew = true;
            }
        }
        if (drew) ++stats.objectsDrawn;
        cache->drawn = drawn.rect();
    }

    // ---- the cached layer ----

    // Makes `t` a streaming texture of the output's size and format (w x h); false when this
    // renderer cannot hold one.
    bool outputTexture(SDL_Texture*& t, int& tw, int& th) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (t && tw == w && th == h) return true;
        if (t && registry->live.erase(t)) SDL_DestroyTexture(t);
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Window* window = SDL_RenderGetWindow(renderer))
            if (Uint32 f = SDL_GetWindowPixelFormat(window); f != SDL_PIXELFORMAT_UNKNOWN) format = f;
        t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!t) return false;
        registry->live.insert(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        tw = w;
        th = h;
        return true;
    }

    // The output's pixels in `rect` (all of it for null) into the same place of `t`.
    bool readInto(SDL_Texture* t, const SDL_Rect* rect) {
        flush();
        void* pixels = nullptr;
        int pitch = 0;
        Uint32 format = 0;
        SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
        bool ok = SDL_LockTexture(t, rect, &pixels, &pitch) == 0 &&
                  SDL_RenderReadPixels(renderer, rect, format, pixels, pitch) == 0;
        if (pixels) SDL_UnlockTexture(t);
        return ok;
    }

    // Reads the output as it stands into the layer, as the picture under items [0, n).
    void captureLayer(std::size_t n) {
        flush();
        if (!outputTexture(layer.texture, layer.width, layer.height)) {
            layersEnabled = false; // this renderer cannot hold one; draw every frame in full
            return;
        }
        layer.valid = readInto(layer.texture, nullptr);
        layer.items = n;
        layer.outputKey = outputKey;
        layer.keys.assign(items.begin(), items.begin() + std::ptrdiff_t(n));
        ++stats.layerCaptures;
    }

    void captureFrame() {
        frameCopy.valid = outputTexture(frameCopy.texture, frameCopy.width, frameCopy.height) &&
                          readInto(frameCopy.texture, nullptr);
        frameCopy.outputKey = outputKey;
        ++stats.layerCaptures;
    }

    void dropLayerTexture() {
        if (layer.texture && registry->live.erase(layer.texture)) SDL_DestroyTexture(layer.texture);
        layer.texture = nullptr;
        layer.valid = false;
    }

    // ---- damage ----

    void addDamage(const PixelRect& r) {
        if (!isEmpty(r)) damage.push_back(r);
    }

    // The damage between the last frame's list and this one's. A pixel outside it is covered, in
    // both, by the same drawings with equal keys in the same order, so it shows the same.
    void workOutDamage() {
        damage.clear();
        lastIndex.clear();
        for (std::size_t j = 0; j < lastItems.size(); ++j)
            lastIndex.push_back({lastItems[j].object, std::uint32_t(j)});
        std::sort(lastIndex.begin(), lastIndex.end());
        lastMatched.assign(lastItems.size(), 0);
        std::int64_t inOrder = -1; // the last frame's index of the latest item found unchanged
        for (const Item& it : items) {
            std::int64_t found = -1;
            for (auto at = std::lower_bound(lastIndex.begin(), lastIndex.end(), std::pair{it.object, 0u});
                 at != lastIndex.end() && at->first == it.object; ++at)
                if (!lastMatched[at->second] && lastItems[at->second].kind == it.kind) {
                    found = at->second;
                    break;
                }
            if (found < 0) {
                addDamage(it.box);
                continue;
            }
            lastMatched[std::size_t(found)] = 1;
            const Item& was = lastItems[std::size_t(found)];
            if (found > inOrder && it.sameAs(was) && it.box == was.box) {
                inOrder = found;
                continue;
            }
            addDamage(it.box);
            addDamage(was.box);
        }
        for (std::size_t j = 0; j < lastItems.size(); ++j)
            if (!lastMatched[j]) addDamage(lastItems[j].box);
    }

    // Overlapping damage rectangles merged, and a textured drawing that one cuts taken in whole.
    // False when the damage is too spread or too large to be worth drawing apart.
    bool settleDamage() {
        constexpr std::size_t kMaxDamageRects = 48;
        if (damage.size() > 4 * kMaxDamageRects) return false;
        for (int round = 0; round < 16; ++round) {
            bool changed = false;
            for (std::size_t a = 0; a < damage.size(); ++a)
                for (std::size_t b = a + 1; b < damage.size();) {
                    // Overlapping rectangles are each drawn whole, so merging only saves work
                    // where it draws no more pixels than the two apart.
                    PixelRect both = unite(damage[a], damage[b]);
                    if (!overlaps(damage[a], damage[b]) || area(both) > area(damage[a]) + area(damage[b])) {
                        ++b;
                        continue;
                    }
                    damage[a] = both;
                    damage[b] = damage.back();
                    damage.pop_back();
                    b = a + 1;
                    changed = true;
                }
            for (const Item& it : items) {
                if (it.cutExactly) continue;
                for (PixelRect& d : damage)
                    if (overlaps(d, it.box) && !holds(d, it.box)) {
                        d = unite(d, it.box);
                        changed = true;
                    }
            }
            if (!changed) {
                if (damage.size() > kMaxDamageRects) return false;
                long total = 0;
                for (const PixelRect& d : damage) total += area(d);
                return total * 2 <= area(drawArea);
            }
        }
        return false;
    }

    // This frame as the last one's copy with the damage drawn again; the copy then takes it.
    void drawDamage(SDL_Color background) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, frameCopy.texture, nullptr, nullptr);
        ++stats.drawCalls;
        redrawn.assign(items.size(), 0);
        for (const PixelRect& d : damage) {
            SDL_Rect rect{d.x, d.y, d.w, d.h};
            SDL_RenderSetClipRect(renderer, &rect);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
            SDL_RenderFillRect(renderer, &rect);
            ++stats.drawCalls;
            damageClip = &d;
            batchTexture = nullptr;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (overlaps(items[i].box, d)) {
                    drawItem(items[i]);
                    redrawn[i] = 1;
                }
            flush();
        }
        damageClip = nullptr;
        SDL_RenderSetClipRect(renderer, nullptr);
        for (const PixelRect& d : damage) {
            SDL_Rect rect{d.x, d.y, d.w, d.h};
            if (!readInto(frameCopy.texture, &rect)) frameCopy.valid = false;
        }
        int drawn = int(std::count(redrawn.begin(), redrawn.end(), 1));
        stats.objectsDrawn = drawn;
        stats.objectsFromLayer = int(items.size()) - drawn;
    }

    // Whether this frame starts with the items the layer holds.
    bool layerHolds() const {
        if (!layer.valid || layer.outputKey != outputKey || items.size() < layer.items) return false;
        for (std::size_t i = 0; i < layer.items; ++i)
            if (!items[i].sameAs(layer.keys[i])) return false;
        return true;
    }

    void evictText() {
        // Entries no field holds any more and not asked for lately.
        for (auto it = sharedText.begin(); it != sharedText.end();) {
            if (it->second.texture.use_count() == 1 && frame - it->second.lastFrame > 120)
                it = sharedText.erase(it);
            else
                ++it;
        }
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : s_(std::make_unique<State>()) {
    s_->renderer = renderer;
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    s_->layersEnabled = software;
    s_->software = software;
    SDL_Window* window = software ? SDL_RenderGetWindow(renderer) : nullptr;
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    s_->blocksMatch = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

SdlRenderer::~SdlRenderer() {
    s_->sharedText.clear();
    for (SDL_Texture* t : s_->registry->live) SDL_DestroyTexture(t);
    s_->registry->live.clear();
}

void SdlRenderer::render(Stage& stage, int outputWidth, int outputHeight) {
    State& s = *s_;
    s.stats = {};
    ++s.frame;
    SDL_Renderer* r = s.renderer;

    Letterbox lb = fitStage(stage.stageWidth(), stage.stageHeight(), outputWidth, outputHeight);
    SDL_Rect area{static_cast<int>(std::lround(lb.x)), static_cast<int>(std::lround(lb.y)),
                  static_cast<int>(std::lround(lb.width)), static_cast<int>(std::lround(lb.height))};
    Color bg = stage.backgroundColor();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    SDL_Rect visible;
    SDL_Rect output{0, 0, outW, outH};
    if (!SDL_IntersectRect(&area, &output, &visible)) visible = {0, 0, 0, 0};
    s.drawArea = {visible.x, visible.y, visible.w, visible.h};
    s.outputScale = lb.scale;
    s.root = lb.stageToOutput();
    std::uint64_t key = 0;
    for (int v : {outW, outH, area.x, area.y, area.w, area.h, int(bg.r), int(bg.g), int(bg.b)})
        key = mix(key, std::uint64_t(std::uint32_t(v)));
    s.outputKey = key;

    s.regionCount = 0;
    s.items.clear();
    s.collectGraphics(stage.graphics(), s.root, 1.0, -1);
    for (const auto& child : stage.children()) s.collect(*child, s.root, 1.0, -1);

    std::size_t same = 0;
    if (s.outputKey == s.lastOutputKey)
        while (same < s.items.size() && same < s.lastItems.size() && s.items[same].sameAs(s.lastItems[same]))
            ++same;
    s.steadyRun[s.frame % s.steadyRun.size()] = same;
    std::size_t steady = *std::min_element(s.steadyRun.begin(), s.steadyRun.end());

    // Damage is only known against a last frame drawn on the same output.
    bool smallDamage = false;
    if (s.layersEnabled && s.outputKey == s.lastOutputKey && s.frame > 1) {
        s.workOutDamage();
        smallDamage = s.settleDamage();
    }
    if (smallDamage && s.frameCopy.valid && s.frameCopy.outputKey == s.outputKey) {
        s.drawDamage({bg.r, bg.g, bg.b, 255});
    } else {
        std::size_t from = 0;
        if (s.layersEnabled && s.layerHolds()) {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_RenderCopy(r, s.layer.texture, nullptr, nullptr);
            ++s.stats.drawCalls;
            from = s.layer.items;
            s.stats.objectsFromLayer = int(from);
        } else {
            s.layer.valid = false;
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(r, &area);
        }
        SDL_RenderSetClipRect(r, &area);
        // A longer steady run than the layer holds is taken into it as the frame passes its end.
        std::size_t captureAt = s.layersEnabled && steady >= kLayerMinItems && steady > from ? steady : 0;

        s.batchTexture = nullptr;
        for (std::size_t i = from; i < s.items.size(); ++i) {
            if (captureAt && i == captureAt) s.captureLayer(i);
            s.drawItem(s.items[i]);
        }
        if (captureAt && captureAt == s.items.size()) s.captureLayer(captureAt);
        s.flush();
        SDL_RenderSetClipRect(r, nullptr);
        // Little changed since the last frame: the next one may well start from this one.
        if (smallDamage)
            s.captureFrame();
        else
            s.frameCopy.valid = false;
    }
    s.lastItems.swap(s.items);
    s.lastOutputKey = s.outputKey;
    if (s.frame % 60 == 0) s.evictText();
}

std::optional<PixelImage> SdlRenderer::readPixels() {
    PixelImage img;
    if (SDL_GetRendererOutputSize(s_->renderer, &img.width, &img.height) != 0 || img.width <= 0 ||
        img.height <= 0) {
        Log::error(std::string("cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    img.pixels.resize(std::size_t(img.width) * img.height);
    if (SDL_RenderReadPixels(s_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(),
                             img.width * 4) != 0) {
        Log::error(std::string("cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    return img;
}

namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* memoryWriter(std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is asked of a stream written front to back.
        auto size =
            static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size
                                                                               : SDL_SetError("no seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

bool SdlRenderer::saveScreenshot(const std::string& path) {
    auto img = readPixels();
    if (!img) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img->pixels.data(), img->width, img->height, 32,
                                                              img->width * 4, SDL_PIXELFORMAT_ARGB8888);
    // Encoded in memory, then written here: SDL's file streams let a failed write (a full disk)
    // pass as a saved picture.
    std::vector<std::uint8_t> png;
    SDL_RWops* out = surface ? memoryWriter(png) : nullptr;
    const bool encoded = out && IMG_SavePNG_RW(surface, out, /*freedst=*/1) == 0;
    if (!encoded) Log::error("cannot save screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    if (!encoded) return false;
    if (auto error = writeWholeFile(path, png)) {
        Log::error("cannot save screenshot " + path + ": " + *error);
        return false;
    }
    return true;
}

const RenderStats& SdlRenderer::stats() const { return s_->stats; }

std::string SdlRenderer::name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(s_->renderer, &info) != 0) return "unknown";
    return info.name;
}

std::size_t SdlRenderer::cachedTextTextures() const { return s_->sharedText.size(); }

} // namespace rt
