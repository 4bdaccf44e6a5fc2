// Helpers that place and style Qt widgets the way the builder's forms are
// designed: positions and sizes in twips, the "MS Sans Serif" fonts, system
// colours, and the design names as object names.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace corvane::ui {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, halves to the even neighbour.
int px(int twips);
// A Left, Top, Width, Height rectangle in twips, in pixels.
QRect twips_rect(int left, int top, int width, int height);
// A client area of width x height twips, in pixels.
QSize twips_size(int width, int height);

// "MS Sans Serif" at the given point size, falling back to the host's sans-serif.
QFont ms_sans_serif(double points, bool bold = false);

// A colour written &H00BBGGRR, or &H800000nn for the system colour nn.
QColor vb_color(unsigned value);

// Creates a control of a form at its design place with its design name.
QLabel* make_label(QWidget* parent, const char* name, const QString& caption, QRect place,
                   bool bold = false);
QPushButton* make_button(QWidget* parent, const char* name, const QString& caption,
                         const QString& tooltip, QRect place);
QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption, QRect place);
// A progress bar from 0 to 100 that starts at 0 and shows no text.
QProgressBar* make_progress_bar(QWidget* parent, const char* name, QRect place);

// Sets a form's fixed client size, caption and the design name.
void set_up_form(QWidget* form, const char* name, const QString& caption, QSize client);

}  // namespace corvane::ui
