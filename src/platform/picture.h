// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <functional>
#include <list>
#include <memory>
#include <utility>

class Picture;
/// Pictures are shared, never copied: every place that shows a picture holds the same object.
using PictureRef = std::shared_ptr<Picture>;

/// A loaded picture. Its size is its design size, in which the program works; beside the pixels
/// at that size it may hold variants drawn at 2 and 3 times the size, for denser screens. Its
/// pixels never change after loading; only `Transparent` may be set, by the code that loads it.
class Picture {
public:
    /// The largest scale a variant is drawn at.
    static constexpr int maxScale = QUILLMERE_LARGEST_SCALE;

    /// A picture whose pixels at the design size are `image`.
    explicit Picture(QImage image);

    /// Adds the variant at `scale` (2 or 3) times the design size; `load` runs when it is first
    /// needed. A variant that loads as nothing, or at another size, is never drawn.
    void addVariant(int scale, std::function<QImage()> load);

    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    /// The pixels at the design size.
    const QImage &image() const { return image(1); }

    /// The scale of the variant to draw on a device of this pixel ratio: the exact one for a
    /// whole ratio, the next larger for a fractional one (drawn smoothly scaled down), the
    /// largest above 3. Where that variant is missing or does not load, the next larger one
    /// held, or else the next smaller.
    int variantScale(qreal devicePixelRatio) const;
    /// The pixels of the variant at `scale`, with their device pixel ratio set to it; a scale the
    /// picture does not hold gives the pixels at the design size.
    const QImage &image(int scale) const;

    /// Whether every pixel is drawn fully opaque: loaded without an alpha channel, and with
    /// `Transparent` not 1. Known without making any pixels.
    bool isOpaque() const;

    /// 1: white pixels are drawn transparent. Any other value: drawn as they are.
    int transparent() const { return m_transparent; }
    void setTransparent(int value);

    /// The pixels as they are to be drawn on a device of this pixel ratio, one to one, with
    /// `Transparent` applied: at a ratio that is not the variant's own scale, the variant
    /// smoothly scaled to the ratio, made once and kept.
    const QImage &drawable(qreal devicePixelRatio = 1) const;

    /// A new picture with each colour channel shifted by its offset and clamped to 0..255:
    /// -255 gives black, 0 the picture unchanged. It is drawn at the same scales, each shifted
    /// from this picture's pixels at that scale when it is first needed.
    PictureRef changeBrightnessLinear(double red, double green, double blue) const;

private:
    // One variant's pixels, made on first use.
    struct Variant {
        std::function<QImage()> make;
        QImage pixels;
        bool made = false;
    };
    using VariantRef = std::shared_ptr<Variant>;
    struct Pixels;
    using PixelsRef = std::shared_ptr<Pixels>;

    explicit Picture(PixelsRef pixels);

    QSize m_size;
    PixelsRef m_pixels;
    int m_transparent = 0;
    // The pixels with `Transparent` applied, by the ratio they are drawn at.
    mutable std::list<std::pair<qreal, QImage>> m_drawable;
};
