// The pictures the builder's forms show from their top-left corner behind
// their controls, and the caption the project window and the editor share.
#pragma once

#include <QString>

class QWidget;

namespace corvane::ui {

// Puts a picture (a resource path) behind the form's controls; call it before
// creating the controls.
void add_background(QWidget* form, const char* picture);

// "  CORVANE 1.0   PC", `gap` blanks and the maker's web address.
QString builder_caption(int gap);

}  // namespace corvane::ui
