/*
 * Keeps a registry from case-folded method names to test-and-call entries. DEFINEMETHOD appends an
 * entry, find picks the first entry in registration order whose test accepts the object, and SEND
 * runs that entry. Several classes may register one name, and the first whose test matches wins.
 */
#include "platform/sys/text.h"
#include "platform/gui/late_bind.h"

#include <cctype>
#include <map>
#include <vector>

namespace {

struct Entry {
  std::function<bool(OBJECT*)> test;
  std::function<void(OBJECT*)> call;
};

// A function-local static is built on first use, so registrations made while other files' statics
// are initialised find it ready.
std::map<std::string, std::vector<Entry>>& registry() {
  static std::map<std::string, std::vector<Entry>> r;
  return r;
}

const Entry* find(const OBJECT* object, const std::string& name) {
  if (object == nullptr || name.empty()) return nullptr;
  // The name is folded like the stored keys, so the lookup ignores case.
  auto it = registry().find(sys::FoldCase(name));
  if (it == registry().end()) return nullptr;
  OBJECT* o = const_cast<OBJECT*>(object);
  for (const Entry& e : it->second)
    if (e.test(o)) return &e;
  return nullptr;
}

}  // namespace

void DEFINEMETHOD(const std::string& name, std::function<bool(OBJECT*)> test,
                  std::function<void(OBJECT*)> call) {
  registry()[sys::FoldCase(name)].push_back(Entry{std::move(test), std::move(call)});
}

bool ISMETHOD(const OBJECT* object, const std::string& name) { return find(object, name) != nullptr; }
bool ISMETHOD(const OBJECT* object, const SYMBOL& name) { return ISMETHOD(object, name.name); }

bool SEND(OBJECT* object, const std::string& name) {
  const Entry* e = find(object, name);
  if (e == nullptr) return false;
  // the entry is copied: the method may register further methods
  const Entry copy = *e;
  // Calling through the copy matters. A registration under the same name appends to this vector
  // and may reallocate it, which would leave e dangling.
  copy.call(object);
  return true;
}

bool SEND(OBJECT* object, const SYMBOL& name) { return SEND(object, name.name); }
