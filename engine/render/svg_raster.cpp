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
        if (end == p) return {};
        out.push_back(v);
        p = end;
    }
    return out;
}

std::optional<double> PlainPixels(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
    std::vector<double> v = Numbers(s);
    if (v.size() != 1 || !(v[0] > 0)) return std::nullopt;
    return v[0];
}

// Percentages are of the view (which a strip changes) except in a gradient's stops and in
// gradients measured on their shape.
bool PercentOnlyOfShapes(std::string_view document) {
    for (size_t pos = document.find('%'); pos != std::string_view::npos; pos = document.find('%', pos + 1)) {
        const size_t open = document.rfind('<', pos);
        if (open == std::string_view::npos) return false;
        size_t nameEnd = open + 1;
        while (nameEnd < document.size() && IsSvgNameChar(document[nameEnd])) ++nameEnd;
        const std::string_view name = document.substr(open + 1, nameEnd - open - 1);
        const size_t close = document.find('>', open);
        const std::string_view tag = document.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
        if (name == "stop") continue;
        if ((name == "linearGradient" || name == "radialGradient") && tag.find("userSpaceOnUse") == std::string_view::npos) continue;
        return false;
    }
    return true;
}

struct Root {
    size_t begin = 0;  // of the tag in the document
    size_t end = 0;
    SvgSpan width, height, viewBox;
    double w = 0, h = 0;
};

std::optional<Root> FindRoot(std::string_view document) {
    const auto found = FindSvgRootTag(document);
    if (!found) return std::nullopt;
    const std::string_view tag = document.substr(found->begin, found->end - found->begin);
    Root root;
    root.begin = found->begin;
    root.end = found->end;
    auto width = FindSvgAttribute(tag, "width");
    auto height = FindSvgAttribute(tag, "height");
    auto box = FindSvgAttribute(tag, "viewBox");
    if (!width || !height || !box) return std::nullopt;
    auto w = PlainPixels(tag.substr(width->begin, width->end - width->begin));
    auto h = PlainPixels(tag.substr(height->begin, height->end - height->begin));
    const std::vector<double> view = Numbers(tag.substr(box->begin, box->end - box->begin));
    if (!w || !h || view.size() != 4) return std::nullopt;
    if (std::abs(view[0]) > 1e-9 || std::abs(view[1]) > 1e-9 || std::abs(view[2] - *w) > 1e-6 || std::abs(view[3] - *h) > 1e-6)
        return std::nullopt;
    root.width = *width;
    root.height = *height;
    root.viewBox = *box;
    root.w = *w;
    root.h = *h;
    return root;
}

SDL_Surface* Whole(std::string_view document, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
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
    // In the document's own units: the strip's rows at this scale.
    const double y = top / static_cast<double>(scale);
    const double height = rows / static_cast<double>(scale);
    const std::string tag(document.substr(root->begin, root->end - root->begin));
    // Replaced from the last attribute to the first, so the earlier spans stay where they are.
    struct Edit {
        SvgSpan span;
        std::string value;
    };
    std::vector<Edit> edits{{root->width, Format(root->w)},
                            {root->height, Format(height)},
                            {root->viewBox, "0 " + Format(y) + " " + Format(root->w) + " " + Format(height)}};
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.span.begin > b.span.begin; });
    std::string cut = tag;
    for (const Edit& e : edits) cut.replace(e.span.begin, e.span.end - e.span.begin, e.value);
    std::string out;
    out.reserve(document.size() + 64);
    out.append(document.substr(0, root->begin));
    out.append(cut);
    out.append(document.substr(root->end));
    return out;
}

SDL_Surface* RasteriseSvg(std::string_view document, int w, int h, int threads) {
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
    std::vector<SDL_Surface*> parts(static_cast<size_t>(strips), nullptr);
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
        const SDL_Surface* p = parts[static_cast<size_t>(i)];
        ok = ok && p && p->w == outW && p->h >= tops[static_cast<size_t>(i) + 1] - tops[static_cast<size_t>(i)] &&
             p->format->BytesPerPixel == 4 && p->format->format == parts[0]->format->format;
    }
    SDL_Surface* out = ok ? SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, parts[0]->format->format) : nullptr;
    if (out) {
        for (int i = 0; i < strips; ++i) {
            const SDL_Surface* p = parts[static_cast<size_t>(i)];
            for (int y = tops[static_cast<size_t>(i)]; y < tops[static_cast<size_t>(i) + 1]; ++y)
                std::copy_n(static_cast<const uint8_t*>(p->pixels) + static_cast<size_t>(y - tops[static_cast<size_t>(i)]) * p->pitch,
                            static_cast<size_t>(outW) * 4, static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch);
        }
    }
    for (SDL_Surface* p : parts)
        if (p) SDL_FreeSurface(p);
    return out ? out : Whole(document, w, h);
}

}  // namespace gf
