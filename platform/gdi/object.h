#pragma once
// GDI objects: the common base, the table of live handles and the calls that work on any object.
//
// Every object a Create... call returns is entered in one table; DeleteObject removes it. A handle
// that is not in the table (deleted, never made, or of another kind) makes every call fail
// cleanly. An object deleted while a device context still has it selected stays alive until the
// context lets it go, so drawing never touches a freed object. Stock objects live for the whole
// program and are never counted or deleted.
#include <cstddef>
#include <memory>

#include "platform/gdi/types.h"

namespace gdi {

class Object : public std::enable_shared_from_this<Object> {
 public:
  enum class KIND { PEN, BRUSH, FONT, BITMAP, REGION, PALETTE };
  explicit Object(KIND k) : kind(k) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const KIND kind;
  bool stock = false;
  bool deleted = false;  // out of the table (a context or a lookup may still hold it)
};

// Enters a new object in the table and returns its handle. Every kind derives from Object alone,
// so a typed handle and the object's base address are the same address.
template <class T>
T* Register(std::shared_ptr<T> object);
// The live object behind a handle, or null when the handle is not live or not of kind T.
template <class T>
std::shared_ptr<T> Lookup(const void* handle);

std::shared_ptr<Object> LookupObject(const void* handle);
HGDIOBJ RegisterObject(std::shared_ptr<Object> object);

BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
DWORD GetObjectType(HGDIOBJ object);
// Copies the object's description (LOGPEN/EXTLOGPEN, LOGBRUSH, LOGFONTA, BITMAP, the WORD entry
// count of a palette) into buffer;
// returns the bytes written, or the size needed when buffer is null, 0 on failure.
int GetObjectA(HGDIOBJ object, int size, void* buffer);

// Number of objects and device contexts made and not yet deleted (stock objects not counted).
// Tests compare it before and after a piece of drawing to prove that nothing leaks.
struct LIVECOUNT {
  std::size_t pens = 0, brushes = 0, fonts = 0, bitmaps = 0, regions = 0, palettes = 0, dcs = 0,
              metafiles = 0;
  std::size_t total() const {
    return pens + brushes + fonts + bitmaps + regions + palettes + dcs + metafiles;
  }
};
LIVECOUNT GetLiveObjects();

namespace detail {
void NoteDCCreated();
void NoteDCDeleted();
void NoteMetafileCreated();
void NoteMetafileDeleted();
}  // namespace detail

// ---- template implementations

template <class T>
T* Register(std::shared_ptr<T> object) {
  T* raw = object.get();
  RegisterObject(std::move(object));
  return raw;
}

template <class T>
std::shared_ptr<T> Lookup(const void* handle) {
  return std::dynamic_pointer_cast<T>(LookupObject(handle));
}

}  // namespace gdi
