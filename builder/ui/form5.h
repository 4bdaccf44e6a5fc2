// Form5, the About box: the builder's credits scrolling upwards without end,
// a link label that opens the maker's web page, and OK.
#pragma once

#include <QDialog>

class QLabel;
class QTextEdit;
class QPushButton;
class QTimer;

namespace corvane {
class Browser;
class MsgBox;
}  // namespace corvane

namespace corvane::ui {

class Form5 : public QDialog {
  Q_OBJECT

 public:
  Form5(Browser& browser, MsgBox& msgbox, QWidget* parent = nullptr);

  // The credits text as text1 receives it.
  static QString credits();

  // Top of text1 inside Picture1, in twips.
  int text_top() const { return text_top_; }
  // One tick of Timer1: text1 climbs 3 twips and starts again below the box
  // once it has passed above it.
  void tick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place_text();
  void set_link_color(unsigned vb_colour);
  void open_link();

  Browser& browser_;
  MsgBox& msgbox_;
  QWidget* picture1_;
  QTextEdit* text1_;
  QLabel* label2_;
  QPushButton* cmd_ok_;
  QTimer* timer1_;
  int text_top_;
};

}  // namespace corvane::ui
