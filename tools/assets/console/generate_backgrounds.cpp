// Generates the 512 × 448 backgrounds: the disc program's three step screens and the boot
// program's menu screen. Usage: generate_backgrounds <output folder> <DejaVu folder>
#include "art.h"
#include "generator_main.h"
#include "picture_file.h"

#include <array>
#include <string>

namespace corvane::assets {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 448;
constexpr int kBannerHeight = 100;

// Step markers: step i is done (green tick) on background b when i < b.
void drawStepMarkers(Canvas& canvas, const Faces& faces, int stepsDone)
{
    static constexpr std::array<const char*, 3> kLabels{"1 - INSTALL", "2 - CONFIG", "3 - BOOT"};
    for (int i = 0; i < 3; ++i) {
        const Box card{16 + 165 * i, 118, 166 + 165 * i, 184};
        const bool done = i < stepsDone;
        drawPanel(canvas, card, done ? Rgba{226, 242, 228} : palette::paper);
        const float cx = card.x1 + 28.0F, cy = (card.y1 + card.y2) / 2.0F;
        canvas.fill(circle(cx, cy, 17), palette::white);
        canvas.fill(outline(circle(cx, cy, 17), 2), done ? palette::green : palette::red);
        if (done)
            drawTick(canvas, cx, cy, 22, palette::green);
        else
            drawDot(canvas, cx, cy, 8, palette::red);
        faces.label.draw(canvas, kLabels[static_cast<std::size_t>(i)], card.x1 + 50, int(cy) + 5, palette::ink);
    }
}

Canvas discBackground(const Faces& faces, int step)
{
    Canvas canvas(kWidth, kHeight);
    drawBackdrop(canvas);
    drawBanner(canvas, faces, kBannerHeight);
    drawStepMarkers(canvas, faces, step);
    // The texts of every step screen lie between y 237 and about 330, x 18 to 475.
    drawPanel(canvas, {10, 206, 502, 378}, palette::paper);
    faces.small.draw(canvas, "Step " + std::to_string(step) + " of 3", 20, 426, palette::navy);
    return canvas;
}

Canvas bootBackground(const Faces& faces)
{
    Canvas canvas(kWidth, kHeight);
    drawBackdrop(canvas);
    drawBanner(canvas, faces, kBannerHeight);
    drawPanel(canvas, {2, 128, 168, 288}, palette::steel);   // menu, free space at y 258
    drawPanel(canvas, {172, 128, 508, 308}, palette::steel); // application or install list
    drawPanel(canvas, {2, 330, 508, 418}, palette::steel);   // help line, free space, captions
    canvas.fillRect(14, 372, 496, 373, mix(palette::steel, palette::navy, 0.4F));
    drawCrossButton(canvas, 25, 398, 10);
    drawTriangleButton(canvas, 264, 398, 10);
    return canvas;
}

} // namespace
} // namespace corvane::assets

int main(int argc, char** argv)
{
    using namespace corvane::assets;
    return runGenerator(argc, argv, 2, "generate_backgrounds <output folder> <DejaVu folder>", [](const std::vector<std::filesystem::path>& arguments) {
        const std::filesystem::path &out = arguments[0], &fonts = arguments[1];
        const TypeFace title(fonts / "DejaVuSans-Bold.ttf", 34);
        const TypeFace label(fonts / "DejaVuSans-Bold.ttf", 14);
        const TypeFace small(fonts / "DejaVuSans.ttf", 13);
        const Faces faces{title, label, small};
        for (int step = 1; step <= 3; ++step)
            writePicture(out, "disc_background" + std::to_string(step), discBackground(faces, step));
        writePicture(out, "boot_background", bootBackground(faces));
    });
}
