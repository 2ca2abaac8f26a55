// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <array>
#include <cmath>
#include <cstdint>

// ARGB32 (not premultiplied) lets the brightness shift and the white test work on raw channel
// bytes without dividing by alpha.
Picture::Picture(QImage image) : m_image(std::move(image).convertToFormat(QImage::Format_ARGB32)) {}

void Picture::setTransparent(int value) {
    if (value != m_transparent) {
        m_transparent = value;
        m_drawable = QImage();
    }
}

const QImage &Picture::drawable() const {
    if (m_transparent != 1)
        return m_image;
    if (m_drawable.isNull()) {
        m_drawable = m_image;
        for (int y = 0; y < m_drawable.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_drawable.scanLine(y));
            for (int x = 0; x < m_drawable.width(); ++x) {
                if ((line[x] & 0x00ffffffu) == 0x00ffffffu)
                    line[x] = 0;
            }
        }
    }
    return m_drawable;
}

namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

ChannelTable shiftTable(double offset) {
    ChannelTable table{};
    for (int value = 0; value < 256; ++value) {
        const double shifted = std::round(value + offset);
        table[value] = static_cast<std::uint8_t>(shifted < 0 ? 0 : shifted > 255 ? 255 : shifted);
    }
    return table;
}

} // namespace

PictureRef Picture::changeBrightnessLinear(double red, double green, double blue) const {
    // The splash fades call this every 5 ms on a 600 by 220 picture: one table per channel and
    // a plain loop over the pixels keeps a call well under a millisecond.
    const ChannelTable r = shiftTable(red), g = shiftTable(green), b = shiftTable(blue);
    QImage result(m_image.size(), QImage::Format_ARGB32);
    const int pixels = m_image.width() * m_image.height();
    const auto *in = reinterpret_cast<const QRgb *>(m_image.constBits());
    auto *out = reinterpret_cast<QRgb *>(result.bits());
    for (int i = 0; i < pixels; ++i) {
        const QRgb p = in[i];
        out[i] = (p & 0xff000000u) | (QRgb(r[(p >> 16) & 0xff]) << 16) | (QRgb(g[(p >> 8) & 0xff]) << 8) |
                 QRgb(b[p & 0xff]);
    }
    return std::make_shared<Picture>(std::move(result));
}
