// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <memory>

class Picture;
/// Pictures are shared, never copied: every place that shows a picture holds the same object.
using PictureRef = std::shared_ptr<Picture>;

/// A loaded picture. Its pixels never change after loading; only `Transparent` may be set, by
/// the code that loads it.
class Picture {
public:
    explicit Picture(QImage image);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage &image() const { return m_image; }

    /// 1: white pixels are drawn transparent. Any other value: drawn as they are.
    int transparent() const { return m_transparent; }
    void setTransparent(int value);

    /// The pixels as they are to be drawn, with `Transparent` applied.
    const QImage &drawable() const;

    /// A new picture with each colour channel shifted by its offset and clamped to 0..255:
    /// -255 gives black, 0 the picture unchanged.
    PictureRef changeBrightnessLinear(double red, double green, double blue) const;

private:
    QImage m_image;
    int m_transparent = 0;
    mutable QImage m_drawable;
};
