// Form1, the small loading window that stands while a project is opened and
// its files are checked; its public opendat loads a project.
#pragma once

#include <QWidget>
#include <string>

#include "core/project_files.h"

namespace corvane::ui {

class MainForm;
struct Services;

class Form1 : public QWidget, public LoadingWindow {
  Q_OBJECT

 public:
  Form1(Services& services, MainForm& main);

  // Loads the project whose project file is `src` into the shared project.
  void opendat(const std::string& src);

  void show() override;
  void unload() override;

 private:
  Services& services_;
  MainForm& main_;
};

}  // namespace corvane::ui
