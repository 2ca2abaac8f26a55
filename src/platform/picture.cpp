// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The variant smoothly scaled to the device's own pixels, as the screen is to show it.
QImage scaledTo(const QImage &variant, QSize designSize, qreal devicePixelRatio) {
    QImage scaled((QSizeF(designSize) * devicePixelRatio).toSize(), variant.format());
    scaled.setDevicePixelRatio(devicePixelRatio);
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(designSize)), variant);
    return scaled;
}

} // namespace

// One picture's pixels at each scale it is drawn at. A shifted picture keeps the pixels it was
// shifted from and makes each of its own from theirs at the same scale, so a fractional scale is
// scaled once, on the picture as loaded, and each fade step only shifts.
struct Picture::Pixels {
    QSize designSize;
    std::array<VariantRef, maxScale> whole;
    std::list<std::pair<qreal, QImage>> scaled;
    PixelsRef source;
    std::function<QImage(const QImage &)> derive;

    const QImage *atScale(int scale);
    // Shifting changes no size, so a shifted picture holds what its source holds, and choosing a
    // variant never shifts one.
    bool holds(int scale) { return source ? source->holds(scale) : atScale(scale) != nullptr; }
    int variantScale(qreal devicePixelRatio);
    const QImage *atRatio(qreal devicePixelRatio);
};

const QImage *Picture::Pixels::atScale(int scale) {
    const VariantRef &variant = whole[std::size_t(scale - 1)];
    if (!variant)
        return nullptr;
    if (!variant->made) {
        QImage pixels = variant->make();
        variant->pixels = pixels.size() == designSize * scale ? asDrawn(std::move(pixels), scale) : QImage();
        variant->made = true;
        variant->make = nullptr;
    }
    return variant->pixels.isNull() ? nullptr : &variant->pixels;
}

int Picture::Pixels::variantScale(qreal devicePixelRatio) {
    // A ratio a hair above a whole number is taken as that number rather than scaled down
    // from the next variant.
    const int wanted = std::clamp(int(std::ceil(devicePixelRatio - 0.01)), 1, maxScale);
    for (int scale = wanted; scale <= maxScale; ++scale) {
        if (holds(scale))
            return scale;
    }
    for (int scale = wanted - 1; scale > 1; --scale) {
        if (holds(scale))
            return scale;
    }
    return 1;
}

const QImage *Picture::Pixels::atRatio(qreal devicePixelRatio) {
    const int scale = variantScale(devicePixelRatio);
    if (qFuzzyCompare(devicePixelRatio, qreal(scale)))
        return atScale(scale);
    auto made = std::find_if(scaled.begin(), scaled.end(), [devicePixelRatio](const auto &kept) {
        return qFuzzyCompare(kept.first, devicePixelRatio);
    });
    if (made == scaled.end()) {
        QImage pixels;
        if (source) {
            if (const QImage *from = source->atRatio(devicePixelRatio))
                pixels = derive(*from);
        } else if (const QImage *variant = atScale(scale)) {
            pixels = scaledTo(*variant, designSize, devicePixelRatio);
        }
        made = scaled.emplace(scaled.end(), devicePixelRatio, std::move(pixels));
    }
    return made->second.isNull() ? nullptr : &made->second;
}

Picture::Picture(QImage image) : m_size(image.size()), m_pixels(std::make_shared<Pixels>()) {
    m_pixels->designSize = m_size;
    auto design = std::make_shared<Variant>();
    design->pixels = asDrawn(std::move(image), 1);
    design->made = true;
    m_pixels->whole[0] = std::move(design);
}

Picture::Picture(PixelsRef pixels) : m_size(pixels->designSize), m_pixels(std::move(pixels)) {}

void Picture::addVariant(int scale, std::function<QImage()> load) {
    if (scale < 2 || scale > maxScale)
        return;
    auto variant = std::make_shared<Variant>();
    variant->make = std::move(load);
    m_pixels->whole[std::size_t(scale - 1)] = std::move(variant);
    m_pixels->scaled.clear();
    m_drawable.clear();
}

int Picture::variantScale(qreal devicePixelRatio) const { return m_pixels->variantScale(devicePixelRatio); }

const QImage &Picture::image(int scale) const {
    static const QImage none;
    const QImage *pixels = scale >= 1 && scale <= maxScale ? m_pixels->atScale(scale) : nullptr;
    if (!pixels)
        pixels = m_pixels->atScale(1);
    if (!pixels)
        return none;
    return *pixels;
}

bool Picture::isOpaque() const {
    const Pixels *loaded = m_pixels.get();
    while (loaded->source)
        loaded = loaded->source.get();
    const VariantRef &design = loaded->whole[0];
    return m_transparent != 1 && design && design->pixels.format() == QImage::Format_RGB32;
}

void Picture::setTransparent(int value) {
    if (value != m_transparent) {
        m_transparent = value;
        m_drawable.clear();
    }
}

const QImage &Picture::drawable(qreal devicePixelRatio) const {
    static const QImage none;
    if (m_transparent != 1) {
        const QImage *pixels = m_pixels->atRatio(devicePixelRatio);
        return pixels ? *pixels : none;
    }
    for (const auto &[ratio, pixels] : m_drawable) {
        if (qFuzzyCompare(ratio, devicePixelRatio))
            return pixels;
    }
    // The white is keyed out of the variant as drawn and then scaled, so that the card's edges
    // blend into whatever lies behind them rather than into white.
    const int scale = variantScale(devicePixelRatio);
    QImage keyed = image(scale).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & 0x00ffffffu) == 0x00ffffffu)
                line[x] = 0;
        }
    }
    if (!keyed.isNull() && !qFuzzyCompare(devicePixelRatio, keyed.devicePixelRatio()))
        keyed = scaledTo(keyed, m_size, devicePixelRatio);
    return m_drawable.emplace_back(devicePixelRatio, std::move(keyed)).second;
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

// Fresh memory for each frame's shifted picture costs more in page faults than the shift itself,
// so the pixels of shifted pictures that are gone are kept for the next ones: a fade needs one
// or two at a time, all of one size.
class RecycledPixels {
public:
    static QImage like(const QImage &source) {
        const qsizetype bytes = source.sizeInBytes();
        std::vector<Buffer *> &kept = spare();
        Buffer *buffer = nullptr;
        if (const auto same =
                std::find_if(kept.begin(), kept.end(), [bytes](Buffer *b) { return b->bytes == bytes; });
            same != kept.end()) {
            buffer = *same;
            kept.erase(same);
        } else {
            buffer = new Buffer{bytes, std::make_unique<uchar[]>(std::size_t(bytes))};
        }
        QImage image(buffer->data.get(), source.width(), source.height(), source.bytesPerLine(),
                     source.format(), &RecycledPixels::giveBack, buffer);
        image.setDevicePixelRatio(source.devicePixelRatio());
        return image;
    }

private:
    struct Buffer {
        qsizetype bytes;
        std::unique_ptr<uchar[]> data;
    };
    static constexpr std::size_t mostKept = 3;

    // Never destroyed: a picture may let its pixels go while the program exits.
    static std::vector<Buffer *> &spare() {
        static auto *kept = new std::vector<Buffer *>;
        return *kept;
    }
    static void giveBack(void *info) {
        auto *buffer = static_cast<Buffer *>(info);
        std::vector<Buffer *> &kept = spare();
        if (kept.size() == mostKept) {
            delete kept.front();
            kept.erase(kept.begin());
        }
        kept.push_back(buffer);
    }
};

QImage shifted(const QImage &source, const Shift &shift) {
    QImage result = RecycledPixels::like(source);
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
    // The splash fades call this every 5 ms; only the pixels that are drawn are shifted, when
    // they are drawn.
    auto pixels = std::make_shared<Pixels>();
    pixels->designSize = m_size;
    pixels->source = m_pixels;
    pixels->derive = [shift = channelShift(red, green, blue)](const QImage &from) {
        return shifted(from, shift);
    };
    for (int scale = 1; scale <= maxScale; ++scale) {
        if (!m_pixels->whole[std::size_t(scale - 1)])
            continue;
        auto variant = std::make_shared<Variant>();
        variant->make = [source = m_pixels, derive = pixels->derive, scale] {
            const QImage *from = source->atScale(scale);
            return from ? derive(*from) : QImage();
        };
        pixels->whole[std::size_t(scale - 1)] = std::move(variant);
    }
    return PictureRef(new Picture(std::move(pixels)));
}
