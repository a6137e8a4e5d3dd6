#include "graphics/shapefile/shape_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <utility>

#include "graphics/canvas/color_table.h"
#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_clip_region.h"
#include "graphics/shapefile/object_dev.h"
#include "platform/sys/computer.h"
#include "platform/sys/file.h"
#include "platform/sys/whole.h"
#include "platform/user/input.h"

namespace {

constexpr int64_t DEVICELIMIT = int64_t(1) << 27;
constexpr uint64_t HEADERSIZE = 100;

// A 64-bit whole number of a product, by the canvas's rule (halves away from zero); values
// beyond the device limit need no more precision than the limit itself.
int64_t whole64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 4.0e15) return int64_t(4e15);
  if (v <= -4.0e15) return -int64_t(4e15);
  return int64_t(std::llround(v));
}

int32_t held(int64_t v) { return int32_t(std::clamp(v, -DEVICELIMIT, DEVICELIMIT)); }

int64_t fileSize(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
  return int64_t(st.st_size);
}

// The generator of the random colours and the colour count taken at its first use.
struct RANDOMCOLOURS {
  std::mt19937_64 engine;
  bool seeded = false;
  std::size_t count = 0;
};
RANDOMCOLOURS& randomColours() {
  static RANDOMCOLOURS r;
  return r;
}

const unsigned char* bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

// ---- life cycle ---------------------------------------------------------------------------

SHAPEFILE& SHAPEFILE::INIT(const std::string& name, OBJECT* registry, GRAPHICS* canvas,
                           const std::string& file) {
  _CNAME = name;
  _OREGISTRY = registry;
  _OCANVAS = canvas;
  _CFILE = file;
  _NRECORDS = 0;
  _WFILL = 0;
  _WCOLORMODE = 0;
  _LSELECTBOX = _LSELECTTEST = _LEXTRACT = _LEXTRACTINVERT = _LAREA = _LCOLORMODE = false;
  _FAREAX = _FAREAY = 0;
  _FAREAWIDTH = canvas != nullptr ? canvas->GETDEVICEWIDTH() : 0;
  _FAREAHEIGHT = canvas != nullptr ? canvas->GETDEVICEHEIGHT() : 0;
  // Only a regular file is read: a folder, a FIFO or a device would hang or mislead the reader.
  _PFILE = sys::OpenRegularFile(file);
  return *this;
}

SHAPEFILE& SHAPEFILE::DESTROY() {
  if (_PFILE >= 0) ::close(_PFILE);
  _PFILE = -1;
  _PINDEX.clear();
  _NRECORDS = 0;
  scanned_ = false;
  _OCANVAS = nullptr;
  _OREGISTRY = nullptr;
  _ACOLORS = ARRAY();
  return *this;
}

bool SHAPEFILE::readAt(uint64_t position, std::size_t n, std::string& into) const {
  into.resize(n);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(_PFILE, into.data() + got, n - got, off_t(position + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += std::size_t(r);
  }
  return true;
}

bool SHAPEFILE::READFILEHEADER() {
  if (_PFILE < 0) return false;
  std::string h;
  if (!readAt(0, HEADERSIZE, h)) return false;
  if (GCHBIGENDTOL(std::string_view(h).substr(0, 4)) != 9994) return false;
  _NFILELENGTH = uint64_t(uint32_t(GCHBIGENDTOL(std::string_view(h).substr(24, 4)))) * 2;
  _NSHAPETYPE = shp::LEINT(bytes(h) + 32);
  const double xmin = shp::LEDOUBLE(bytes(h) + 36), ymin = shp::LEDOUBLE(bytes(h) + 44),
               xmax = shp::LEDOUBLE(bytes(h) + 52), ymax = shp::LEDOUBLE(bytes(h) + 60);
  // A one-point or flat file has a box of no span; an inverted or non-finite one is refused.
  if (!std::isfinite(xmin) || !std::isfinite(ymin) || !std::isfinite(xmax) ||
      !std::isfinite(ymax) || xmin > xmax || ymin > ymax)
    return false;
  _R8FILEXMIN = _R8VIEWXMIN = xmin;
  _R8FILEYMIN = _R8VIEWYMIN = ymin;
  _R8FILEXMAX = _R8VIEWXMAX = xmax;
  _R8FILEYMAX = _R8VIEWYMAX = ymax;
  return true;
}

// ---- the first scan -----------------------------------------------------------------------

std::vector<std::string> SHAPEFILE::INDEXCANDIDATES(const std::string& shp) {
  const std::size_t slash = shp.find_last_of('/');
  const std::size_t dot = shp.find_last_of('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? shp.substr(0, dot) : shp;
  return {stem + ".shx", stem + ".SHX"};
}

namespace {

// Reads a file front to back through one buffer: the bytes asked for are taken from the buffer
// where it holds them, else it is filled anew from their position on; only what is larger than
// the buffer is read on its own. A scan thus costs one read call per block instead of two per
// record. Views stay valid until the next call.
class FORWARDREADER {
 public:
  FORWARDREADER(int fd, std::size_t block) : fd_(fd), size_(block), buffer_(new char[block]) {}

  // The n bytes at the position; false when the file ends before them or cannot be read.
  bool view(uint64_t position, std::size_t n, std::string_view& out) {
    if (position >= start_ && position - start_ <= filled_ && n <= filled_ - (position - start_)) {
      out = std::string_view(buffer_.get() + (position - start_), n);
      return true;
    }
    if (n > size_) {
      large_.resize(n);
      if (readAt(position, large_.data(), n) != n) return false;
      out = large_;
      return true;
    }
    start_ = position;
    filled_ = readAt(position, buffer_.get(), size_);
    if (filled_ < n) return false;
    out = std::string_view(buffer_.get(), n);
    return true;
  }

 private:
  std::size_t readAt(uint64_t position, char* into, std::size_t n) const {
    std::size_t got = 0;
    while (got < n) {
      const ssize_t r = ::pread(fd_, into + got, n - got, off_t(position + got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += std::size_t(r);
    }
    return got;
  }

  int fd_;
  std::size_t size_;
  std::unique_ptr<char[]> buffer_;  // not cleared: only what was read is ever looked at
  std::string large_;
  uint64_t start_ = 0;
  std::size_t filled_ = 0;
};

constexpr std::size_t SHPBLOCK = std::size_t(1) << 20;
constexpr std::size_t SHXBLOCK = std::size_t(64) << 10;

// An open file descriptor, closed when it goes unless it was handed on.
struct DESCRIPTOR {
  int fd = -1;
  ~DESCRIPTOR() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

uint64_t recordPosition(std::string_view entry) {
  return uint64_t(uint32_t(GCHBIGENDTOL(entry.substr(0, 4)))) * 2;
}

}  // namespace

// ---- the record index ---------------------------------------------------------------------

SHAPEINDEX& SHAPEINDEX::operator=(SHAPEINDEX&& other) noexcept {
  if (this != &other) {
    clear();
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(bytes_, other.bytes_);
    std::swap(prepared_, other.prepared_);
  }
  return *this;
}

bool SHAPEINDEX::reserve(std::size_t entries) {
  clear();
  if (entries == 0) return true;
  if (entries > SIZE_MAX / sizeof(SHAPEINDEXENTRY)) return false;
  // Pages of the system come zero-filled and take memory only once an entry is written, so a
  // block reserved for more records than the file holds costs only its address space.
  const std::size_t bytes = entries * sizeof(SHAPEINDEXENTRY);
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return false;
  // The index of a large file fills megabytes: taken in large pages where the system has them,
  // the memory comes a hundred times faster than page by page.
  if (bytes >= (std::size_t(4) << 20)) (void)::madvise(block, bytes, MADV_HUGEPAGE);
  data_ = static_cast<SHAPEINDEXENTRY*>(block);
  size_ = entries;
  bytes_ = bytes;
  return true;
}

void SHAPEINDEX::prepare(std::size_t n) {
#ifndef MADV_POPULATE_WRITE
  constexpr int MADV_POPULATE_WRITE = 23;
#endif
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  const std::size_t upTo = std::min(bytes_, (std::min(n, size_) * sizeof(SHAPEINDEXENTRY) + page - 1) / page * page);
  if (upTo <= prepared_) return;
  // Where the system cannot do so, the pages come with the first writes as usual.
  (void)::madvise(reinterpret_cast<char*>(data_) + prepared_, upTo - prepared_, MADV_POPULATE_WRITE);
  prepared_ = upTo;
}

void SHAPEINDEX::keep(std::size_t n) {
  if (n >= size_) return;
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  const std::size_t kept = (n * sizeof(SHAPEINDEXENTRY) + page - 1) / page * page;
  if (kept == 0) {
    clear();
    return;
  }
  // Giving back the end of a block never needs memory, so this cannot fail for want of it.
  if (kept < bytes_ && ::munmap(reinterpret_cast<char*>(data_) + kept, bytes_ - kept) == 0) {
    bytes_ = kept;
    prepared_ = std::min(prepared_, kept);
  }
  size_ = n;
}

void SHAPEINDEX::clear() {
  if (data_ != nullptr) ::munmap(data_, bytes_);
  data_ = nullptr;
  size_ = bytes_ = prepared_ = 0;
}

std::size_t SHAPEFILE::WORKINGCAPACITY(uint64_t available) {
  const uint64_t entries = available / 4 / sizeof(SHAPEINDEXENTRY);
  return std::size_t(std::clamp<uint64_t>(entries, 10000, UINT32_MAX));
}

// ---- the first scan -----------------------------------------------------------------------

int SHAPEFILE::openIndexFile() const {
  struct stat own {};
  if (::fstat(_PFILE, &own) != 0) return -1;
  const uint64_t end = std::min<uint64_t>(_NFILELENGTH, uint64_t(own.st_size));
  const uint64_t fileWords = _NFILELENGTH / 2;
  for (const std::string& candidate : INDEXCANDIDATES(_CFILE)) {
    DESCRIPTOR file{sys::OpenRegularFile(candidate)};
    if (file.fd < 0) continue;
    struct stat st {};
    // The .shp itself under the index's name: try the next name.
    if (::fstat(file.fd, &st) != 0 || (st.st_dev == own.st_dev && st.st_ino == own.st_ino)) continue;
    const uint64_t size = uint64_t(st.st_size);
    std::string_view header, entry;
    FORWARDREADER shx(file.fd, SHXBLOCK);
    bool sound = size >= HEADERSIZE && (size - HEADERSIZE) % 8 == 0 &&
                 size - HEADERSIZE <= end && shx.view(0, HEADERSIZE, header) &&
                 GCHBIGENDTOL(header.substr(0, 4)) == 9994 &&
                 uint64_t(uint32_t(GCHBIGENDTOL(header.substr(24, 4)))) * 2 == size;
    // Each record must begin at or after the end of the one before, as long as the scan would
    // read it (the length of the .shx where it fits the file, else that of the record's header;
    // a record whose length fits neither way ends the scan, so nothing after it counts).
    uint64_t previousEnd = HEADERSIZE;
    std::string recordHeader;
    for (uint64_t at = HEADERSIZE; sound && at < size; at += 8) {
      if (!shx.view(at, 8, entry)) {
        sound = false;
        break;
      }
      const uint64_t position = recordPosition(entry);
      const int64_t shxWords = GCHBIGENDTOL(entry.substr(4, 4));
      if (position < previousEnd || position + 8 > end) {
        sound = false;
        break;
      }
      auto fits = [&](int64_t words) {
        return words >= 0 && (position + 8) / 2 + uint64_t(words) <= fileWords;
      };
      int64_t words = shxWords;
      if (!fits(words)) {
        if (!readAt(position, 8, recordHeader)) {
          sound = false;
          break;
        }
        words = GCHBIGENDTOL(std::string_view(recordHeader).substr(4, 4));
        if (!fits(words)) break;
      }
      previousEnd = position + 8 + uint64_t(words) * 2;
    }
    // An unusable or damaged .shx is set aside; the records are then read one after another.
    return sound ? file.release() : -1;
  }
  return -1;
}

bool SHAPEFILE::RUNSHAPEFIRST(bool draw) {
  if (_PFILE < 0) return false;
  ++_NSCANS;
  const int64_t realSize = fileSize(_PFILE);
  if (realSize < 0) return false;
  _LINDEXUSED = false;
  try {
    const DESCRIPTOR shxFile{openIndexFile()};
    _LINDEXUSED = shxFile.fd >= 0;
    FORWARDREADER shp(_PFILE, std::size_t(std::min<int64_t>(realSize, int64_t(SHPBLOCK))) + 1);
    FORWARDREADER shx(shxFile.fd, _LINDEXUSED ? SHXBLOCK : 0);
    // The working index: its capacity from the memory available, halved while the system has no
    // room for it. A record takes at least its 8-byte header, so no more entries are reserved
    // than the file can hold records, and one for a record the file is cut short in.
    const uint64_t end = std::min<uint64_t>(_NFILELENGTH, uint64_t(realSize));
    const std::size_t most = std::size_t((std::max(end, HEADERSIZE) - HEADERSIZE) / 8 + 1);
    sys::MEMORYSTATUSEX memory;
    std::size_t capacity = WORKINGCAPACITY(sys::GlobalMemoryStatusEx(&memory) ? memory.ullAvailPhys : 0);
    SHAPEINDEX index;
    while (!index.reserve(std::min(capacity, most))) {
      capacity /= 2;
      if (capacity <= 500) return false;
    }

    // Lengths in 16-bit words, as the file keeps them.
    const uint64_t fileWords = _NFILELENGTH / 2;
    uint64_t position = HEADERSIZE;
    std::size_t visited = 0;
    std::string_view header, content, entry;
    // The entries' memory is provided in steps of a few hundred kilobytes ahead of the scan.
    constexpr std::size_t STEP = 4096;
    std::size_t prepared = 0;
    for (std::size_t next = 0; visited < index.size(); ++next) {
      if (visited == prepared) index.prepare(prepared += STEP);
      int64_t shxLength = -1;
      if (_LINDEXUSED) {
        if (!shx.view(HEADERSIZE + 8 * uint64_t(next), 8, entry)) break;
        position = recordPosition(entry);
        shxLength = GCHBIGENDTOL(entry.substr(4, 4));
      }
      if (position >= _NFILELENGTH) break;
      if (!shp.view(position, 8, header)) return false;  // the file ends before its header's length
      const uint32_t recNo = uint32_t(GCHBIGENDTOL(header.substr(0, 4)));
      const int64_t headerLength = GCHBIGENDTOL(header.substr(4, 4));
      const uint64_t start = position + 8;
      auto fits = [&](int64_t words) {
        return words >= 0 && start / 2 + uint64_t(words) <= fileWords;
      };
      int64_t words;
      if (_LINDEXUSED && shxLength != headerLength && fits(shxLength)) words = shxLength;
      else if (fits(headerLength)) words = headerLength;
      else return false;
      const uint64_t length = uint64_t(words) * 2;
      if (start + length > uint64_t(realSize)) return false;  // the content runs past the end
      SHAPEINDEXENTRY& e = index[visited++];
      const uint32_t positionOfEntry = uint32_t(visited);
      if (!_LINDEXUSED) position = start + length;
      // A record without content keeps its all-zero entry.
      if (length == 0) continue;
      e.recNo = recNo;
      e.colour = NOCOLOUR;
      uint32_t type = shp::NULLSHAPE;
      if (length >= 4) {
        if (!shp.view(start, std::size_t(length), content)) return false;
        type = shp::NORMALISE(shp::LEINT(reinterpret_cast<const unsigned char*>(content.data())));
        if (type != shp::NULLSHAPE && length < shp::MINCONTENT(type)) type = shp::NULLSHAPE;
        if (type != shp::NULLSHAPE && !shp::CHECKDATA(type, content.substr(shp::DATASTART(type))))
          type = shp::NULLSHAPE;
      }
      if (type == shp::NULLSHAPE) continue;
      const auto* c = reinterpret_cast<const unsigned char*>(content.data());
      e.type = type;
      e.offset = start + shp::DATASTART(type);
      e.length = length - shp::DATASTART(type);
      if (type == shp::POINT) {
        e.xmin = e.xmax = shp::LEDOUBLE(c + 4);
        e.ymin = e.ymax = shp::LEDOUBLE(c + 12);
      } else {
        e.xmin = shp::LEDOUBLE(c + 4);
        e.ymin = shp::LEDOUBLE(c + 12);
        e.xmax = shp::LEDOUBLE(c + 20);
        e.ymax = shp::LEDOUBLE(c + 28);
      }
      if (type == shp::POLYLINE || type == shp::POLYGON || type == shp::MULTIPATCH)
        e.parts = uint32_t(shp::LEINT(c + 36));
      if (_LCOLORMODE) {
        e.colour = GETSHAPECOLOR(positionOfEntry);
        // A query's scan keeps the canvas's colours; a painting restores them afterwards.
        if (draw && _OCANVAS != nullptr) {
          if (type == shp::POLYGON || type == shp::MULTIPATCH) _OCANVAS->_NFILLCOLOR = e.colour;
          else _OCANVAS->_NLINECOLOR = e.colour;
        }
      }
      if (draw && toBeDrawn(e, positionOfEntry)) drawRecord(type, content.substr(shp::DATASTART(type)));
    }
    index.keep(visited);
    _PINDEX = std::move(index);
  } catch (const std::bad_alloc&) {
    return false;  // a record larger than the memory left: nothing of the scan is kept
  }
  _NRECORDS = uint32_t(_PINDEX.size());
  scanned_ = true;
  return true;
}

// ---- painting -----------------------------------------------------------------------------

SHAPEFILE& SHAPEFILE::SETSHAPESELECTAREA(double x, double y, double width, double height) {
  _FAREAX = x;
  _FAREAY = y;
  _FAREAWIDTH = width;
  _FAREAHEIGHT = height;
  _LAREA = true;
  return *this;
}

SHAPEFILE& SHAPEFILE::SETSHAPEUNSELECTAREA() {
  _LAREA = false;
  return *this;
}

int32_t SHAPEFILE::deviceX(double x) const { return held(whole64(x * factorX_) - baseX_); }
int32_t SHAPEFILE::deviceY(double y) const { return held(whole64(y * factorY_) - baseY_); }

bool SHAPEFILE::PAINTSHAPEFIGURES() {
  if (_OCANVAS == nullptr) return false;
  GRAPHICS& g = *_OCANVAS;
  // The wait pointer over a window while it is drawn (memory, metafile and printer surfaces have
  // no pointer).
  const bool window = g._ODEVICE != nullptr && g.GETDEVICETYPE() == 0;
  const user::HCURSOR pointer = window ? user::GetCursor() : nullptr;
  if (window) user::SetCursor(user::LoadStockCursor(user::IDC_WAIT));
  const double fx = g._FFACTORX, fy = g._FFACTORY;
  const int32_t ox = g._NOFFSETX, oy = g._NOFFSETY, rx = g._NORIGINX, ry = g._NORIGINY;
  const uint32_t fill = g._NFILLCOLOR, line = g._NLINECOLOR;
  if (!_LAREA) {
    _FAREAX = _FAREAY = 0;
    _FAREAWIDTH = g.GETDEVICEWIDTH();
    _FAREAHEIGHT = g.GETDEVICEHEIGHT();
  }
  // A box of no span on an axis is widened by half a world unit on each side for the scale only.
  double xmin = _R8VIEWXMIN, xmax = _R8VIEWXMAX, ymin = _R8VIEWYMIN, ymax = _R8VIEWYMAX;
  if (!(xmax - xmin > 0)) xmin -= 0.5, xmax += 0.5;
  if (!(ymax - ymin > 0)) ymin -= 0.5, ymax += 0.5;
  g._FFACTORX = factorX_ = (_FAREAWIDTH - 1.0) / (xmax - xmin);
  g._FFACTORY = factorY_ = (_FAREAHEIGHT - 1.0) / (ymax - ymin);
  if (!std::isfinite(factorX_)) g._FFACTORX = factorX_ = 0;
  if (!std::isfinite(factorY_)) g._FFACTORY = factorY_ = 0;
  g.SETWORLDORIGIN(_FAREAX, _FAREAY);
  const bool clip = _LAREA && _LSELECTBOX;
  const int32_t cx = g._NCLIPX, cy = g._NCLIPY, cw = g._NCLIPWIDTH, ch = g._NCLIPHEIGHT;
  const bool hadClip = g._LCLIPSET;
  if (clip) g.SETCLIPREGION(g._NOFFSETX, g._NOFFSETY, _FAREAWIDTH, _FAREAHEIGHT, 0);
  baseX_ = whole64(xmin * factorX_) - g._NOFFSETX;
  baseY_ = whole64(ymin * factorY_) - g._NOFFSETY;
  g._NOFFSETX = held(-baseX_);
  g._NOFFSETY = held(-baseY_);
  const bool result = !scanned_ ? RUNSHAPEFIRST(true) : RUNSHAPEARRAY();
  if (clip) {
    if (hadClip) {
      g.SETCLIPREGION(cx, cy, cw, ch, 0);
    } else {
      // There was no clip before: drawing reaches the whole surface again.
      OBJECTCLIPRELEASE release;
      release.INIT(&g);
      DRAWONSURFACE(g, release);
      g._NCLIPX = cx;
      g._NCLIPY = cy;
      g._NCLIPWIDTH = cw;
      g._NCLIPHEIGHT = ch;
    }
  }
  g._FFACTORX = fx;
  g._FFACTORY = fy;
  g._NOFFSETX = ox;
  g._NOFFSETY = oy;
  g._NORIGINX = rx;
  g._NORIGINY = ry;
  g._NFILLCOLOR = fill;
  g._NLINECOLOR = line;
  if (window) user::SetCursor(pointer);
  return result;
}

bool SHAPEFILE::toBeDrawn(const SHAPEINDEXENTRY& e, uint32_t position) const {
  if (e.type == shp::NULLSHAPE) return false;
  if (_LSELECTTEST && !TESTSELECTION(e.xmin, e.ymin, e.xmax, e.ymax)) return false;
  if (_LEXTRACT && !TESTEXTRACTION(position)) return false;
  return true;
}

bool SHAPEFILE::RUNSHAPEARRAY() {
  if (_PFILE < 0 || _OCANVAS == nullptr) return false;
  std::string data;
  for (uint32_t n = 1; n <= _NRECORDS; ++n) {
    SHAPEINDEXENTRY& e = _PINDEX[n - 1];
    if (!toBeDrawn(e, n)) continue;
    if (_LCOLORMODE && e.colour == NOCOLOUR) e.colour = GETSHAPECOLOR(n);
    bool read = false;
    try {
      read = readAt(e.offset, std::size_t(e.length), data);
    } catch (const std::bad_alloc&) {
      // a record larger than the memory left ends the redraw as a short read does
    }
    if (!read) return false;
    if (_LCOLORMODE) {
      if (e.type == shp::POLYGON || e.type == shp::MULTIPATCH) _OCANVAS->_NFILLCOLOR = e.colour;
      else _OCANVAS->_NLINECOLOR = e.colour;
    }
    drawRecord(e.type, data);
  }
  return true;
}

void SHAPEFILE::drawRecord(uint32_t type, std::string_view data) {
  try {
    switch (type) {
      case shp::POINT: DRAWPOINT(data); break;
      case shp::MULTIPOINT: DRAWMULTIPOINT(data); break;
      case shp::POLYLINE: DRAWPOLYLINE(data); break;
      case shp::POLYGON: DRAWPOLYGON(data); break;
      case shp::MULTIPATCH: DRAWMULTIPATCH(data); break;
      default: break;
    }
  } catch (const std::bad_alloc&) {
    // No room for the record's points: it is not drawn, the others are.
  }
}

namespace {

// Points go through the canvas's own pixel calls with the device positions of the painting: for
// the call the canvas maps world onto device one to one.
struct IDENTITYTRANSFORM {
  explicit IDENTITYTRANSFORM(GRAPHICS& g)
      : g_(g), fx_(g._FFACTORX), fy_(g._FFACTORY), ox_(g._NOFFSETX), oy_(g._NOFFSETY) {
    g._FFACTORX = g._FFACTORY = 1.0;
    g._NOFFSETX = g._NOFFSETY = 0;
  }
  ~IDENTITYTRANSFORM() {
    g_._FFACTORX = fx_;
    g_._FFACTORY = fy_;
    g_._NOFFSETX = ox_;
    g_._NOFFSETY = oy_;
  }
  GRAPHICS& g_;
  double fx_, fy_;
  int32_t ox_, oy_;
};

}  // namespace

SHAPEFILE& SHAPEFILE::DRAWPOINT(std::string_view data) {
  shp::GEOMETRY geo;
  if (_OCANVAS == nullptr || !shp::READGEOMETRY(shp::POINT, data, geo)) return *this;
  const int32_t x = deviceX(geo.points[0].x), y = deviceY(geo.points[0].y);
  const IDENTITYTRANSFORM identity(*_OCANVAS);
  _OCANVAS->PAINTPOINT(x, y);
  return *this;
}

SHAPEFILE& SHAPEFILE::DRAWMULTIPOINT(std::string_view data) {
  shp::GEOMETRY geo;
  if (_OCANVAS == nullptr || !shp::READGEOMETRY(shp::MULTIPOINT, data, geo)) return *this;
  ARRAY points(geo.points.size());
  for (std::size_t i = 0; i < geo.points.size(); ++i)
    points[i + 1] = ARRAY{USUAL(deviceX(geo.points[i].x)), USUAL(deviceY(geo.points[i].y))};
  const IDENTITYTRANSFORM identity(*_OCANVAS);
  _OCANVAS->PAINTPOINTGROUP(points);
  return *this;
}


template <class COUNT>
bool SHAPEFILE::deviceParts(uint32_t type, std::string_view data, std::vector<gdi::POINT>& points,
                            std::vector<COUNT>& counts) const {
  shp::GEOMETRY geo;
  if (_OCANVAS == nullptr || !shp::READGEOMETRY(type, data, geo)) return false;
  points.reserve(geo.points.size());
  std::size_t at = 0;
  for (uint32_t c : geo.counts) {
    if (c >= 2) {
      for (std::size_t i = at; i < at + c; ++i)
        points.push_back({deviceX(geo.points[i].x), deviceY(geo.points[i].y)});
      counts.push_back(COUNT(c));
    }
    at += c;
  }
  return !counts.empty();
}

SHAPEFILE& SHAPEFILE::DRAWPOLYLINE(std::string_view data) {
  std::vector<gdi::POINT> pts;
  std::vector<gdi::DWORD> counts;
  if (!deviceParts(shp::POLYLINE, data, pts, counts)) return *this;
  if (counts.size() == 1) {
    OBJECTLINEDEV o;
    o.INIT(_OCANVAS, pts.data(), int32_t(pts.size()), _WFILL);
    DRAWONSURFACE(*_OCANVAS, o);
  } else {
    OBJECTLINEGROUPDEV o;
    o.INIT(_OCANVAS, pts.data(), counts.data(), uint32_t(counts.size()), _WFILL);
    DRAWONSURFACE(*_OCANVAS, o);
  }
  return *this;
}

SHAPEFILE& SHAPEFILE::DRAWPOLYGON(std::string_view data) {
  std::vector<gdi::POINT> pts;
  std::vector<int> counts;
  if (!deviceParts(shp::POLYGON, data, pts, counts)) return *this;
  if (counts.size() == 1) {
    OBJECTPOLYGONDEV o;
    o.INIT(_OCANVAS, pts.data(), int32_t(pts.size()), _WFILL);
    DRAWONSURFACE(*_OCANVAS, o);
  } else {
    OBJECTPOLYGONGROUPDEV o;
    o.INIT(_OCANVAS, pts.data(), counts.data(), int32_t(counts.size()), _WFILL);
    DRAWONSURFACE(*_OCANVAS, o);
  }
  return *this;
}

SHAPEFILE& SHAPEFILE::DRAWMULTIPATCH(std::string_view data) {
  shp::GEOMETRY geo;
  if (_OCANVAS == nullptr || !shp::READGEOMETRY(shp::MULTIPATCH, data, geo)) return *this;
  std::vector<gdi::POINT> part, triangle(3);
  auto drawPolygon = [&](const gdi::POINT* p, int32_t n) {
    OBJECTPOLYGONDEV o;
    o.INIT(_OCANVAS, p, n, _WFILL);
    DRAWONSURFACE(*_OCANVAS, o);
  };
  std::size_t at = 0;
  for (std::size_t k = 0; k < geo.counts.size(); ++k) {
    const std::size_t c = geo.counts[k];
    part.resize(c);
    for (std::size_t i = 0; i < c; ++i)
      part[i] = {deviceX(geo.points[at + i].x), deviceY(geo.points[at + i].y)};
    at += c;
    const int32_t kind = k < geo.partTypes.size() ? geo.partTypes[k] : 2;
    if (kind == 0 || kind == 1) {
      // Triangle strip (0): points j, j+1, j+2; fan (1): points 1, j+1, j+2.
      for (std::size_t j = 0; j + 2 < c; ++j) {
        triangle[0] = kind == 0 ? part[j] : part[0];
        triangle[1] = part[j + 1];
        triangle[2] = part[j + 2];
        drawPolygon(triangle.data(), 3);
      }
    } else if (c >= 2) {
      drawPolygon(part.data(), int32_t(c));
    }
  }
  return *this;
}

// ---- selection, extraction, colours -------------------------------------------------------

SHAPEFILE& SHAPEFILE::SETSHAPESELECTBOX(double xmin, double ymin, double xmax, double ymax) {
  if (!std::isfinite(xmin) || !std::isfinite(ymin) || !std::isfinite(xmax) || !std::isfinite(ymax))
    return *this;
  _R8VIEWXMIN = xmin;
  _R8VIEWYMIN = ymin;
  _R8VIEWXMAX = xmax;
  _R8VIEWYMAX = ymax;
  _LSELECTBOX = true;
  if (_R8FILEXMAX > xmax || _R8FILEXMIN < xmin || _R8FILEYMAX > ymax || _R8FILEYMIN < ymin)
    _LSELECTTEST = true;
  return *this;
}

SHAPEFILE& SHAPEFILE::SETSHAPEUNSELECTBOX() {
  _R8VIEWXMIN = _R8FILEXMIN;
  _R8VIEWYMIN = _R8FILEYMIN;
  _R8VIEWXMAX = _R8FILEXMAX;
  _R8VIEWYMAX = _R8FILEYMAX;
  _LSELECTBOX = _LSELECTTEST = false;
  return *this;
}

bool SHAPEFILE::TESTSELECTION(double xmin, double ymin, double xmax, double ymax) const {
  return !(xmax < _R8VIEWXMIN || xmin > _R8VIEWXMAX || ymax < _R8VIEWYMIN || ymin > _R8VIEWYMAX);
}

SHAPEFILE& SHAPEFILE::SETSHAPEEXTRACTREC(const USUAL& records, bool invert) {
  _AEXTRACT = records;
  _LEXTRACT = true;
  _LEXTRACTINVERT = invert;
  return *this;
}

SHAPEFILE& SHAPEFILE::SETSHAPEUNEXTRACTREC() {
  _AEXTRACT = USUAL();
  _LEXTRACT = _LEXTRACTINVERT = false;
  return *this;
}

bool SHAPEFILE::TESTEXTRACTION(uint32_t position) const {
  bool listed = false;
  if (_AEXTRACT.isArray()) {
    for (const USUAL& v : _AEXTRACT.asArray().items())
      if (v.isNumeric() && v.asFloat() == double(position)) {
        listed = true;
        break;
      }
  }
  return _LEXTRACTINVERT ? !listed : listed;
}

SHAPEFILE& SHAPEFILE::SETSHAPECOLORNORMAL() {
  _WCOLORMODE = 0;
  _LCOLORMODE = false;
  for (SHAPEINDEXENTRY& e : _PINDEX) e.colour = NOCOLOUR;
  _WFILL = 1;
  return *this;
}

SHAPEFILE& SHAPEFILE::SETSHAPECOLORRANDOM() {
  _WCOLORMODE = 2;
  _LCOLORMODE = true;
  _WFILL = 1;
  return *this;
}

SHAPEFILE& SHAPEFILE::SETSHAPECOLORTRANS() {
  _WCOLORMODE = 0;
  _LCOLORMODE = false;
  _WFILL = 0;
  return *this;
}

SHAPEFILE& SHAPEFILE::SETSHAPECOLORARRAY(const USUAL& colours) {
  if (colours.isArray()) _ACOLORS = colours.asArray();
  _WCOLORMODE = 1;
  _LCOLORMODE = true;
  _WFILL = 1;
  return *this;
}

void SHAPEFILE::SEEDRANDOM(uint64_t seed) {
  RANDOMCOLOURS& r = randomColours();
  r.engine.seed(seed);
  r.seeded = true;
}

uint32_t SHAPEFILE::GETSHAPECOLOR(uint32_t position) {
  if (_WCOLORMODE == 1) {
    if (position >= 1 && _ACOLORS.size() >= position && _ACOLORS[position].isNumeric())
      return uint32_t(_ACOLORS[position].asLong());
    return 0;
  }
  if (_WCOLORMODE == 2 && _OCANVAS != nullptr) {
    RANDOMCOLOURS& r = randomColours();
    if (r.count == 0) {
      r.count = GACOLORARRAY().size();
      if (!r.seeded) {
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        SEEDRANDOM(uint64_t(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
      }
    }
    const double u = std::generate_canonical<double, 53>(r.engine);
    const double number = GINTEG(u * double(r.count) - 1.0) + 1.0;
    return _OCANVAS->CHANGENUM2RGB(int64_t(number));
  }
  return 0;
}

// ---- queries ------------------------------------------------------------------------------

bool SHAPEFILE::ensureScanned() {
  if (_PFILE < 0) return false;
  return scanned_ || RUNSHAPEFIRST(false);
}

bool SHAPEFILE::findEntry(int64_t position, int64_t recNo, uint32_t& found) const {
  if (position >= 0) {
    if (position < 1 || position > int64_t(_NRECORDS)) return false;
    found = uint32_t(position);
    return true;
  }
  for (uint32_t n = 1; n <= _NRECORDS; ++n)
    if (int64_t(_PINDEX[n - 1].recNo) == recNo) {
      found = n;
      return true;
    }
  return false;
}

namespace {

USUAL pairOf(const shp::XY& p) { return ARRAY{USUAL(p.x), USUAL(p.y)}; }

USUAL partsOf(const shp::GEOMETRY& g) {
  ARRAY parts;
  std::size_t at = 0;
  for (uint32_t c : g.counts) {
    ARRAY part(c);
    for (std::size_t i = 0; i < c; ++i) part[i + 1] = pairOf(g.points[at + i]);
    at += c;
    parts.add(part);
  }
  return parts;
}

// A whole-number argument of a query; false for anything else (or a fraction).
bool wholeArgument(const USUAL& v, int64_t& n) {
  if (!v.isNumeric()) return false;
  const double d = v.asFloat();
  if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
  n = int64_t(d);
  return true;
}

}  // namespace

USUAL SHAPEFILE::COORDPOINT(std::string_view data) {
  shp::GEOMETRY g;
  if (!shp::READGEOMETRY(shp::POINT, data, g)) return USUAL();
  return pairOf(g.points[0]);
}

USUAL SHAPEFILE::COORDMULTIPOINT(std::string_view data) {
  shp::GEOMETRY g;
  if (!shp::READGEOMETRY(shp::MULTIPOINT, data, g)) return USUAL();
  ARRAY a(g.points.size());
  for (std::size_t i = 0; i < g.points.size(); ++i) a[i + 1] = pairOf(g.points[i]);
  return a;
}

USUAL SHAPEFILE::COORDPOLYLINE(std::string_view data) {
  shp::GEOMETRY g;
  if (!shp::READGEOMETRY(shp::POLYLINE, data, g)) return USUAL();
  return partsOf(g);
}

USUAL SHAPEFILE::COORDMULTIPATCH(std::string_view data) {
  shp::GEOMETRY g;
  if (!shp::READGEOMETRY(shp::MULTIPATCH, data, g)) return USUAL();
  return partsOf(g);
}

SHAPEFILE& SHAPEFILE::GETSHAPEFIGCOORDREC(const USUAL& position, USUAL& recNo, USUAL& type,
                                          USUAL& coord) {
  int64_t pos = 0;
  uint32_t n = 0;
  std::string data;
  if (wholeArgument(position, pos) && pos >= 0 && ensureScanned() && findEntry(pos, 0, n)) {
    const SHAPEINDEXENTRY& e = _PINDEX[n - 1];
    recNo = int64_t(e.recNo);
    type = int64_t(e.type);
    if (e.type == shp::NULLSHAPE) {
      coord = USUAL();
      return *this;
    }
    if (readAt(e.offset, std::size_t(e.length), data)) {
      switch (e.type) {
        case shp::POINT: coord = COORDPOINT(data); break;
        case shp::MULTIPOINT: coord = COORDMULTIPOINT(data); break;
        case shp::MULTIPATCH: coord = COORDMULTIPATCH(data); break;
        default: coord = COORDPOLYLINE(data); break;
      }
      if (!coord.isNil()) return *this;
    }
  }
  recNo = 0;
  type = -1;
  coord = USUAL();
  return *this;
}

SHAPEFILE& SHAPEFILE::GETSHAPEFIGCOORDID(const USUAL& recNo, USUAL& position, USUAL& type,
                                         USUAL& coord) {
  int64_t id = 0;
  uint32_t n = 0;
  if (wholeArgument(recNo, id) && ensureScanned() && findEntry(-1, id, n)) {
    USUAL ignored;
    GETSHAPEFIGCOORDREC(int64_t(n), ignored, type, coord);
    position = type.asLong() == -1 ? USUAL(0) : USUAL(int64_t(n));
    return *this;
  }
  position = 0;
  type = -1;
  coord = USUAL();
  return *this;
}

SHAPEFILE& SHAPEFILE::GETSHAPEFIGBOXREC(const USUAL& position, USUAL& recNo, USUAL& type,
                                        USUAL& box, USUAL& parts) {
  int64_t pos = 0;
  uint32_t n = 0;
  if (wholeArgument(position, pos) && pos >= 0 && ensureScanned() && findEntry(pos, 0, n)) {
    const SHAPEINDEXENTRY& e = _PINDEX[n - 1];
    recNo = int64_t(e.recNo);
    type = int64_t(e.type);
    parts = int64_t(e.parts);
    if (e.type == shp::NULLSHAPE) box = USUAL();
    else box = ARRAY{ARRAY{USUAL(e.xmin), USUAL(e.ymin)}, ARRAY{USUAL(e.xmax), USUAL(e.ymax)}};
    return *this;
  }
  recNo = 0;
  type = -1;
  box = USUAL();
  return *this;
}

SHAPEFILE& SHAPEFILE::GETSHAPEFIGBOXID(const USUAL& recNo, USUAL& position, USUAL& type,
                                       USUAL& box, USUAL& parts) {
  int64_t id = 0;
  uint32_t n = 0;
  if (wholeArgument(recNo, id) && ensureScanned() && findEntry(-1, id, n)) {
    USUAL ignored;
    GETSHAPEFIGBOXREC(int64_t(n), ignored, type, box, parts);
    position = int64_t(n);
    return *this;
  }
  position = 0;
  type = -1;
  box = USUAL();
  return *this;
}

SHAPEFILE& SHAPEFILE::GETSHAPEFILEBOX(USUAL& records, USUAL& box) {
  if (ensureScanned()) {
    records = int64_t(_NRECORDS);
    box = ARRAY{ARRAY{USUAL(_R8FILEXMIN), USUAL(_R8FILEYMIN)},
                ARRAY{USUAL(_R8FILEXMAX), USUAL(_R8FILEYMAX)}};
    return *this;
  }
  records = 0;
  box = USUAL();
  return *this;
}
