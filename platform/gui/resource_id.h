#pragma once
// Resource identifiers of the GUI class library: a resource of the program named by text or by
// number (dialog templates, icons, cursors), or the item of a form template (a control id).
#include <string>

#include "platform/sys/usual.h"

// The program's own module: resources named with it are the program's (icons, cursors, dialog
// templates); without it a number names one of the platform's stock resources.
void* PROGRAMMODULE();

class RESOURCEID : public OBJECT {
 public:
  RESOURCEID() = default;
  RESOURCEID(int id, void* module = PROGRAMMODULE()) : _id(id), _module(module) {}
  RESOURCEID(std::string name, void* module = PROGRAMMODULE())
      : _name(std::move(name)), _module(module) {}
  RESOURCEID(const char* name, void* module = PROGRAMMODULE())
      : _name(name ? name : ""), _module(module) {}
  const char* CLASSNAME() const override { return "RESOURCEID"; }

  bool ISNUMBER() const { return _name.empty(); }
  int ID() const { return _id; }
  const std::string& NAME() const { return _name; }
  void* MODULE() const { return _module; }

 private:
  int _id = 0;
  std::string _name;
  void* _module = nullptr;
};

// The identifier a control is made with: a number makes a new control with that id; a
// RESOURCEID binds the control object to the item of that id of the owner's form template.
struct CONTROLID {
  CONTROLID(int id) : ID(id), FROMTEMPLATE(false) {}  // NOLINT: numbers convert on purpose
  CONTROLID(const RESOURCEID& r) : ID(r.ID()), FROMTEMPLATE(true) {}  // NOLINT
  int ID;
  bool FROMTEMPLATE;
};
