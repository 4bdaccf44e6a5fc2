// The disc program's three backgrounds: 1 install, 2 options and centring, 3 ready.
#include <common/drawing.h>

#include <carried_assets.h>

int drawBackground(GsDriver& context, int background) {
  const unsigned char* images[] = {discBackground1, discBackground2, discBackground3};
  if (background < 1 || background > 3) return 0;
  return drawBackgroundImage(context, images[background - 1]);
}
