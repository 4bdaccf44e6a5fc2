// The drawing kit on the simulated Graphics Synthesizer. Primitives are drawn as
// they are queued, which is what a flush in order would give.
#include <sdk/gskit.h>

#include "run/console.h"
#include "run/clock.h"

namespace {

// Every call resolves Console::current() at call time, so kit calls act on whichever console is
// current then.
GraphicsSynthesizer& gs() { return Console::current().gs; }

}  // namespace

void GsPipe::setDepthTest(int enabled) { gs().depthTest = enabled != 0; }

void GsPipe::rectFlat(int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour) {
  // The draw buffer is fetched on every call, so each primitive lands in the buffer that is drawn
  // into at that moment.
  RenderTarget target = gs().drawTarget();
  drawFlatRectangle(target, x1, y1, x2, y2, depth, colour);
}

void GsPipe::rectLine(int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour) {
  RenderTarget target = gs().drawTarget();
  drawRectangleOutline(target, x1, y1, x2, y2, depth, colour);
}

void GsPipe::rectTexture(int x1, int y1, int u1, int v1, int x2, int y2, int u2, int v2, uint32_t depth,
                         uint32_t colour) {
  RenderTarget target = gs().drawTarget();
  drawTexturedRectangle(target, gs().texture(), x1, y1, u1, v1, x2, y2, u2, v2, depth, colour);
}

// The pixel format argument is ignored. GraphicsSynthesizer::upload always reads width * 4 bytes
// per row.
void GsPipe::textureUpload(uint32_t base, int bufferWidth, int x, int y, int, const void* data, int width,
                           int height) {
  gs().upload(base, bufferWidth, x, y, data, width, height);
}

// Only the address, row width and size exponents matter. The format and the remaining arguments
// are ignored.
void GsPipe::textureSelect(uint32_t base, int bufferWidth, int widthExponent, int heightExponent, int, uint32_t, int,
                           int, int) {
  gs().selectTexture(base, bufferWidth, widthExponent, heightExponent);
}

void GsPipe::flush() {}

GsDriver::GsDriver() {
  // These are the same 512x448 NTSC, two-buffer values as DisplayMode's defaults, and the call
  // also sets the clock's field rate.
  setDisplayMode(512, 448, kUsualDisplayX, kUsualNtscDisplayY, GS_PSM_32, 2, GS_TV_NTSC, 1, 1, GS_ZSM_32);
}

void GsDriver::setDisplayMode(int width, int height, int displayX, int displayY, int, int bufferCount, int tvSystem,
                              int, int, int) {
  Console& console = Console::current();
  console.gs.setDisplayMode(DisplayMode{width, height, displayX, displayY, tvSystem, bufferCount});
  // Any tvSystem other than GS_TV_PAL runs the clock at the NTSC field rate.
  console.clock.setFieldRate(tvSystem == GS_TV_PAL ? kPalFieldRate : kNtscFieldRate);
}

uint32_t GsDriver::textureBufferBase() const { return gs().textureBase(); }

void GsDriver::drawBufferComplete() {}

// This shows the buffer just drawn. It is called before drawNextBuffer; in the other order the
// buffer about to be drawn would be shown.
void GsDriver::displayNextBuffer() { gs().showDrawBuffer(); }

void GsDriver::drawNextBuffer() { gs().takeNextDrawBuffer(); }
