#pragma once
// STANDARDFOLDERDIALOG: the standard folder dialog of the GUI class library: a caption and a
// start folder (a missing one opens its nearest existing parent); FOLDERNAME after SHOW is the
// chosen folder, a full path with its case kept, or "" after Cancel.
#include <string>

#include "platform/sys/usual.h"

class STANDARDFOLDERDIALOG : public OBJECT {
 public:
  STANDARDFOLDERDIALOG(OBJECT* owner, std::string caption, std::string startFolder)
      : _owner(owner), _caption(std::move(caption)), _start(std::move(startFolder)) {}
  const char* CLASSNAME() const override { return "STANDARDFOLDERDIALOG"; }
  bool SHOW();
  const std::string& FOLDERNAME() const { return _folder; }

 private:
  OBJECT* _owner;
  std::string _caption, _start, _folder;
};
