#pragma once
// SHAPEFILE: one open ESRI shapefile of a canvas. The .shp stays open read-only from INIT to
// DESTROY; the first scan (RUNSHAPEFIRST) walks every record once, with the .shx beside it when
// that one is sound, and builds the record index; later paintings and queries read single records
// at the data offsets of the index.
//
// A damaged or hostile file never makes the reader read outside a record or allocate from an
// unchecked count: record lengths are bounded by the header's file length and by the file's real
// size, a record whose counts do not fit its bytes is indexed as a null shape, and a file cut
// short fails the scan (what was drawn before the cut stays, nothing is kept). No byte of the
// .shp is read twice in a scan (a .shx whose records overlap or run backwards is set aside), so
// the work stays linear in the file's size; a file of more records than the memory holds entries
// is indexed as far as they fit.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/shapefile/shape_record.h"
#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

class GRAPHICS;

// One entry of the record index (entry positions count from 1).
struct SHAPEINDEXENTRY {
  uint32_t recNo = 0;     // record number of the record header
  uint32_t type = 0;      // normalised type: 0, 1, 3, 5, 8 or 31
  uint64_t offset = 0;    // file position of the record's data
  uint64_t length = 0;    // bytes from the data offset to the end of the record content
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  uint32_t colour = 0;    // RGB given to the record; 0xFFFFFFFF none
  uint32_t parts = 0;     // parts of a polyline, polygon or multipatch
};

inline constexpr uint32_t NOCOLOUR = 0xFFFFFFFFu;

// The record index: one block of entries, zero-filled as the system gives it, reserved for as
// many entries as a first scan may need and cut back to the entries it found, in place, so that
// a scan that takes nearly all the memory there is still keeps what it indexed.
class SHAPEINDEX {
 public:
  SHAPEINDEX() = default;
  ~SHAPEINDEX() { clear(); }
  SHAPEINDEX(SHAPEINDEX&& other) noexcept { *this = std::move(other); }
  SHAPEINDEX& operator=(SHAPEINDEX&& other) noexcept;
  SHAPEINDEX(const SHAPEINDEX&) = delete;
  SHAPEINDEX& operator=(const SHAPEINDEX&) = delete;

  // A block of `entries` zero-filled entries in place of the present one; false (and empty) when
  // the system has no room for it.
  bool reserve(std::size_t entries);
  // Has the system provide the memory of the entries up to n at once, ahead of their first
  // writes, which would otherwise ask for it page by page.
  void prepare(std::size_t n);
  // Keeps the first n entries (n at most size()) and gives the rest of the block back.
  void keep(std::size_t n);
  void clear();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  SHAPEINDEXENTRY& operator[](std::size_t i) { return data_[i]; }
  const SHAPEINDEXENTRY& operator[](std::size_t i) const { return data_[i]; }
  SHAPEINDEXENTRY* begin() { return data_; }
  SHAPEINDEXENTRY* end() { return data_ + size_; }
  const SHAPEINDEXENTRY* begin() const { return data_; }
  const SHAPEINDEXENTRY* end() const { return data_ + size_; }

 private:
  SHAPEINDEXENTRY* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t bytes_ = 0;     // the length of the block as the system gave it
  std::size_t prepared_ = 0;  // the bytes of the block the system has provided
};

class SHAPEFILE : public OBJECT {
 public:
  const char* CLASSNAME() const override { return "SHAPEFILE"; }
  SHAPEFILE() = default;
  ~SHAPEFILE() override { DESTROY(); }
  SHAPEFILE(const SHAPEFILE&) = delete;
  SHAPEFILE& operator=(const SHAPEFILE&) = delete;

  // ---- fields
  GRAPHICS* _OCANVAS = nullptr;
  OBJECT* _OREGISTRY = nullptr;
  int _PFILE = -1;                      // the open .shp; -1 when opening failed
  SHAPEINDEX _PINDEX;                   // the record index
  int32_t _NSHAPETYPE = 0;
  uint32_t _NRECORDS = 0;               // 0 until a first scan has succeeded
  uint64_t _NFILELENGTH = 0;            // bytes, from the main header
  uint16_t _WFILL = 0;
  uint16_t _WCOLORMODE = 0;             // 0 none, 1 colour array, 2 random
  std::string _CNAME;
  std::string _CFILE;
  double _FAREAX = 0, _FAREAY = 0, _FAREAWIDTH = 0, _FAREAHEIGHT = 0;
  bool _LSELECTBOX = false, _LSELECTTEST = false, _LEXTRACT = false, _LEXTRACTINVERT = false,
       _LAREA = false, _LCOLORMODE = false;
  double _R8VIEWXMIN = 0, _R8VIEWYMIN = 0, _R8VIEWXMAX = 0, _R8VIEWYMAX = 0;
  double _R8FILEXMIN = 0, _R8FILEYMIN = 0, _R8FILEXMAX = 0, _R8FILEYMAX = 0;
  ARRAY _ACOLORS;
  USUAL _AEXTRACT;
  // How the .shx of the last scan was used: true when its entries gave the record positions.
  bool _LINDEXUSED = false;
  // The number of first scans that ran (a redraw from the index runs none).
  uint32_t _NSCANS = 0;

  // ---- life cycle and the first scan
  SHAPEFILE& INIT(const std::string& name, OBJECT* registry, GRAPHICS* canvas,
                  const std::string& file);
  bool READFILEHEADER();
  bool RUNSHAPEFIRST(bool draw);
  SHAPEFILE& DESTROY();

  // ---- painting
  bool PAINTSHAPEFIGURES();
  bool RUNSHAPEARRAY();
  SHAPEFILE& SETSHAPESELECTAREA(double x, double y, double width, double height);
  SHAPEFILE& SETSHAPEUNSELECTAREA();
  SHAPEFILE& DRAWPOINT(std::string_view data);
  SHAPEFILE& DRAWMULTIPOINT(std::string_view data);
  SHAPEFILE& DRAWPOLYLINE(std::string_view data);
  SHAPEFILE& DRAWPOLYGON(std::string_view data);
  SHAPEFILE& DRAWMULTIPATCH(std::string_view data);

  // ---- selection, extraction, colours
  SHAPEFILE& SETSHAPESELECTBOX(double xmin, double ymin, double xmax, double ymax);
  SHAPEFILE& SETSHAPEUNSELECTBOX();
  bool TESTSELECTION(double xmin, double ymin, double xmax, double ymax) const;
  SHAPEFILE& SETSHAPEEXTRACTREC(const USUAL& records, bool invert);
  SHAPEFILE& SETSHAPEUNEXTRACTREC();
  bool TESTEXTRACTION(uint32_t position) const;
  SHAPEFILE& SETSHAPECOLORNORMAL();
  SHAPEFILE& SETSHAPECOLORRANDOM();
  SHAPEFILE& SETSHAPECOLORTRANS();
  SHAPEFILE& SETSHAPECOLORARRAY(const USUAL& colours);
  uint32_t GETSHAPECOLOR(uint32_t position);

  // ---- queries (results through the references; failure: type -1, second argument 0, no array)
  SHAPEFILE& GETSHAPEFIGCOORDREC(const USUAL& position, USUAL& recNo, USUAL& type, USUAL& coord);
  SHAPEFILE& GETSHAPEFIGCOORDID(const USUAL& recNo, USUAL& position, USUAL& type, USUAL& coord);
  SHAPEFILE& GETSHAPEFIGBOXREC(const USUAL& position, USUAL& recNo, USUAL& type, USUAL& box,
                               USUAL& parts);
  SHAPEFILE& GETSHAPEFIGBOXID(const USUAL& recNo, USUAL& position, USUAL& type, USUAL& box,
                              USUAL& parts);
  SHAPEFILE& GETSHAPEFILEBOX(USUAL& records, USUAL& box);
  // The coordinate builders of one record's data; an empty result (NIL) when the data does not
  // hold what its counts say.
  static USUAL COORDPOINT(std::string_view data);
  static USUAL COORDMULTIPOINT(std::string_view data);
  static USUAL COORDPOLYLINE(std::string_view data);
  static USUAL COORDPOLYGON(std::string_view data) { return COORDPOLYLINE(data); }
  static USUAL COORDMULTIPATCH(std::string_view data);

  // The generator of the random colours, uniform in [0, 1): seeded once per run from the seconds
  // of the day at the first random colour; SEEDRANDOM seeds it now (tests).
  static void SEEDRANDOM(uint64_t seed);

  // The .shx candidates of a .shp path: the final extension replaced (case kept), ".shx" then
  // ".SHX"; a path without an extension gets them appended.
  static std::vector<std::string> INDEXCANDIDATES(const std::string& shp);

  // The capacity of the working index of a first scan, from the available physical memory the
  // platform reports (bytes): a quarter of it in entries, at least 10000; 10000 when it reports
  // none. A reservation that fails is tried again with half the capacity, down to 500 entries.
  static std::size_t WORKINGCAPACITY(uint64_t available);

 private:
  // Reads exactly n bytes at a position; false on a short read or an error.
  bool readAt(uint64_t position, std::size_t n, std::string& into) const;
  // The open .shx of the .shp when there is a sound one (-1 when there is none or it is set
  // aside): 100 + 8k bytes, its header saying so, and its entries record headers inside the .shp,
  // in file order and not overlapping (so that no byte of the .shp is read twice).
  int openIndexFile() const;
  // The drawing decision of one entry.
  bool toBeDrawn(const SHAPEINDEXENTRY& e, uint32_t position) const;
  // Sets the record colour on the canvas and draws the record from its data.
  void drawRecord(uint32_t type, std::string_view data);
  // A world point as a device point of the painting: 64-bit sums held to +-2^27.
  int32_t deviceX(double x) const;
  int32_t deviceY(double y) const;
  // The device points of a polyline or polygon record and its parts of two points or more (a
  // part of fewer has nothing to draw and would make the platform refuse the whole group); false
  // when nothing is to be drawn.
  template <class COUNT>
  bool deviceParts(uint32_t type, std::string_view data, std::vector<gdi::POINT>& points,
                   std::vector<COUNT>& counts) const;
  bool findEntry(int64_t position, int64_t recNo, uint32_t& found) const;
  bool ensureScanned();

  // Whether a first scan has succeeded (a file without records is scanned once as well).
  bool scanned_ = false;
  // The transform of the current painting, kept in 64 bits beside the canvas's own fields.
  double factorX_ = 1, factorY_ = 1;
  int64_t baseX_ = 0, baseY_ = 0;
};
