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
// bytes without dividing by alpha. An opaque picture stays RGB32, the same bytes with alpha 255,
// which Qt draws without blending: the splash pictures are drawn anew at every fade step.
QImage asDrawn(QImage image, int scale) {
    const bool opaque = image.format() == QImage::Format_RGB32 || !image.hasAlphaChannel();
    image = std::move(image).convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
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
    static const QImage none;
    const QImage *pixels = scale >= 1 && scale <= maxScale ? loaded(scale) : nullptr;
    if (!pixels)
        pixels = loaded(1);
    if (!pixels)
        return none;
    return *pixels;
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
        drawable = image(scale).convertToFormat(QImage::Format_ARGB32);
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

// The brightness shift works on sixteen channel bytes at once, each shifted and clamped on its
// own, in the compiler's portable vector type: a fade step on a 3x splash picture then stays far
// inside the 5 ms tick, with no processor-specific code.
using Bytes = std::uint8_t __attribute__((vector_size(16)));

struct Shift {
    Bytes up{};
    Bytes down{};
};

// Rounding v + offset to the nearest integer (halves away from zero) and clamping to 0..255
// gives the same as adding floor(offset + 0.5) to the whole number v and clamping.
int wholeShift(double offset) {
    const double shift = std::floor(offset + 0.5);
    if (!(shift > -255))
        return -255;
    return shift < 255 ? int(shift) : 255;
}

Shift channelShift(double red, double green, double blue) {
    // The channels of a pixel as they lie in memory; the alpha byte stays as it is.
    const QRgb probe = qRgba(1, 2, 3, 0);
    std::array<std::uint8_t, 4> order;
    std::memcpy(order.data(), &probe, 4);
    const std::array<int, 4> amounts = {0, wholeShift(red), wholeShift(green), wholeShift(blue)};
    Shift shift;
    for (int byte = 0; byte < 16; ++byte) {
        const int amount = amounts[order[std::size_t(byte % 4)]];
        (amount > 0 ? shift.up : shift.down)[byte] = std::uint8_t(std::abs(amount));
    }
    return shift;
}

Bytes shiftedBytes(Bytes x, const Shift &shift) {
    Bytes sum = x + shift.up;
    sum |= Bytes(sum < x); // carried beyond 255: 255
    Bytes difference = sum - shift.down;
    difference &= ~Bytes(difference > sum); // borrowed below 0: 0
    return difference;
}

QImage shifted(const QImage &source, const Shift &shift) {
    QImage result(source.size(), source.format());
    result.setDevicePixelRatio(source.devicePixelRatio());
    const qsizetype bytes = source.sizeInBytes();
    const uchar *in = source.constBits();
    uchar *out = result.bits();
    qsizetype at = 0;
    for (; at + 16 <= bytes; at += 16) {
        Bytes block;
        std::memcpy(&block, in + at, 16);
        block = shiftedBytes(block, shift);
        std::memcpy(out + at, &block, 16);
    }
    if (at < bytes) {
        Bytes block{};
        std::memcpy(&block, in + at, std::size_t(bytes - at));
        block = shiftedBytes(block, shift);
        std::memcpy(out + at, &block, std::size_t(bytes - at));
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
