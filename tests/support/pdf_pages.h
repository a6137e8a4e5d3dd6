#pragma once
// The pages of a PDF file as poppler's tools read them: the page count (pdfinfo) and a page
// rendered to pixels, so that a test measures a printed page as a reader outside the program
// sees it.
//
// Pages are rendered by pdftocairo: a page image that lies on whole pixels comes out pixel for
// pixel. pdftoppm's renderer resamples every image it draws (a black line 1 pixel wide comes out
// grey, black, grey, even at 72 dpi on a page of one point per pixel), so its pixels cannot be
// compared with what the program drew.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/command.h"
#include "support/image_magick.h"

namespace tsmtest {

// The pixels of a rendered page, rows from the top.
struct PAGEPIXELS {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
  // 0x00RRGGBB of the pixel in column x, row y from the top.
  uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  bool empty() const { return width <= 0 || height <= 0; }
};

// The number of pages pdfinfo reports (-1 when it cannot read the file).
inline int PdfPageCount(const std::string& pdf) {
  const std::string info = commandOutput("pdfinfo " + shellQuoted(pdf) + " 2>/dev/null");
  std::smatch m;
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// Page n (from 1) written as a PNG file at dpi dots per inch; whether that worked.
inline bool RenderPdfPagePng(const std::string& pdf, int page, int dpi, const std::string& png) {
  std::string base = png;
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
  int status = -1;
  commandOutput("pdftocairo -png -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                    std::to_string(page) + " -singlefile " + shellQuoted(pdf) + " " + shellQuoted(base) +
                    " 2>/dev/null",
                &status);
  return status == 0;
}

// Page n (from 1) rendered at dpi dots per inch; empty when that fails.
inline PAGEPIXELS RenderPdfPage(const std::string& pdf, int page, int dpi) {
  const std::string png = pdf + ".page-" + std::to_string(::getpid()) + "-" + std::to_string(page) + ".png";
  PAGEPIXELS img;
  DECODED decoded;
  if (RenderPdfPagePng(pdf, page, dpi, png) && DecodeWithImageMagick(png, decoded)) {
    img.width = decoded.width;
    img.height = decoded.height;
    img.pixels = std::move(decoded.pixels);
  }
  std::remove(png.c_str());
  return img;
}

}  // namespace tsmtest
