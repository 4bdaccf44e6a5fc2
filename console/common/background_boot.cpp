// The boot program's single background.
#include <common/drawing.h>

#include <carried_assets.h>

int drawBackground(GsDriver& context) { return drawBackgroundImage(context, bootBackground); }
