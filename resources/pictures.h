#pragma once
// The picture files compiled into the program (the files of resources/pictures/): the
// application icon, the tool form's button pictures and the message boxes' pictures.
#include <cstddef>

struct PROGRAMPICTURE {
  const char* name;             // the file name, "bmpGauss.bmp"
  const unsigned char* bytes;   // the whole file
  std::size_t size;
};
extern const PROGRAMPICTURE PROGRAMPICTURES[];
extern const std::size_t PROGRAMPICTURECOUNT;
