// Generates the boot program's 128 × 128 glyph image: the disc icon at (0, 0)-(57, 57), the USB
// pen icon at (57, 0)-(114, 57), the green selection dot at (0, 57)-(16, 73) and a green tick at
// (16, 57)-(32, 73), on transparent ground.
// Usage: generate_glyphs <output folder> <DejaVu folder>
#include "art.h"
#include "generator_main.h"
#include "picture_file.h"


int main(int argc, char** argv)
{
    using namespace corvane::assets;
    return runGenerator(argc, argv, 2, "generate_glyphs <output folder> <DejaVu folder>", [](const std::vector<std::filesystem::path>& arguments) {
        const std::filesystem::path &out = arguments[0], &fonts = arguments[1];
        const TypeFace mark(fonts / "DejaVuSans-Bold.ttf", 9);
        Canvas canvas(128, 128);
        drawDiscIcon(canvas, {0, 0, 57, 57}, mark);
        drawPenIcon(canvas, {57, 0, 114, 57});
        drawDot(canvas, 8, 65, 6.5F, {40, 190, 70});
        drawTick(canvas, 24, 65, 13, {40, 190, 70});
        writePicture(out, "glyphs", canvas);
    });
}
