#pragma once
// The handles looked up last, kept at hand: drawing code names a few contexts and objects many
// times in a row (a window's and its backing bitmap's, pass by pass; a pen, a brush and the
// stock objects they replace). A few slots are chosen by the handle's address; a slot keeps its entry alive, so no
// new entry can take that address while it is kept, and the entry tells whether it was deleted
// since (its `deleted` flag).
#include <cstddef>
#include <cstdint>
#include <memory>

namespace gdi::detail {

template <class T, std::size_t SLOTS>
class RECENT {
 public:
  // The kept entry of the handle, or null when none is kept or it was deleted.
  T* find(const void* handle) const {
    const SLOT& s = slots_[index(handle)];
    return handle != nullptr && s.key == handle && !s.entry->deleted ? s.entry.get() : nullptr;
  }
  const std::shared_ptr<T>& kept(const void* handle) const { return slots_[index(handle)].entry; }
  void keep(const void* handle, std::shared_ptr<T> entry) { slots_[index(handle)] = SLOT{handle, std::move(entry)}; }
  void forget(const void* handle) {
    SLOT& s = slots_[index(handle)];
    if (s.key == handle) s = SLOT{};
  }

 private:
  struct SLOT {
    const void* key = nullptr;
    std::shared_ptr<T> entry;
  };
  static std::size_t index(const void* handle) {
    // entries lie tens to hundreds of bytes apart: the bits above their alignment choose
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(handle);
    return ((a >> 4) ^ (a >> 9)) % SLOTS;
  }
  SLOT slots_[SLOTS];
};

}  // namespace gdi::detail
