/*
 * Draws the console pictures' pieces onto a Canvas. It builds shapes from circles, rounded boxes,
 * segments and triangles, combines them with unite, subtract and outline, and fills them in
 * palette colours or gradients. Each fill blends over what is already there, so the order of calls
 * inside a function decides what ends up on top. Positions are canvas pixels, and the pictograms
 * scale their parts from the width of their Box. In the banner, the value returned by the title's
 * draw gives the x of the version label.
 */
#include "art.h"

namespace corvane::assets {

void drawBackdrop(Canvas& canvas)
{
    canvas.fillVerticalGradient(0, 0, canvas.width(), canvas.height(), {214, 223, 234}, {160, 176, 196});
}

void drawBanner(Canvas& canvas, const Faces& faces, int height)
{
    canvas.fillVerticalGradient(0, 0, canvas.width(), height, palette::navy, palette::blue);
    // fillRect excludes x2 and y2, so the amber stripe covers the banner's last four rows, height
    // - 4 to height - 1.
    canvas.fillRect(0, height - 4, canvas.width(), height, palette::amber);
    // A stylised card outline on the left, our mark.
    canvas.fill(outline(roundedBox(24, 18, 70, height - 20, 6), 4), palette::white);
    // An amber block inside the white card outline, sitting 8 px in from the outline box at its
    // left and top.
    canvas.fill(roundedBox(32, 26, 62, 44, 3), palette::amber);
    // For a banner 100 lines high, the baseline falls at 58 and the tagline at 80.
    const int baseline = height / 2 + 8;
    const int end = faces.title.draw(canvas, "CORVANE", 88, baseline, palette::white);
    faces.label.draw(canvas, "1.0", end + 8, baseline, palette::amber);
    faces.small.draw(canvas, "memory card application manager", 90, baseline + 22, palette::sky);
}

void drawPanel(Canvas& canvas, Box box, Rgba fill)
{
    const auto x1 = float(box.x1), y1 = float(box.y1), x2 = float(box.x2), y2 = float(box.y2);
    // The shadow sits 2 px lower and is drawn first, so the panel covers all of it except a soft
    // lower edge.
    canvas.fill(roundedBox(x1, y1 + 2, x2, y2 + 2, 8), {0, 0, 0, 50}); // shadow
    canvas.fill(roundedBox(x1, y1, x2, y2, 8), fill);
    // outline keeps a 1.2 px band just inside the edge, coloured 35% of the way toward navy.
    canvas.fill(outline(roundedBox(x1, y1, x2, y2, 8), 1.2F), mix(fill, palette::navy, 0.35F));
}

void drawTick(Canvas& canvas, float cx, float cy, float size, Rgba colour)
{
    const float w = size * 0.22F;
    // The two strokes meet at (cx - 0.12 size, cy + 0.32 size). Uniting them before the fill
    // blends their overlap only once, so a translucent colour shows no darker joint.
    canvas.fill(unite(segment(cx - size * 0.42F, cy, cx - size * 0.12F, cy + size * 0.32F, w),
                      segment(cx - size * 0.12F, cy + size * 0.32F, cx + size * 0.45F, cy - size * 0.38F, w)),
                colour);
}

void drawDot(Canvas& canvas, float cx, float cy, float radius, Rgba colour)
{
    canvas.fill(circle(cx, cy, radius), colour);
    // A small highlight shifted up and left, in the colour taken 45% toward white.
    canvas.fill(circle(cx - radius * 0.3F, cy - radius * 0.3F, radius * 0.35F), mix(colour, palette::white, 0.45F));
}

void drawCrossButton(Canvas& canvas, float cx, float cy, float radius)
{
    canvas.fill(circle(cx, cy, radius), palette::ink);
    const float r = radius * 0.48F, w = radius * 0.22F;
    const Rgba cross{110, 160, 235};
    // The two diagonals are united before filling, so the crossing is blended once.
    canvas.fill(unite(segment(cx - r, cy - r, cx + r, cy + r, w), segment(cx - r, cy + r, cx + r, cy - r, w)), cross);
}

void drawTriangleButton(Canvas& canvas, float cx, float cy, float radius)
{
    canvas.fill(circle(cx, cy, radius), palette::ink);
    const float r = radius * 0.55F;
    const Shape shape = triangleShape(cx, cy - r, cx - r * 0.9F, cy + r * 0.6F, cx + r * 0.9F, cy + r * 0.6F);
    // Only the outline is filled, a band 16% of the radius wide lying just inside the triangle's
    // edges.
    canvas.fill(outline(shape, radius * 0.16F), Rgba{60, 200, 150});
}

void drawDiscIcon(Canvas& canvas, Box box, const TypeFace& mark)
{
    // Only the box width is used, so the box is taken as square. Centring the disc 42% down leaves
    // room below it for the arrow.
    const float size = float(box.x2 - box.x1);
    const float cx = box.x1 + size * 0.5F, cy = box.y1 + size * 0.42F, r = size * 0.40F;
    // The disc is a ring with a hub hole of 16% of the radius. A translucent sheen, offset up and
    // left with its own hole at 30%, is laid over it.
    canvas.fill(subtract(circle(cx, cy, r), circle(cx, cy, r * 0.16F)), {200, 205, 215});
    canvas.fill(subtract(circle(cx - r * 0.1F, cy - r * 0.1F, r * 0.75F), circle(cx, cy, r * 0.3F)),
                {225, 230, 240, 160});
    canvas.fill(outline(circle(cx, cy, r), 1.2F), {90, 95, 110});
    canvas.fill(outline(circle(cx, cy, r * 0.3F), 1.0F), {90, 95, 110});
    // The mark is centred above the hub, 40% of the radius up from the centre.
    mark.drawCentred(canvas, "DVD", int(cx), int(cy - r * 0.4F), palette::navy);
    // Downward arrow over the lower edge: the disc's content goes down onto the card.
    const float ax = cx + r * 0.55F, top = cy + r * 0.05F, tip = float(box.y2) - 2;
    // The stem ends at tip - 8 and the head's base sits at tip - 10, so they overlap by 2 px with
    // no seam. The tip stays 2 px above the box bottom.
    canvas.fill(unite(segment(ax, top, ax, tip - 8, 5), triangleShape(ax - 9, tip - 10, ax + 9, tip - 10, ax, tip)),
                palette::green);
}

void drawPenIcon(Canvas& canvas, Box box)
{
    const float x1 = float(box.x1), y1 = float(box.y1), size = float(box.x2 - box.x1);
    const float bodyLeft = x1 + size * 0.30F, bodyRight = x1 + size * 0.70F;
    // Metal plug on top, then the body with a light and the USB trident.
    canvas.fill(roundedBox(bodyLeft + 4, y1 + 2, bodyRight - 4, y1 + size * 0.30F, 1.5F), {190, 195, 205});
    // Two dark 4 x 5 px windows in the plug.
    canvas.fill(roundedBox(bodyLeft + 9, y1 + 8, bodyLeft + 13, y1 + 13, 0.5F), palette::ink);
    canvas.fill(roundedBox(bodyRight - 13, y1 + 8, bodyRight - 9, y1 + 13, 0.5F), palette::ink);
    // The body starts at 28% of the height, over the plug's lower 2% (the plug ends at 30%),
    // hiding the plug's bottom corners.
    canvas.fill(roundedBox(bodyLeft, y1 + size * 0.28F, bodyRight, y1 + size - 2, 5), palette::blue);
    canvas.fill(outline(roundedBox(bodyLeft, y1 + size * 0.28F, bodyRight, y1 + size - 2, 5), 1.2F), palette::navy);
    // The trident stem runs from 86% up to 42% of the height and ends in an arrowhead. Two slanted
    // branches with round dots follow.
    const float cx = x1 + size * 0.5F, base = y1 + size * 0.86F, top = y1 + size * 0.42F;
    canvas.fill(unite(segment(cx, base, cx, top + 4, 2.4F), triangleShape(cx - 4, top + 5, cx + 4, top + 5, cx, top)),
                palette::white);
    canvas.fill(segment(cx, base - 9, cx - 6, base - 15, 2.0F), palette::white);
    canvas.fill(segment(cx, base - 5, cx + 6, base - 11, 2.0F), palette::white);
    canvas.fill(circle(cx - 6, base - 16, 2.0F), palette::white);
    canvas.fill(circle(cx + 6, base - 12, 2.0F), palette::white);
}

} // namespace corvane::assets
