#pragma once
// Failures met by bound controls and grids (a refused value, a post the rules stopped) reach
// the user through one handler. The program installs its error display; by default the
// message is shown in an error box.

#include <exception>
#include <functional>

class QWidget;

namespace tesela::ui {

using ErrorHandler = std::function<void(QWidget* parent, std::exception_ptr error)>;
void setErrorHandler(ErrorHandler handler);

// Reports the exception being handled; call it inside a catch block.
void reportCurrentException(QWidget* parent);
void reportException(QWidget* parent, std::exception_ptr error);

} // namespace tesela::ui
