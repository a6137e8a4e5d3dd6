#pragma once
// Methods called by name. The system binds events to methods by name at run time: a button's
// click calls its owner's method named after the button, a window asks a control whether it has
// a method PAINTNEW. Classes register the methods they offer that way, once, under their names
// (compared without regard to case):
//
//   const bool registered = DEFINEMETHODS<DTACALCTOOLS>({
//       {"BUTANALYSEOPEN", &DTACALCTOOLS::BUTANALYSEOPEN}, ...});
//
// A name offered by several classes of one family must name a virtual method, so that calling it
// reaches the override of the object's own class.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/sys/usual.h"

// Registers one method: test says whether an object belongs to the class, call runs the method.
void DEFINEMETHOD(const std::string& name, std::function<bool(OBJECT*)> test,
                  std::function<void(OBJECT*)> call);
// Whether the object has a method of that name.
bool ISMETHOD(const OBJECT* object, const std::string& name);
bool ISMETHOD(const OBJECT* object, const SYMBOL& name);
// Calls the method without arguments; false when the object has none of that name.
bool SEND(OBJECT* object, const std::string& name);
bool SEND(OBJECT* object, const SYMBOL& name);

template <class C>
struct METHODENTRY {
  template <class R>
  METHODENTRY(const char* n, R (C::*m)()) : name(n), call([m](C& o) { (o.*m)(); }) {}
  std::string name;
  std::function<void(C&)> call;
};

template <class C>
bool DEFINEMETHODS(std::initializer_list<METHODENTRY<C>> methods) {
  for (const METHODENTRY<C>& m : methods) {
    auto call = m.call;
    DEFINEMETHOD(
        m.name, [](OBJECT* o) { return dynamic_cast<C*>(o) != nullptr; },
        [call](OBJECT* o) {
          if (C* c = dynamic_cast<C*>(o)) call(*c);
        });
  }
  return true;
}
