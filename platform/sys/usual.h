#pragma once
// Run-time values of the platform: dynamically typed values (USUAL), 1-based lists that grow and
// shrink (ARRAY, reference semantics: copies share the list), and the base of objects that can be
// held in a value (OBJECT).
//
// Where the program's classes take "any value" (an optional argument, a colour number or a colour
// object, a flag that counts only when it is a logical) the parameter is a USUAL; NIL stands for an
// argument that was not passed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class USUAL;

// Base of every object of the class libraries. Objects are destroyed explicitly (DESTROY) by their
// owner; a USUAL holds a non-owning pointer.
class OBJECT {
 public:
  virtual ~OBJECT() = default;
  virtual const char* CLASSNAME() const { return "OBJECT"; }
  // Reads an instance variable by its upper-case name (the run-time's IVarGet); FALSE when the
  // object has no such variable.
  virtual bool IVARGET(std::string_view name, USUAL& value) const;
};

// A codeblock: a callable value that takes a list of arguments and returns a value. Copies share
// the callable.
class CODEBLOCK {
 public:
  using FUNCTION = std::function<USUAL(const std::vector<USUAL>&)>;
  CODEBLOCK() = default;
  explicit CODEBLOCK(FUNCTION f);
  // A codeblock of one argument.
  static CODEBLOCK UNARY(std::function<USUAL(const USUAL&)> f);
  bool valid() const { return fn_ != nullptr; }
  USUAL EVAL(const std::vector<USUAL>& args) const;  // NIL for an empty codeblock
  bool operator==(const CODEBLOCK& o) const { return fn_ == o.fn_; }

 private:
  std::shared_ptr<const FUNCTION> fn_;
};

// A symbol: an interned upper-case name (#ANALYSE). Compared case-insensitively by construction.
struct SYMBOL {
  std::string name;  // always upper case
  SYMBOL() = default;
  explicit SYMBOL(std::string_view n);
  bool operator==(const SYMBOL& o) const { return name == o.name; }
};

// A calendar date of the run-time library; the null date (all 0) stands for "no date". Its text
// form is fixed, whatever the user's locale: dd.mm.yyyy.
struct DATE {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  static DATE TODAY();                    // the local date
  static DATE FROMTIME(int64_t unixTime);  // the local date of a time stamp
  bool isNull() const { return year == 0 && month == 0 && day == 0; }
  std::string asString() const;           // "dd.mm.yyyy", "  .  .    " for the null date
  std::string asDigits() const;           // "yyyymmdd"
  bool operator==(const DATE& o) const = default;
};

// A 1-based list with reference semantics, as the run-time library's arrays.
class ARRAY {
 public:
  ARRAY();                                  // an empty list
  explicit ARRAY(std::size_t n);            // n NIL elements
  ARRAY(std::initializer_list<USUAL> items);

  std::size_t size() const;                 // ALen
  USUAL& operator[](std::size_t n1);        // 1-based; n1 must be in 1..size()
  const USUAL& operator[](std::size_t n1) const;
  void add(USUAL v);                        // AAdd
  void resize(std::size_t n);               // ASize
  void del(std::size_t n1);                 // ADel + shrink: removes element n1, later ones move up
  void ins(std::size_t n1, USUAL v);        // AIns + grow: inserts before n1 (n1 = size()+1 appends)
  bool same(const ARRAY& o) const { return items_ == o.items_; }  // the same list, not equal contents
  ARRAY clone() const;                      // AClone: a deep copy (nested lists copied too)
  std::vector<USUAL>& items();
  const std::vector<USUAL>& items() const;

 private:
  std::shared_ptr<std::vector<USUAL>> items_;
};

class USUAL {
 public:
  enum class TYPE { NIL, LONG, FLOAT, LOGIC, STRING, SYMBOL, ARRAY, OBJECT, PTR, DATE, CODEBLOCK };

  USUAL() = default;
  USUAL(int v) : v_(int64_t(v)) {}
  USUAL(unsigned v) : v_(int64_t(v)) {}
  USUAL(long v) : v_(int64_t(v)) {}
  USUAL(unsigned long v) : v_(int64_t(v)) {}
  USUAL(long long v) : v_(int64_t(v)) {}
  USUAL(double v) : v_(v) {}
  USUAL(bool v) : v_(v) {}
  USUAL(const char* s) : v_(std::string(s)) {}
  USUAL(std::string s) : v_(std::move(s)) {}
  USUAL(std::string_view s) : v_(std::string(s)) {}
  USUAL(SYMBOL s) : v_(std::move(s)) {}
  USUAL(ARRAY a) : v_(std::move(a)) {}
  USUAL(OBJECT* o) : v_(o) {}
  USUAL(void* p) : v_(p) {}
  USUAL(DATE d) : v_(d) {}
  // An object owned by the value: it lives as long as a value (or a list element) holds it.
  // Its type is OBJECT, as for an object held by pointer.
  USUAL(std::shared_ptr<OBJECT> o) : v_(std::move(o)) {}
  template <class T, class... A> static USUAL OWN(A&&... args) {
    return USUAL(std::shared_ptr<OBJECT>(std::make_shared<T>(std::forward<A>(args)...)));
  }
  USUAL(CODEBLOCK b) : v_(std::move(b)) {}

  TYPE type() const;
  bool isNil() const { return type() == TYPE::NIL; }
  bool isNumeric() const { return type() == TYPE::LONG || type() == TYPE::FLOAT; }
  bool isLogic() const { return type() == TYPE::LOGIC; }
  bool isString() const { return type() == TYPE::STRING; }
  bool isSymbol() const { return type() == TYPE::SYMBOL; }
  bool isArray() const { return type() == TYPE::ARRAY; }
  bool isObject() const { return type() == TYPE::OBJECT && asObject() != nullptr; }
  bool isPtr() const { return type() == TYPE::PTR; }
  bool isDate() const { return type() == TYPE::DATE; }
  bool isCodeblock() const { return type() == TYPE::CODEBLOCK; }

  // The platform's ordinary conversions: a number from a number (0 otherwise), a logical from a
  // logical (FALSE otherwise: "any value that is not a logical counts as FALSE"), a string from a
  // string or symbol ("" otherwise).
  int64_t asLong() const;       // FLOAT truncates toward zero, as the run-time's integer conversion
  double asFloat() const;
  bool asLogic() const;
  std::string asString() const;
  const SYMBOL& asSymbol() const;
  ARRAY asArray() const;        // an empty list when the value is not a list
  OBJECT* asObject() const;     // null when the value is no object
  void* asPtr() const;
  DATE asDate() const;          // the null date when the value is no date
  CODEBLOCK asCodeblock() const;  // an empty codeblock when the value is none
  // Evaluates a codeblock with the arguments; NIL when the value is no codeblock.
  USUAL EVAL(const std::vector<USUAL>& args) const { return asCodeblock().EVAL(args); }

  template <class T> T* objectAs() const { return dynamic_cast<T*>(asObject()); }

  // Equality as the run-time's exact comparison (==): same type class and same value; numbers
  // compare by value across LONG and FLOAT; lists and objects by identity.
  bool operator==(const USUAL& o) const;

 private:
  std::variant<std::monostate, int64_t, double, bool, std::string, SYMBOL, ARRAY, OBJECT*, void*,
               DATE, std::shared_ptr<OBJECT>, CODEBLOCK>
      v_;
};

inline const USUAL NIL{};
