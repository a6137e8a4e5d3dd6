#pragma once
// A compiled HTML help file (.chm) read through chmlib: its objects by path, its default topic,
// its contents (/toc.hhc), its index (/index.hhk) and the A-keywords of its topics. Nothing is
// extracted to disk; pictures and style sheets are read from the file when a topic needs them.
//
// chmcmd writes no associative-link table, so the A-keywords are read once from the ALink
// objects of the topics themselves; they compare regardless of case and the first topic in the
// file's directory order wins.
//
// Help files lie in the user's folder and may be damaged: every reader here takes any bytes and
// answers an error instead of crashing; objects larger than MAX_OBJECT_SIZE are refused.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/help/sitemap.h"

struct chmFile;

namespace help {

// One keyword of the index with every topic it offers, in the order of index.hhk.
struct INDEXENTRY {
  std::string keyword;
  std::vector<std::string> topics;  // paths inside the file ("/a.htm")
};

class HELPFILE {
 public:
  static constexpr std::size_t MAX_OBJECT_SIZE = 64u << 20;
  static constexpr std::size_t MAX_TOPICS = 20000;
  // The most topic text the A-keywords are read from.
  static constexpr std::size_t MAX_ALINK_BYTES = 256u << 20;

  HELPFILE() = default;
  ~HELPFILE();
  HELPFILE(const HELPFILE&) = delete;
  HELPFILE& operator=(const HELPFILE&) = delete;

  // Opens the file; FALSE when it is missing or not a compiled help file.
  bool OPEN(const std::string& path);
  bool ISOPEN() const { return _chm != nullptr; }
  const std::string& PATH() const { return _path; }

  // An object of the file by its path inside it ("/a.htm"; "a.htm" and "./a.htm" mean the
  // same); nothing when it is missing, unreadable or too large.
  std::optional<std::string> READ(const std::string& path) const;

  // The paths of the topics (HTML objects) in the file's directory order.
  std::vector<std::string> TOPICS() const;

  // The topic the file names as its start ("/a.htm"), else the first topic of the contents,
  // else the first topic of the file; "" when there is none.
  std::string DEFAULTTOPIC();
  // The title the file gives itself ("" when it gives none).
  std::string TITLE() const;

  // The contents and the index; nothing when they are missing or malformed.
  const std::optional<std::vector<SITEMAPENTRY>>& CONTENTS();
  const std::optional<std::vector<INDEXENTRY>>& INDEX();

  // The topic registered under an A-keyword (regardless of case); "" when none is.
  std::string ALINK(const std::string& keyword);

  // The path of a sitemap's Local value inside the file: "/" + the part after "::" of an
  // "mk:@MSITStore:" or "ms-its:" address, without its "#fragment". "" for an outside address.
  static std::string TOPICPATH(const std::string& local);
  // Compare paths and keywords regardless of ASCII case.
  static std::string FOLD(std::string s);

 private:
  // An object by its exact name inside the file.
  std::optional<std::string> READOBJECT(const std::string& name) const;
  // A value of the file's /#SYSTEM object by its code (2 default topic, 3 title).
  std::string SYSTEMVALUE(unsigned code) const;

  chmFile* _chm = nullptr;
  std::string _path;
  bool _contentsRead = false, _indexRead = false, _alinksRead = false;
  std::optional<std::vector<SITEMAPENTRY>> _contents;
  std::optional<std::vector<INDEXENTRY>> _index;
  std::map<std::string, std::string> _alinks;  // folded keyword -> topic path
};

// The index entries of a sitemap: one per distinct keyword (regardless of case), in the order
// the keywords first appear, offering every topic of every entry of that keyword.
std::vector<INDEXENTRY> IndexOfSitemap(const std::vector<SITEMAPENTRY>& entries);

}  // namespace help
