// What the disc program's screens draw over their background: each painter uploads the font
// and prints its texts at depth 3. Every painter returns 0.
#pragma once

#include <sdk/gskit.h>

// Install screen: the free space, the space needed, how to start and the warning.
int drawInstallPrompt(GsDriver& context);
// Install screen while the install runs: the free space, "INSTALLING..." and text.
int drawInstalling(GsDriver& context, const char* text);
// Install screen after a failed install: the free space, "!! ERROR !!" and the two texts.
int drawInstallError(GsDriver& context, const char* first, const char* second);
// Option screen: the help text and the three items, the selected one (0 to 2) in green.
int drawOptions(GsDriver& context, int selection);
// Centring screen: its title and how to move the picture.
int drawCentering(GsDriver& context);
// Ready screen: reset and boot in ZEV mode.
int drawReady(GsDriver& context);

// One text of a painter: printed between x1 and x2 at scaleY(y).
struct PaintedText {
  const char* text;
  int x1, y, x2;
  uint32_t colour;
  int alignment;
};

// Uploads the font, then prints the texts in order.
void paintTexts(GsDriver& context, const PaintedText* texts, int count);
