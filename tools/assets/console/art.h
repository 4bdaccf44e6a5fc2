// The pieces the console pictures are made of: backdrop, banner, panels, marks and pictograms.
#pragma once

#include "canvas.h"
#include "type_face.h"

namespace corvane::assets {

namespace palette {
inline constexpr Rgba navy{11, 30, 60};
inline constexpr Rgba blue{29, 63, 114};
inline constexpr Rgba sky{120, 170, 225};
inline constexpr Rgba amber{245, 166, 35};
inline constexpr Rgba white{255, 255, 255};
inline constexpr Rgba ink{30, 36, 48};
inline constexpr Rgba green{30, 150, 60};
inline constexpr Rgba red{205, 40, 40};
inline constexpr Rgba paper{244, 246, 248};
inline constexpr Rgba steel{169, 187, 208};
} // namespace palette

struct Box {
    int x1, y1, x2, y2;
};

struct Faces {
    const TypeFace& title;  // bold, large
    const TypeFace& label;  // bold, small
    const TypeFace& small;  // regular, small
};

// Soft vertical gradient behind everything.
void drawBackdrop(Canvas& canvas);
// The title banner across the top, `height` lines high.
void drawBanner(Canvas& canvas, const Faces& faces, int height);
// A rounded panel with a thin darker edge.
void drawPanel(Canvas& canvas, Box box, Rgba fill);

void drawTick(Canvas& canvas, float cx, float cy, float size, Rgba colour);
void drawDot(Canvas& canvas, float cx, float cy, float radius, Rgba colour);
// Round controller button symbols: a cross and a triangle on a dark disc.
void drawCrossButton(Canvas& canvas, float cx, float cy, float radius);
void drawTriangleButton(Canvas& canvas, float cx, float cy, float radius);
// Pictograms of the install media, drawn into the square box.
void drawDiscIcon(Canvas& canvas, Box box, const TypeFace& mark);
void drawPenIcon(Canvas& canvas, Box box);

} // namespace corvane::assets
