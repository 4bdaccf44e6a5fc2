/*
 * Checks that ScriptedMessageBox, used through a MsgBox reference, answers from its script in
 * order, then with the first button, and records each box's text, title and style.
 */
#include "platform/scripted_message_box.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ScriptedMessageBox, RecordsBoxesAndGivesScriptedAnswers) {
  ScriptedMessageBox box({Answer::No});
  MsgBox& any = box;
  EXPECT_EQ(any.show("Remove it?", Buttons::YesNo | Icon::Question), Answer::No);
  EXPECT_EQ(any.show("Done", {}, "Error"), Answer::Ok);  // script used up: first button
  // Yes is the first button of YesNo.
  EXPECT_EQ(any.show("Again?", Buttons::YesNo | Icon::Question), Answer::Yes);
  ASSERT_EQ(box.shown().size(), 3u);
  EXPECT_EQ(box.shown()[0].text, "Remove it?");
  EXPECT_EQ(box.shown()[0].title, "CORVANE 1.0");
  EXPECT_EQ(box.shown()[0].style, (Buttons::YesNo | Icon::Question));
  EXPECT_EQ(box.shown()[1].title, "Error");
  EXPECT_EQ(box.shown()[1].style.icon, Icon::None);
}

}  // namespace
}  // namespace corvane
