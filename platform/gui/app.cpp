#include "platform/gui/app.h"

#include <QApplication>
#include <QMainWindow>
#include <memory>

struct APP::IMPL {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QMainWindow> placeholder;
};

APP::APP(int& argc, char** argv) : _impl(new IMPL) {
  // The program places its own windows; on a desktop with both X11 and Wayland prefer X11.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  _impl->app = std::make_unique<QApplication>(argc, argv);
}

APP::~APP() {
  _impl->placeholder.reset();
  _impl->app.reset();
  delete _impl;
}

int APP::EXEC() { return QApplication::exec(); }

void APP::SHOWPLACEHOLDERWINDOW(const std::string& caption, int width, int height) {
  _impl->placeholder = std::make_unique<QMainWindow>();
  _impl->placeholder->setWindowTitle(QString::fromStdString(caption));
  _impl->placeholder->resize(width, height);
  _impl->placeholder->show();
}
