/*
 * Implements the run-time values declared in usual.h: symbols upper-case their name when built,
 * dates come from the local clock and print in fixed layouts, ARRAY wraps one shared vector
 * addressed from 1, and USUAL converts and compares the variant it holds. USUAL::type maps the
 * variant's index onto TYPE, with two exceptions: an owned object reports OBJECT and a codeblock
 * reports CODEBLOCK. Because of this, every accessor here tests type() rather than the raw index.
 * Copies of an ARRAY share their vector; only clone makes new storage.
 */
#include "platform/sys/usual.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

// Folds byte by byte with std::toupper in the current C locale; the cast through unsigned char
// keeps bytes above 127 from reaching toupper as negative values.
SYMBOL::SYMBOL(std::string_view n) : name(n) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

DATE DATE::TODAY() { return FROMTIME(static_cast<int64_t>(std::time(nullptr))); }

DATE DATE::FROMTIME(int64_t unixTime) {
  std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm tm {};
  // A time that localtime_r cannot convert gives the null date.
  if (!localtime_r(&t, &tm)) return {};
  // tm_year counts years from 1900 and tm_mon counts months from 0, so both are shifted to
  // calendar values.
  return DATE{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string DATE::asString() const {
  // The blanks keep the same ten-character layout as a real date.
  if (isNull()) return "  .  .    ";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
  return buf;
}

std::string DATE::asDigits() const {
  char buf[32];
  // The null date is not special here and prints as "00000000".
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
  return buf;
}

// Every constructor allocates a fresh vector, so the members below dereference items_ without a
// check.
ARRAY::ARRAY() : items_(std::make_shared<std::vector<USUAL>>()) {}
ARRAY::ARRAY(std::size_t n) : items_(std::make_shared<std::vector<USUAL>>(n)) {}
ARRAY::ARRAY(std::initializer_list<USUAL> items) : items_(std::make_shared<std::vector<USUAL>>(items)) {}

std::size_t ARRAY::size() const { return items_->size(); }

USUAL& ARRAY::operator[](std::size_t n1) {
  // Position 1 maps to vector index 0; position 0 or any position past size() throws
  // std::out_of_range.
  if (n1 < 1 || n1 > items_->size()) throw std::out_of_range("ARRAY index out of range");
  return (*items_)[n1 - 1];
}
const USUAL& ARRAY::operator[](std::size_t n1) const {
  if (n1 < 1 || n1 > items_->size()) throw std::out_of_range("ARRAY index out of range");
  return (*items_)[n1 - 1];
}
void ARRAY::add(USUAL v) { items_->push_back(std::move(v)); }
void ARRAY::resize(std::size_t n) { items_->resize(n); }
void ARRAY::del(std::size_t n1) {
  // A position out of range is ignored; otherwise the size shrinks by one.
  if (n1 >= 1 && n1 <= items_->size()) items_->erase(items_->begin() + static_cast<long>(n1 - 1));
}
void ARRAY::ins(std::size_t n1, USUAL v) {
  // The position is clamped rather than rejected: with 3 elements, ins(0, v) inserts at the front
  // and ins(10, v) appends as element 4.
  if (n1 < 1) n1 = 1;
  if (n1 > items_->size() + 1) n1 = items_->size() + 1;
  items_->insert(items_->begin() + static_cast<long>(n1 - 1), std::move(v));
}
ARRAY ARRAY::clone() const {
  ARRAY copy;
  copy.items_->reserve(items_->size());
  // Only nested lists get their own copy. Objects, pointers and codeblocks are copied as values,
  // so they still refer to the same targets.
  for (const USUAL& u : *items_) copy.add(u.isArray() ? USUAL(u.asArray().clone()) : u);
  return copy;
}
std::vector<USUAL>& ARRAY::items() { return *items_; }
const std::vector<USUAL>& ARRAY::items() const { return *items_; }

int64_t USUAL::asLong() const {
  switch (type()) {
    case TYPE::LONG: return std::get<int64_t>(v_);
    case TYPE::FLOAT: {
      double d = std::get<double>(v_);
      // NaN and infinities give 0; beyond about ±9.2e18 the value saturates, because casting a
      // double outside the int64 range is undefined. For example, -3.7 gives -3 and 1e19 gives
      // INT64_MAX.
      if (!std::isfinite(d)) return 0;
      if (d >= 9.2e18) return INT64_MAX;
      if (d <= -9.2e18) return INT64_MIN;
      return static_cast<int64_t>(d);
    }
    default: return 0;
  }
}
double USUAL::asFloat() const {
  switch (type()) {
    case TYPE::LONG: return static_cast<double>(std::get<int64_t>(v_));
    case TYPE::FLOAT: return std::get<double>(v_);
    default: return 0.0;
  }
}
bool USUAL::asLogic() const { return type() == TYPE::LOGIC && std::get<bool>(v_); }
std::string USUAL::asString() const {
  if (type() == TYPE::STRING) return std::get<std::string>(v_);
  if (type() == TYPE::SYMBOL) return std::get<SYMBOL>(v_).name;
  return {};
}
const SYMBOL& USUAL::asSymbol() const {
  // A static empty symbol lets a reference be returned for values that are not symbols.
  static const SYMBOL empty;
  return type() == TYPE::SYMBOL ? std::get<SYMBOL>(v_) : empty;
}
ARRAY USUAL::asArray() const { return type() == TYPE::ARRAY ? std::get<ARRAY>(v_) : ARRAY(); }
OBJECT* USUAL::asObject() const {
  // The owned form is checked first: type() reports OBJECT for it too, but std::get<OBJECT*> would
  // throw on a shared_ptr.
  if (const auto* owned = std::get_if<std::shared_ptr<OBJECT>>(&v_)) return owned->get();
  return type() == TYPE::OBJECT ? std::get<OBJECT*>(v_) : nullptr;
}
void* USUAL::asPtr() const { return type() == TYPE::PTR ? std::get<void*>(v_) : nullptr; }
DATE USUAL::asDate() const { return type() == TYPE::DATE ? std::get<DATE>(v_) : DATE{}; }

bool USUAL::operator==(const USUAL& o) const {
  if (isNumeric() && o.isNumeric()) {
    // Two LONGs compare as integers so values above 2^53 are not merged by a double conversion;
    // mixed pairs compare as doubles, so 2 == 2.0 holds.
    if (type() == TYPE::LONG && o.type() == TYPE::LONG) return asLong() == o.asLong();
    return asFloat() == o.asFloat();
  }
  // Outside numbers, differing types are never equal: "1" does not equal 1.
  if (type() != o.type()) return false;
  switch (type()) {
    case TYPE::NIL: return true;
    case TYPE::LOGIC: return std::get<bool>(v_) == std::get<bool>(o.v_);
    case TYPE::STRING: return std::get<std::string>(v_) == std::get<std::string>(o.v_);
    case TYPE::SYMBOL: return std::get<SYMBOL>(v_) == std::get<SYMBOL>(o.v_);
    case TYPE::ARRAY: return std::get<ARRAY>(v_).same(std::get<ARRAY>(o.v_));
    // Goes through asObject, so an owned object and a plain pointer to the same object compare
    // equal.
    case TYPE::OBJECT: return asObject() == o.asObject();
    case TYPE::CODEBLOCK: return std::get<CODEBLOCK>(v_) == std::get<CODEBLOCK>(o.v_);
    case TYPE::PTR: return std::get<void*>(v_) == std::get<void*>(o.v_);
    case TYPE::DATE: return std::get<DATE>(v_) == std::get<DATE>(o.v_);
    default: return false;
  }
}

USUAL::TYPE USUAL::type() const {
  // The variant has one more alternative than TYPE has members: the owned-object index would
  // otherwise cast to CODEBLOCK, and the codeblock index would lie past the enum.
  if (std::holds_alternative<std::shared_ptr<OBJECT>>(v_)) return TYPE::OBJECT;
  if (std::holds_alternative<CODEBLOCK>(v_)) return TYPE::CODEBLOCK;
  return static_cast<TYPE>(v_.index());
}

CODEBLOCK USUAL::asCodeblock() const {
  const auto* b = std::get_if<CODEBLOCK>(&v_);
  return b != nullptr ? *b : CODEBLOCK();
}

bool OBJECT::IVARGET(std::string_view, USUAL&) const { return false; }

CODEBLOCK::CODEBLOCK(FUNCTION f)
    : fn_(f ? std::make_shared<const FUNCTION>(std::move(f)) : nullptr) {}

CODEBLOCK CODEBLOCK::UNARY(std::function<USUAL(const USUAL&)> f) {
  if (!f) return CODEBLOCK();
  return CODEBLOCK([f = std::move(f)](const std::vector<USUAL>& args) {
    // Called with no arguments, the function gets NIL; arguments after the first are ignored.
    return f(args.empty() ? NIL : args.front());
  });
}

USUAL CODEBLOCK::EVAL(const std::vector<USUAL>& args) const { return fn_ ? (*fn_)(args) : NIL; }
