// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// ARGB32 (not premultiplied) lets the brightness shift and the white test work on raw channel
// bytes without dividing by alpha.
QImage asDrawn(QImage image, int scale) {
    image = std::move(image).convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

Picture::Picture(QImage image) : m_size(image.size()) {
    auto design = std::make_shared<Variant>();
    design->pixels = asDrawn(std::move(image), 1);
    design->made = true;
    m_variants[0] = std::move(design);
}

Picture::Picture(QSize designSize, std::array<VariantRef, maxScale> variants)
    : m_size(designSize), m_variants(std::move(variants)) {}

void Picture::addVariant(int scale, std::function<QImage()> load) {
    if (scale < 2 || scale > maxScale)
        return;
    auto variant = std::make_shared<Variant>();
    variant->make = std::move(load);
    m_variants[std::size_t(scale - 1)] = std::move(variant);
    m_drawable[std::size_t(scale - 1)] = QImage();
}

const QImage *Picture::made(Variant &variant, QSize designSize, int scale) {
    if (!variant.made) {
        QImage pixels = variant.make();
        variant.pixels = pixels.size() == designSize * scale ? asDrawn(std::move(pixels), scale) : QImage();
        variant.made = true;
        variant.make = nullptr;
    }
    return variant.pixels.isNull() ? nullptr : &variant.pixels;
}

const QImage *Picture::loaded(int scale) const {
    const VariantRef &variant = slot(scale);
    return variant ? made(*variant, m_size, scale) : nullptr;
}

int Picture::variantScale(qreal devicePixelRatio) const {
    // A ratio a hair above a whole number is taken as that number rather than scaled down
    // from the next variant.
    const int wanted = std::clamp(int(std::ceil(devicePixelRatio - 0.01)), 1, maxScale);
    for (int scale = wanted; scale <= maxScale; ++scale) {
        if (loaded(scale))
            return scale;
    }
    for (int scale = wanted - 1; scale > 1; --scale) {
        if (loaded(scale))
            return scale;
    }
    return 1;
}

const QImage &Picture::image(int scale) const {
    if (scale >= 1 && scale <= maxScale) {
        if (const QImage *pixels = loaded(scale))
            return *pixels;
    }
    return *loaded(1);
}

void Picture::setTransparent(int value) {
    if (value != m_transparent) {
        m_transparent = value;
        m_drawable.fill(QImage());
    }
}

const QImage &Picture::drawable(qreal devicePixelRatio) const {
    const int scale = variantScale(devicePixelRatio);
    if (m_transparent != 1)
        return image(scale);
    QImage &drawable = m_drawable[std::size_t(scale - 1)];
    if (drawable.isNull()) {
        drawable = image(scale);
        for (int y = 0; y < drawable.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(drawable.scanLine(y));
            for (int x = 0; x < drawable.width(); ++x) {
                if ((line[x] & 0x00ffffffu) == 0x00ffffffu)
                    line[x] = 0;
            }
        }
    }
    return drawable;
}

namespace {

// The brightness shift works on two pixels at once as the bytes of a 64-bit word, each byte
// added to or taken from and clamped on its own (no carry crosses into its neighbour). This
// keeps a fade step on a 3x splash picture well inside the 5 ms tick without processor-specific
// code.
constexpr std::uint64_t highBits = 0x8080808080808080u;

std::uint64_t addClamped(std::uint64_t x, std::uint64_t c) {
    const std::uint64_t sum = ((x & ~highBits) + (c & ~highBits)) ^ ((x ^ c) & highBits);
    const std::uint64_t overflow = ((x & c) | ((x | c) & ~sum)) & highBits;
    return sum | ((overflow >> 7) * 0xff);
}

std::uint64_t subtractClamped(std::uint64_t x, std::uint64_t c) {
    const std::uint64_t difference = ((x | highBits) - (c & ~highBits)) ^ ((x ^ ~c) & highBits);
    const std::uint64_t borrow = ((~x & c) | (~(x ^ c) & difference)) & highBits;
    return difference & ~((borrow >> 7) * 0xff);
}

// Rounding v + offset to the nearest integer (halves away from zero) and clamping to 0..255
// gives the same as adding floor(offset + 0.5) to the whole number v and clamping.
int wholeShift(double offset) {
    const double shift = std::floor(offset + 0.5);
    if (!(shift > -255))
        return -255;
    return shift < 255 ? int(shift) : 255;
}

struct Shift {
    std::uint64_t up = 0;
    std::uint64_t down = 0;
};

Shift channelShift(double red, double green, double blue) {
    Shift shift;
    int position = 16;
    for (const double offset : {red, green, blue}) {
        const int amount = wholeShift(offset);
        (amount > 0 ? shift.up : shift.down) |= std::uint64_t(std::abs(amount)) << position;
        position -= 8;
    }
    // The same shift for both pixels of a word; the alpha bytes stay as they are.
    shift.up |= shift.up << 32;
    shift.down |= shift.down << 32;
    return shift;
}

QImage shifted(const QImage &source, Shift shift) {
    QImage result(source.size(), QImage::Format_ARGB32);
    result.setDevicePixelRatio(source.devicePixelRatio());
    const qsizetype bytes = source.sizeInBytes();
    const uchar *in = source.constBits();
    uchar *out = result.bits();
    qsizetype at = 0;
    for (; at + 8 <= bytes; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + at, 8);
        word = subtractClamped(addClamped(word, shift.up), shift.down);
        std::memcpy(out + at, &word, 8);
    }
    if (at < bytes) {
        std::uint32_t pixel;
        std::memcpy(&pixel, in + at, 4);
        const auto word = std::uint32_t(subtractClamped(addClamped(pixel, shift.up), shift.down));
        std::memcpy(out + at, &word, 4);
    }
    return result;
}

} // namespace

PictureRef Picture::changeBrightnessLinear(double red, double green, double blue) const {
    // The splash fades call this every 5 ms; only the variant that is drawn is shifted, when it
    // is drawn.
    const Shift shift = channelShift(red, green, blue);
    std::array<VariantRef, maxScale> variants;
    for (int scale = 1; scale <= maxScale; ++scale) {
        if (!slot(scale))
            continue;
        auto variant = std::make_shared<Variant>();
        variant->make = [source = slot(scale), size = m_size, scale, shift] {
            const QImage *pixels = made(*source, size, scale);
            return pixels ? shifted(*pixels, shift) : QImage();
        };
        variants[std::size_t(scale - 1)] = std::move(variant);
    }
    return PictureRef(new Picture(m_size, std::move(variants)));
}
