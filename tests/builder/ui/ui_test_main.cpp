// The windows need a QApplication; offscreen unless the caller chose a platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/vb_layout.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setFont(corvane::ui::ms_sans_serif(8.25));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
