/*
 * Uploads the font once per call, then prints each text in list order within its span.
 */
#include <disc/painters.h>

#include <common/drawing.h>

void paintTexts(GsDriver& context, const PaintedText* texts, int count) {
  uploadFont(context);
  for (int i = 0; i < count; ++i) {
    const PaintedText& t = texts[i];
    printText(context, t.text, t.x1, t.y, t.x2, t.colour, t.alignment);
  }
}
