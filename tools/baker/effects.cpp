/*
 * Filters that work on a whole canvas and keep its size. The blur runs on a premultiplied float
 * buffer and writes bytes back only at the end, so its passes do not add up rounding errors from
 * 8-bit storage. Outline and drop shadow share a pattern: derive a silhouette, shape it, stack the
 * original image on top, then move the result into the caller's canvas.
 */
#include "effects.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace baker {

namespace {
using Buffer = std::vector<float>;

Buffer premultiplied(const Canvas& img) {
    Buffer b(static_cast<std::size_t>(img.width() * img.height()) * 4);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Colour c = img.get(x, y);
            float* p = &b[static_cast<std::size_t>(y * img.width() + x) * 4];
            p[0] = c.r * c.a;
            p[1] = c.g * c.a;
            p[2] = c.b * c.a;
            p[3] = c.a;
        }
    return b;
}

void store(Canvas& img, const Buffer& b) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const float* p = &b[static_cast<std::size_t>(y * img.width() + x) * 4];
            // The running sums can drift slightly past 0 or 1, so alpha is clamped, and nearly
            // empty pixels are cleared before the division by p[3].
            float a = std::clamp(p[3], 0.0f, 1.0f);
            if (a <= 1e-5f) {
                img.set(x, y, {});
                continue;
            }
            img.set(x, y, {p[0] / p[3], p[1] / p[3], p[2] / p[3], a});
        }
}

// One running-sum box pass along rows (step 1) or columns (step width).
void boxPass(Buffer& b, int w, int h, int r, bool rows) {
    int lines = rows ? h : w, len = rows ? w : h;
    std::vector<float> line(static_cast<std::size_t>(len) * 4);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) {
            return static_cast<std::size_t>(rows ? (l * w + i) : (i * w + l)) * 4;
        };
        // The line is copied first because results overwrite b in place, while the window still
        // needs original values behind the current pixel.
        for (int i = 0; i < len; ++i)
            for (int ch = 0; ch < 4; ++ch)
                line[static_cast<std::size_t>(i) * 4 + ch] = b[idx(i) + ch];
        float sum[4] = {0, 0, 0, 0};
        auto at = [&](int i, int ch) {
            return (i < 0 || i >= len) ? 0.0f : line[static_cast<std::size_t>(i) * 4 + ch];
        };
        for (int i = -r; i <= r; ++i)
            for (int ch = 0; ch < 4; ++ch) sum[ch] += at(i, ch);
        // The divisor stays 2 * r + 1 at the borders too, where outside pixels count as
        // transparent, so opaque art touching the edge fades there.
        float norm = 1.0f / static_cast<float>(2 * r + 1);
        for (int i = 0; i < len; ++i) {
            for (int ch = 0; ch < 4; ++ch) {
                b[idx(i) + ch] = sum[ch] * norm;
                // Slides the window on by one, so the cost per pixel does not depend on r. With r
                // = 2 and i = 5 the sum covers 3 to 7; adding 8 and dropping 3 makes it ready for
                // i = 6.
                sum[ch] += at(i + r + 1, ch) - at(i - r, ch);
            }
        }
    }
}
}  // namespace

void Effects::blur(Canvas& image, float radius) {
    // Radius 7 gives r = 4, a box 9 pixels wide, and three passes spread a pixel up to 12 pixels
    // each way. The minimum of 1 means that even radius 0 softens the image.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    Buffer b = premultiplied(image);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(b, image.width(), image.height(), r, true);
        boxPass(b, image.width(), image.height(), r, false);
    }
    store(image, b);
}

Canvas Effects::silhouette(const Canvas& image, Colour colour, float blurRadius) {
    Canvas s(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            s.set(x, y, colour.withAlpha(colour.a * image.get(x, y).a));
    // The test matters because blur would still soften the shape at radius 0.
    if (blurRadius > 0) blur(s, blurRadius);
    return s;
}

void Effects::outline(Canvas& image, float width, Colour colour) {
    // Spread the alpha with a blur, then harden it back into a band of the wanted width.
    Canvas rim = silhouette(image, colour.withAlpha(1.0f), width);
    for (int y = 0; y < rim.height(); ++y)
        for (int x = 0; x < rim.width(); ++x) {
            // Blurred alpha up to 0.05 becomes 0, 0.1 becomes 0.3, and anything from about 0.22 is
            // solid, leaving a narrow soft edge.
            float a = std::clamp(rim.get(x, y).a * 6.0f - 0.3f, 0.0f, 1.0f) * colour.a;
            rim.set(x, y, colour.withAlpha(a));
        }
    stack(rim, image);
    image = std::move(rim);
}

void Effects::dropShadow(Canvas& image, float dx, float dy, float blurRadius, float opacity) {
    // No blur yet: the shape is shifted first and softened once in its final place.
    Canvas shade = silhouette(image, Colour{0.1f, 0.12f, 0.08f, opacity}, 0);
    Canvas moved(image.width(), image.height());
    int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    // Each pixel pulls from the opposite direction: with ox = 3, column 10 reads column 7. Reads
    // outside the canvas return transparent, and shadow pushed past the border is lost.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) moved.set(x, y, shade.get(x - ox, y - oy));
    blur(moved, blurRadius);
    stack(moved, image);
    image = std::move(moved);
}

void Effects::desaturate(Canvas& image, float amount, float brightness) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Colour c = image.get(x, y);
            float l = c.luminance();
            // amount 0 keeps the colour and 1 gives pure grey; the brightness factor is applied
            // afterwards, clamped to 0..1, and leaves alpha alone.
            Colour g = Colour::mix(c, {l, l, l, c.a}, amount);
            image.set(x, y, g.scaled(brightness));
        }
}

Bounds Effects::opaqueBounds(const Canvas& image, float threshold) {
    // Starts as an inverted box, so the first match sets all four sides and x1 stays -1 if there
    // is none.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.get(x, y).a > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
    // The far sides are exclusive: opaque columns 10 to 19 give x0 = 10 and x1 = 20, so x1 - x0 is
    // the true width of 10.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 + 1),
            static_cast<float>(y1 + 1)};
}

void Effects::stack(Canvas& base, const Canvas& over, float opacity) {
    // Both images are aligned at the top left and only their common area is blended, so base keeps
    // its size.
    for (int y = 0; y < std::min(base.height(), over.height()); ++y)
        for (int x = 0; x < std::min(base.width(), over.width()); ++x)
            base.blend(x, y, over.get(x, y), opacity);
}

}  // namespace baker
