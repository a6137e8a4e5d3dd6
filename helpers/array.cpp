/*
 * Makes deep copies of nested lists that keep their sharing. The copy is made recursively, and a
 * table pairs each source list already met with its copy. A list met again is replaced by that
 * copy, and a cycle reaches back to a copy that already exists.
 */
#include "helpers/array.h"

#include <vector>

namespace {

// The two vectors run in parallel: entry k of copies is the copy of entry k of sources.
struct CLONEMAP {
  std::vector<ARRAY> sources;
  std::vector<ARRAY> copies;
};

void copyInto(const ARRAY& source, ARRAY& copy, CLONEMAP& map) {
  // The elements are walked from last to first. An empty list skips the loop, because i starts at
  // 0.
  for (std::size_t i = source.size(); i >= 1; --i) {
    const USUAL& element = source[i];
    if (!element.isArray()) {
      copy[i] = element;
      continue;
    }
    ARRAY sub = element.asArray();
    bool found = false;
    for (std::size_t k = 0; k < map.sources.size(); ++k)
      if (map.sources[k].same(sub)) {
        copy[i] = map.copies[k];
        found = true;
        break;
      }
    if (found) continue;
    ARRAY subCopy(sub.size());
    // The pair is registered before recursing, so a sublist that contains itself finds its copy.
    map.sources.push_back(sub);
    map.copies.push_back(subCopy);
    copy[i] = subCopy;
    copyInto(sub, subCopy, map);
  }
}

}  // namespace

ARRAY ACLONE2(const ARRAY& aSource) {
  ARRAY copy(aSource.size());
  if (aSource.size() == 0) return copy;
  // The root is registered too, so an element that refers back to the whole list refers to the
  // result.
  CLONEMAP map{{aSource}, {copy}};
  copyInto(aSource, copy, map);
  return copy;
}

USUAL ACLONE2(const USUAL& aSource) {
  if (!aSource.isArray()) return NIL;
  return ACLONE2(aSource.asArray());
}
