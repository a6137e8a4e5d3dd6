// Failures of the engine: a message number with its arguments, worded only when a caller asks, so
// the engine stays free of language and a failure costs no formatting until someone reads it.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace terrix {

enum class Language { German = 1, English = 2 };

enum class Msg {
  // files
  NoPath,
  FileMissing,
  NotAFile,
  FileUnreadable,
  FileEmpty,
  FileShrunk,
  TargetUnwritable,
  TargetWriteFailed,
  TargetReadOnly,
  TargetLinkDangling,
  TargetLinkLoop,
  SourceChanged,
  SameFile,
  FileSystem,
  // binary form
  NotNtv2,
  BinaryLooksAscii,
  NumOrecInvalid,
  NumSrecInvalid,
  NumFileInvalid,
  TruncatedOverview,
  TruncatedSubGridHeader,
  TruncatedNodes,
  TruncatedEnd,
  OverviewRecordName,
  SubGridRecordName,
  FewerSubGrids,
  EndMissing,
  DataAfterEnd,
  // both forms
  UnsupportedGsType,
  NotFinite,
  LatOrder,
  LongOrder,
  IncrementNotPositive,
  SpanNotMultiple,
  GsCountMismatch,
  ParentMissing,
  ParentLoop,
  TooManySubGrids,
  // ASCII form
  AsciiBinaryData,
  AsciiLineTooLong,
  AsciiExpectedRecord,
  AsciiBadNumber,
  AsciiTextTooLong,
  AsciiControlInText,
  AsciiNodeLine,
  AsciiEndOfFile,
  AsciiDataAfterEnd,
  AsciiSubGridCount,
  AsciiExtraSubGrid,
  AsciiUnwritableOverviewText,
  AsciiUnwritableSubGridText,
  // operations
  BadForm,
  NullArgument,
  ArgumentNotZero,
  GridNumber,
  AreaInvalid,
  AreaOutside,
  ImportMode,
  ImportNameExists,
  ImportMismatch,
  ImportOverlap,
  ImportOverlapChild,
  ImportInTwo,
  ImportOffLattice,
  InImportTarget,
  UnknownLanguage,
  NoGridSelected,
  OutsideGrid,
  UnsupportedTransform,
  OutOfMemory,
  Internal,
  Count_
};

class Error : public std::exception {
 public:
  explicit Error(Msg id, std::vector<std::string> args = {}) : id_(id), args_(std::move(args)) {}
  // Two numbers as the arguments, formatted only when the text is asked for: a failure that a
  // caller expects by the million (a point outside the grid) then costs no text at all.
  Error(Msg id, double first, double second) : id_(id), numbers_{first, second}, numberCount_(2) {}
  Msg id() const { return id_; }
  // The arguments as texts, numbers formatted.
  std::vector<std::string> args() const;
  const char* what() const noexcept override { return "terrix::Error"; }

  // Puts a lead in front of the text, such as the name of a file the caller does not name itself.
  void lead(Msg id, std::vector<std::string> args) {
    leadId_ = id;
    leadArgs_ = std::move(args);
  }
  bool hasLead() const { return leadId_ != Msg::Count_; }
  Msg leadId() const { return leadId_; }
  const std::vector<std::string>& leadArgs() const { return leadArgs_; }

 private:
  Msg id_;
  std::vector<std::string> args_;
  double numbers_[2] = {0, 0};
  int numberCount_ = 0;
  Msg leadId_ = Msg::Count_;
  std::vector<std::string> leadArgs_;
};

// The worded text of a message: "%1" … "%9" stand for the arguments.
std::string messageText(Msg id, const std::vector<std::string>& args, Language language);
// The worded text of a failure, its lead first.
std::string messageText(const Error& error, Language language);

}  // namespace terrix
