// Tesselmar: the program file. Reads no arguments.
#include "platform/gui/app.h"

int main(int argc, char** argv) {
  APP app(argc, argv);
  return app.START();
}
