#pragma once

#include <memory>
#include <string>

#include "engine/render/font_cache.h"
#include "engine/render/text_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace gf {

// A label in its rectangle: UTF-8 text in a font resource ("Fonts/DejaVuSans"), sized in canvas units,
// wrapped at the rectangle's width unless `wrapping` is off, placed by `alignment`. With richText the
// tags <b>, <i>, <color=#RRGGBB> and <size=N> style parts of it (see ParseRichText). bestFit picks the
// largest size from minSize to maxSize that fits the rectangle. The rendered label is cached and only
// made again when something that changes its pixels changes; fading it (alpha) does not.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class VerticalOverflow { Overflow, Truncate };

    std::string font = "Fonts/DejaVuSans";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float lineSpacing = 1.0f;

    Text() { color = Color::Black(); }

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    // Size the whole text would take without wrapping, in canvas units (for layouts).
    Vec2 PreferredSize();
    // The font size used in the last drawn frame (differs from fontSize with bestFit).
    int UsedFontSize() const { return m_usedSize; }
    // Screen bounds of the label as last drawn (empty before the first draw), to check layouts.
    const Rect& DrawnScreenBounds() const { return m_drawnBounds; }

    void Draw(UiDrawContext& context) override;
    std::string TypeName() const override { return "Text"; }

private:
    // Everything the rendered pixels depend on besides the font and the string; compared every frame
    // to know whether to ask for the label again.
    struct Numbers {
        int pixelSize = 0;
        float scale = 0;
        int style = 0;
        uint32_t rgb = 0;
        int wrap = 0;
        int maxHeight = 0;
        float lineSpacing = 0;
        int align = 0;
        bool rich = false;
        bool operator==(const Numbers&) const = default;
    };
    Numbers MakeNumbers(float scale, const Rect& rect, int size) const;
    TextRequest MakeRequest(const Numbers& n) const;
    int FitSize(Renderer& renderer, float scale, const Rect& rect);
    int Remember(const Numbers& key, const Rect& rect, int best);

    std::string m_text;
    std::string m_renderedFont;
    std::string m_renderedText;
    Numbers m_rendered;
    std::weak_ptr<TextTexture> m_texture;
    uint32_t m_generation = 0;
    int m_usedSize = 0;
    Rect m_drawnBounds{};
    // Best fit result for the inputs it was found for.
    std::string m_fitText;
    Numbers m_fitFor;
    float m_fitWidth = 0;
    float m_fitHeight = 0;
    int m_fitSize = 0;
    // Preferred size for the inputs it was measured for (layouts ask every frame).
    std::string m_preferredText;
    std::string m_preferredFont;
    Numbers m_preferredFor;
    Vec2 m_preferred{};
    uint32_t m_preferredGeneration = 0;
};

}  // namespace gf
