#include "engine/render/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/svg_size.h"
#include "engine/util/threads.h"

namespace gf {
namespace {

// Below this many pixels a rasterisation is quick enough that threads would cost more than they save.
constexpr int kSplitPixels = 256 * 256;
constexpr int kMinStripRows = 64;
constexpr int kMaxThreads = 4;

// Numbers separated by spaces or commas; nothing else (no units).
std::vector<double> Numbers(std::string_view s) {
    std::vector<double> out;
    std::string text(s);
    const char* p = text.c_str();
    while (*p) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v)) return {};
        out.push_back(v);
        p = end;
    }
    return out;
}

// Percentages are of the view (which a strip changes) except in a gradient's stops and in
// gradients measured on their shape.
bool PercentOnlyOfShapes(std::string_view document) {
    // Each percent sign is judged by the nearest '<' before it, so one in text or a style sheet
    // also counts, and the answer leans towards not cutting.
    for (size_t pos = document.find('%'); pos != std::string_view::npos; pos = document.find('%', pos + 1)) {
        const size_t open = document.rfind('<', pos);
        if (open == std::string_view::npos) return false;
        size_t nameEnd = open + 1;
        while (nameEnd < document.size() && IsSvgNameChar(document[nameEnd])) ++nameEnd;
        const std::string_view name = document.substr(open + 1, nameEnd - open - 1);
        const size_t close = document.find('>', open);
        const std::string_view tag = document.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
        if (name == "stop") continue;
        // Without userSpaceOnUse a gradient is measured on its shape's box, which cutting the view
        // leaves alone.
        if ((name == "linearGradient" || name == "radialGradient") && tag.find("userSpaceOnUse") == std::string_view::npos) continue;
        return false;
    }
    return true;
}

// The root element as the rasteriser reads it: a side it lacks is the view's, a view it lacks is
// its size from 0 0. Only a document scaled alike both ways is cut: otherwise its alignment in the
// picture depends on the whole height, which a strip changes.
struct Root {
    size_t begin = 0;  // of the tag in the document
    size_t end = 0;
    size_t nameEnd = 0;  // in the tag: where missing attributes go
    std::optional<SvgSpan> width, height, viewBox;
    double w = 0, h = 0;  // pixels
    double viewX = 0, viewY = 0, viewW = 0, viewH = 0;
};

std::optional<Root> FindRoot(std::string_view document) {
    const auto found = FindSvgRootTag(document);
    if (!found) return std::nullopt;
    const std::string_view tag = document.substr(found->begin, found->end - found->begin);
    Root root;
    root.begin = found->begin;
    root.end = found->end;
    root.nameEnd = 1;
    while (root.nameEnd < tag.size() && IsSvgNameChar(tag[root.nameEnd])) ++root.nameEnd;
    root.width = FindSvgAttribute(tag, "width");
    root.height = FindSvgAttribute(tag, "height");
    root.viewBox = FindSvgAttribute(tag, "viewBox");
    // The rasteriser reads a value from its first character: one that starts with a space it reads
    // otherwise than the standard does, and a strip would not match the whole picture.
    auto text = [&](const SvgSpan& span) {
        const std::string_view value = tag.substr(span.begin, span.end - span.begin);
        return value.empty() || std::isspace(static_cast<unsigned char>(value.front())) ? std::string_view("?") : value;
    };
    std::optional<double> w, h;
    if (root.width && !(w = SvgLengthInPixels(text(*root.width)))) return std::nullopt;
    if (root.height && !(h = SvgLengthInPixels(text(*root.height)))) return std::nullopt;
    if (root.viewBox) {
        const std::vector<double> view = Numbers(text(*root.viewBox));
        if (view.size() != 4 || !(view[2] > 0) || !(view[3] > 0)) return std::nullopt;
        root.viewX = view[0];
        root.viewY = view[1];
        root.viewW = view[2];
        root.viewH = view[3];
    } else {
        // Without a view the rasteriser measures the drawing itself unless both sides are given.
        if (!w || !h) return std::nullopt;
        root.viewW = *w;
        root.viewH = *h;
    }
    root.w = w ? *w : root.viewW;
    root.h = h ? *h : root.viewH;
    if (!(root.w > 0) || !(root.h > 0)) return std::nullopt;
    const double sx = root.w / root.viewW, sy = root.h / root.viewH;
    if (std::abs(sx - sy) > 1e-6 * std::max(sx, sy)) return std::nullopt;
    return root;
}

SurfacePtr Whole(std::string_view document, int w, int h) {
    const SdlPtr<SDL_RWops> rw(SDL_RWFromConstMem(document.data(), static_cast<int>(document.size())));
    if (!rw) return nullptr;
    return SurfacePtr(IMG_LoadSizedSVG_RW(rw.get(), w, h));
}

std::string Format(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

}  // namespace

int RasterThreads() {
    if (!CanStartThreads()) return 1;
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(n), 1, kMaxThreads);
}

std::string SvgStrip(std::string_view document, float scale, int top, int rows) {
    if (!(scale > 0) || rows <= 0 || top < 0) return {};
    const std::optional<Root> root = FindRoot(document);
    if (!root || !PercentOnlyOfShapes(document)) return {};
    // The strip's rows at this scale, in pixels of the document and in its own units.
    const double unitsPerPixel = root->viewW / root->w;
    const double y = root->viewY + top / static_cast<double>(scale) * unitsPerPixel;
    const double height = rows / static_cast<double>(scale);
    const std::string view =
        Format(root->viewX) + " " + Format(y) + " " + Format(root->viewW) + " " + Format(height * unitsPerPixel);
    // Replaced from the last attribute to the first, so the earlier spans stay where they are; one
    // the root lacks goes right after the element's name, before them all.
    struct Edit {
        SvgSpan span;
        std::string value;
    };
    std::vector<Edit> edits;
    std::string added;
    auto set = [&](const std::optional<SvgSpan>& span, const char* name, const std::string& value) {
        if (span) edits.push_back({*span, value});
        else added += std::string(" ") + name + "=\"" + value + "\"";
    };
    set(root->width, "width", Format(root->w));
    set(root->height, "height", Format(height));
    set(root->viewBox, "viewBox", view);
    edits.push_back({{root->nameEnd, root->nameEnd}, added});
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.span.begin > b.span.begin; });
    std::string cut(document.substr(root->begin, root->end - root->begin));
    for (const Edit& e : edits) cut.replace(e.span.begin, e.span.end - e.span.begin, e.value);
    std::string out;
    out.reserve(document.size() + 64);
    out.append(document.substr(0, root->begin));
    out.append(cut);
    out.append(document.substr(root->end));
    return out;
}

SurfacePtr RasteriseSvg(std::string_view document, int w, int h, int threads) {
    const std::optional<Root> root = FindRoot(document);
    if (threads <= 1 || w <= 0 || h <= 0 || !root) return Whole(document, w, h);
    // The size SDL_image makes for the request: the aspect kept, the scale the smaller of the two.
    const float scale = std::min(static_cast<float>(w) / static_cast<float>(root->w), static_cast<float>(h) / static_cast<float>(root->h));
    const int outW = static_cast<int>(std::ceil(static_cast<float>(root->w) * scale));
    const int outH = static_cast<int>(std::ceil(static_cast<float>(root->h) * scale));
    const int strips = std::min(threads, outH / kMinStripRows);
    if (outW * outH < kSplitPixels || strips <= 1) return Whole(document, w, h);

    std::vector<std::string> documents(static_cast<size_t>(strips));
    std::vector<int> tops(static_cast<size_t>(strips) + 1);
    for (int i = 0; i <= strips; ++i) tops[static_cast<size_t>(i)] = outH * i / strips;
    for (int i = 0; i < strips; ++i) {
        documents[static_cast<size_t>(i)] = SvgStrip(document, scale, tops[static_cast<size_t>(i)], tops[static_cast<size_t>(i) + 1] - tops[static_cast<size_t>(i)]);
        if (documents[static_cast<size_t>(i)].empty()) return Whole(document, w, h);
    }
    std::vector<SurfacePtr> parts(static_cast<size_t>(strips));
    auto run = [&](int i) {
        const size_t k = static_cast<size_t>(i);
        parts[k] = Whole(documents[k], w, tops[k + 1] - tops[k]);
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(strips) - 1);
    for (int i = 1; i < strips; ++i) workers.emplace_back(run, i);
    run(0);
    for (std::thread& t : workers) t.join();

    // Every strip as wide as the whole and at least as tall as its rows (its height is rounded up).
    bool ok = true;
    for (int i = 0; i < strips; ++i) {
        const SDL_Surface* p = parts[static_cast<size_t>(i)].get();
        ok = ok && p && p->w == outW && p->h >= tops[static_cast<size_t>(i) + 1] - tops[static_cast<size_t>(i)] &&
             p->format->BytesPerPixel == 4 && p->format->format == parts[0]->format->format;
    }
    SurfacePtr out(ok ? SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, parts[0]->format->format) : nullptr);
    if (out) {
        for (int i = 0; i < strips; ++i) {
            const SDL_Surface* p = parts[static_cast<size_t>(i)].get();
            for (int y = tops[static_cast<size_t>(i)]; y < tops[static_cast<size_t>(i) + 1]; ++y)
                std::copy_n(static_cast<const uint8_t*>(p->pixels) + static_cast<ptrdiff_t>(y - tops[static_cast<size_t>(i)]) * p->pitch,
                            static_cast<size_t>(outW) * 4, static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * static_cast<size_t>(out->pitch));
        }
    }
    return out ? std::move(out) : Whole(document, w, h);
}

}  // namespace gf
