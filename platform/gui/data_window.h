#pragma once
// DATAWINDOW: a form of the GUI class library. Its frame (the data window's own window) holds a
// form frame, which holds the form surface: the dialog built from the form's template, whose
// items are the form's controls. The form frame and the surface fill the data window's client
// area; the canvas of the data window is the surface. The surface's object (FORMDIALOGWINDOW)
// passes the surface's paints, erasures, colour requests and control notifications to the data
// window, so the data window handles them as its own.
#include <memory>
#include <vector>

#include "platform/gui/resource_id.h"
#include "platform/gui/window.h"

class CONTROL;
class DATAWINDOW;

// The scrolling frame around the form surface (it shows no scroll bars of its own here).
class FORMFRAME : public WINDOW {
 public:
  FORMFRAME(DATAWINDOW* owner, user::HWND parent, int width, int height);
  const char* CLASSNAME() const override { return "FORMFRAME"; }
  // The frame's minimum size is given up (the form may become smaller than its template).
  void RESETMINSIZE() {}
  // Whether the frame makes scroll bars when the form is larger than it.
  bool SBCREATE = true;
};

class FORMDIALOGWINDOW : public WINDOW {
 public:
  FORMDIALOGWINDOW(FORMFRAME* owner, user::HWND surface);
  const char* CLASSNAME() const override { return "FORMDIALOGWINDOW"; }
  intptr_t DISPATCH(EVENT& e) override;
  DATAWINDOW* DATAWINDOWOBJECT() const;
};

class DATAWINDOW : public WINDOW {
 public:
  // owner: a window (the form is a captioned window inside its canvas) or none (a window of its
  // own); resource: the form's template; id: the control id of the form (kept).
  DATAWINDOW(OBJECT* owner, const RESOURCEID& resource, int id = 0);
  ~DATAWINDOW() override;
  const char* CLASSNAME() const override { return "DATAWINDOW"; }

  user::HWND CANVASHANDLE() const override;
  BOUNDINGBOX CANVASAREA() const override;
  FORMDIALOGWINDOW* FORMWINDOW() const { return _surface.get(); }
  FORMFRAME* FORMFRAMEOBJECT() const { return _frame.get(); }

  void VIEWFORM() { _formView = true; }
  void VIEWAS(const SYMBOL& view) { _formView = view == SYMBOL("FORMVIEW"); }
  bool AUTOSCROLL = true;
  // The frame's border: 0 none (no caption, no border), 1 a thin border, 2 sizable with caption.
  void ENABLEBORDER(int kind);
  void ENABLESTATUSBAR(bool on) { (void)on; }
  // Hooks around the building of a form (empty here).
  virtual void PREINIT() {}
  virtual void POSTINIT() {}

  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;

  // Conditional controls: a set of the form's controls that the form disables and enables as a
  // whole (one registration per control; a control registered twice counts once). Controls that
  // have gone meanwhile are passed over.
  void REGISTERCONDITIONALCONTROLS(CONTROL* control);
  void DISABLECONDITIONALCONTROLS();
  void ENABLECONDITIONALCONTROLS();
  std::size_t CONDITIONALCONTROLCOUNT() const { return _conditional.size(); }

  // Field read and write by name: the text of the form's control whose name is the field's
  // (NIL when the form has no such control).
  USUAL FIELDGET(const SYMBOL& field) const;
  void FIELDPUT(const SYMBOL& field, const USUAL& value);
  // The form's control of that name, or null.
  CONTROL* CONTROLOFNAME(const SYMBOL& name) const;

 private:
  void layout();
  std::vector<user::HWND> _conditional;
  std::unique_ptr<FORMFRAME> _frame;
  std::unique_ptr<FORMDIALOGWINDOW> _surface;
  bool _formView = true;
  int _controlId = 0;
};
