#include <boot/main_menu.h>

#include <common/display.h>
#include <common/drawing.h>
#include <common/settings.h>

#include <vector>

#include "boot_console.h"

namespace {

using MenuPaintersTest = BootConsole;

constexpr int kThumbColumn = 489;

// The rows of the thumb's column, between the track's frame lines, of the picture on display.
std::vector<uint32_t> thumbColumn() {
  std::vector<uint32_t> column;
  for (int y = 147; y < 295; ++y) column.push_back(BootConsole::shown(kThumbColumn, y));
  return column;
}

struct ThumbCase {
  int32_t count, scrollTop, cursor;
  int first, end;  // rows [first, end) covered by the thumb
};

// The thumb is found as the rows in which the list's frame differs from the bare background.
TEST_F(MenuPaintersTest, ScrollThumbFollowsTheListPosition) {
  const ThumbCase cases[] = {{9, 0, 0, 149, 292},    {10, 0, 0, 149, 275}, {10, 2, 9, 177, 292},
                             {50, 42, 45, 233, 251}, {50, 42, 49, 233, 292}};
  for (const ThumbCase& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.cursor);
    installApps(c.count);
    run([&] {
      GsDriver context;
      startUp(context);
      drawBackground(context);
      endFrame(context);
      const std::vector<uint32_t> bare = thumbColumn();
      listScrollTop = c.scrollTop;
      drawBackground(context);
      drawAppList(context, c.cursor, 0, 0);
      endFrame(context);
      const std::vector<uint32_t> list = thumbColumn();
      int first = -1, end = -1;
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == bare[i]) continue;
        if (first < 0) first = 147 + static_cast<int>(i);
        end = 147 + static_cast<int>(i) + 1;
      }
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(end, c.end);
    });
  }
}

}  // namespace
