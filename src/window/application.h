#pragma once
// The application object: set up once, it creates the forms, the first of
// them the main form, and runs the event loop until the main form closes.

#include <QApplication>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "window/display_guard.h"

namespace armorchance {

class TApplication {
 public:
  // With no display to connect to, prints one line and ends the program
  // with status 1.
  TApplication(int& argc, char** argv);

  // The program's name, icon and the style the window's geometry was drawn
  // for.
  void Initialize();

  template <class Form, class... Args>
  Form* CreateForm(Args&&... args) {
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    Form* created = form.get();
    if (mainForm_ == nullptr) mainForm_ = created;
    forms_.push_back(std::move(form));
    return created;
  }

  QWidget* MainForm() const { return mainForm_; }

  // Shows the main form and returns when it has been closed.
  int Run();

 private:
  // Declared before the application object, so standing while it connects.
  TDisplayGuard displayGuard_;
  QApplication application_;
  // Declared after the application object, so destroyed before it.
  std::vector<std::unique_ptr<QWidget>> forms_;
  QWidget* mainForm_ = nullptr;
};

}  // namespace armorchance
