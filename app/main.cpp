// Tesselmar: the program file. Reads no arguments.
#include "platform/gui/app.h"

int main(int argc, char** argv) {
  APP app(argc, argv);
  app.SHOWPLACEHOLDERWINDOW("Tesselmar", 796, 678);
  return app.EXEC();
}
