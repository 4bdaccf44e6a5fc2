// Generates the boot program's 128 × 128 glyph image: the disc icon at (0, 0)-(57, 57), the USB
// pen icon at (57, 0)-(114, 57), the green selection dot at (0, 57)-(16, 73) and a green tick at
// (16, 57)-(32, 73), on transparent ground.
// Usage: generate_glyphs <output folder> <DejaVu folder>
#include "art.h"
#include "picture_file.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace corvane::assets;
    if (argc != 3) {
        std::cerr << "usage: generate_glyphs <output folder> <DejaVu folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1], fonts = argv[2];
        const TypeFace mark(fonts / "DejaVuSans-Bold.ttf", 9);
        Canvas canvas(128, 128);
        drawDiscIcon(canvas, {0, 0, 57, 57}, mark);
        drawPenIcon(canvas, {57, 0, 114, 57});
        drawDot(canvas, 8, 65, 6.5F, {40, 190, 70});
        drawTick(canvas, 24, 65, 13, {40, 190, 70});
        writePicture(out, "glyphs", canvas);
    } catch (const std::exception& error) {
        std::cerr << "generate_glyphs: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
