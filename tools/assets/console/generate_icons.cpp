// Generates the memory-card icon files: icon.sys (964 bytes, title in full-width characters,
// every view naming "corvane.icn") and the icon model corvane.icn (a card-shaped slab of four
// triangles with a 128 × 128 texture, uncompressed).
// Usage: generate_icons <output folder> <DejaVu folder>
#include "art.h"
#include "generator_main.h"
#include "picture_file.h"

#include <array>

namespace corvane::assets {
namespace {

constexpr const char* kModelName = "corvane.icn";

// Shift-JIS full-width forms of upper-case letters, digits and the full stop.
Bytes fullWidth(std::string_view ascii)
{
    Bytes out;
    for (char c : ascii) {
        if (c == '.') {
            out.insert(out.end(), {0x81, 0x44});
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out.insert(out.end(), {0x82, static_cast<std::uint8_t>(c + 0x1F)});
        } else {
            throw std::invalid_argument("no full-width form chosen for this title character");
        }
    }
    return out;
}

void appendVector(Bytes& out, std::array<float, 4> values)
{
    for (float value : values)
        appendFloat(out, value);
}

Bytes iconSys()
{
    const Bytes firstLine = fullWidth("CORVANE");
    Bytes title = firstLine;
    const Bytes version = fullWidth("1.0");
    title.insert(title.end(), version.begin(), version.end());

    Bytes out;
    appendText(out, "PS2D");
    appendLe16(out, 0);
    appendLe16(out, static_cast<std::uint16_t>(firstLine.size())); // second line starts here
    appendLe32(out, 0);
    appendLe32(out, 0x40); // background half transparent while selected
    for (std::array<std::uint32_t, 3> rgb : {std::array<std::uint32_t, 3>{0x08, 0x18, 0x40},
                                            {0x10, 0x28, 0x60},
                                            {0x30, 0x40, 0x70},
                                            {0x60, 0x48, 0x10}}) {
        for (std::uint32_t channel : rgb)
            appendLe32(out, channel);
        appendLe32(out, 0);
    }
    appendVector(out, {0.0F, 0.0F, 1.0F, 0.0F});   // light directions
    appendVector(out, {-0.6F, -0.4F, 0.3F, 0.0F});
    appendVector(out, {0.6F, -0.2F, -0.3F, 0.0F});
    appendVector(out, {0.45F, 0.45F, 0.5F, 0.0F}); // light colours
    appendVector(out, {0.3F, 0.3F, 0.35F, 0.0F});
    appendVector(out, {0.2F, 0.2F, 0.25F, 0.0F});
    appendVector(out, {0.45F, 0.45F, 0.45F, 0.0F}); // ambient
    appendPadded(out, std::string_view(reinterpret_cast<const char*>(title.data()), title.size()), 68);
    for (int view = 0; view < 3; ++view)
        appendPadded(out, kModelName, 64);
    out.insert(out.end(), 512, 0);
    return out;
}

Canvas iconTexture(const TypeFace& face)
{
    Canvas canvas(128, 128, palette::navy);
    canvas.fillVerticalGradient(0, 0, 128, 128, palette::blue, palette::navy);
    canvas.fill(roundedBox(14, 10, 114, 40, 6), palette::amber);
    canvas.fill(outline(roundedBox(6, 4, 122, 124, 10), 4), palette::white);
    face.drawCentred(canvas, "C", 64, 104, palette::white);
    return canvas;
}

std::uint16_t a1b5g5r5(Rgba p)
{
    return static_cast<std::uint16_t>((p.r >> 3) | ((p.g >> 3) << 5) | ((p.b >> 3) << 10) |
                                      (p.a >= 128 ? 0x8000 : 0));
}

struct Vertex {
    float x, y, z, nz, u, v;
};

void appendVertex(Bytes& out, const Vertex& vertex)
{
    auto fixed = [](float value) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 4096)); };
    for (float value : {vertex.x, vertex.y, vertex.z, 1.0F})
        appendLe16(out, fixed(value));
    for (float value : {0.0F, 0.0F, vertex.nz, 0.0F})
        appendLe16(out, fixed(value));
    appendLe16(out, fixed(vertex.u));
    appendLe16(out, fixed(vertex.v));
    out.insert(out.end(), {0x80, 0x80, 0x80, 0x80});
}

// Front and back of a card standing on the floor (y grows downwards, the floor is y 0).
std::array<Vertex, 12> cardSlab()
{
    constexpr float w = 0.9F, top = -2.6F, z = 0.15F;
    const Vertex tl{-w, top, z, 1, 0, 0}, tr{w, top, z, 1, 1, 0}, bl{-w, 0, z, 1, 0, 1}, br{w, 0, z, 1, 1, 1};
    auto back = [](Vertex v) { return Vertex{v.x, v.y, -v.z, -1, 1 - v.u, v.v}; };
    return {tl, bl, br, tl, br, tr, back(tl), back(br), back(bl), back(tl), back(tr), back(br)};
}

Bytes iconModel(const Canvas& texture)
{
    const std::array<Vertex, 12> vertices = cardSlab();
    Bytes out;
    appendLe32(out, 0x00010000);
    appendLe32(out, 1);    // one shape: a still model
    appendLe32(out, 0x07); // uncompressed texture
    appendFloat(out, 1.0F);
    appendLe32(out, static_cast<std::uint32_t>(vertices.size()));
    for (const Vertex& vertex : vertices)
        appendVertex(out, vertex);
    appendLe32(out, 1); // animation header: tag, frame length, speed, play offset, frame count
    appendLe32(out, 1);
    appendFloat(out, 1.0F);
    appendLe32(out, 0);
    appendLe32(out, 1);
    appendLe32(out, 0); // frame: shape 0 with one key (time 0, value 1)
    appendLe32(out, 1);
    appendFloat(out, 0.0F);
    appendFloat(out, 1.0F);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            appendLe16(out, a1b5g5r5(texture.at(x, y)));
    return out;
}

} // namespace
} // namespace corvane::assets

int main(int argc, char** argv)
{
    using namespace corvane::assets;
    return runGenerator(argc, argv, 2, "generate_icons <output folder> <DejaVu folder>", [](const std::vector<std::filesystem::path>& arguments) {
        const std::filesystem::path &out = arguments[0], &fonts = arguments[1];
        const Canvas texture = iconTexture(TypeFace(fonts / "DejaVuSans-Bold.ttf", 72));
        writeFile(out / "icon.sys", iconSys());
        writeFile(out / "corvane.icn", iconModel(texture));
        writePng(out / "corvane_icon_texture.png", texture);
    });
}
