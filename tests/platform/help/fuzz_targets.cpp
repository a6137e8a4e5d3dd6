/*
 * Feeds arbitrary bytes to the help readers. chmReader copies them into an in-memory file, opens
 * that file through its descriptor path and reads title, default topic, contents, index, an
 * A-keyword and some topics, returning whether it opened. sitemapReader parses the bytes as a
 * sitemap, resolves each index entry's topics, and runs the A-link and entity decoders on the same
 * text. All results are discarded: only reaching the end counts.
 */
#include "tests/platform/help/fuzz_targets.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/help/help_file.h"
#include "platform/help/sitemap.h"

namespace helpfuzz {

bool chmReader(const uint8_t* data, size_t size) {
  // chmlib reads files only: the bytes go into a file that lives in memory
  const int fd = ::memfd_create("fuzz.chm", 0);
  if (fd < 0) return false;
  bool opened = false;
  size_t done = 0;
  // A short write ends the loop, so the reader then sees only the bytes written so far.
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  {
    // The inner scope destroys the help file before its descriptor is closed.
    help::HELPFILE file;
    if (file.OPEN("/proc/self/fd/" + std::to_string(fd))) {
      opened = true;
      (void)file.TITLE();
      (void)file.DEFAULTTOPIC();
      (void)file.CONTENTS();
      (void)file.INDEX();
      (void)file.ALINK("a_tesselmar");
      // Topic reads stop at twenty, so an input listing many topics still finishes quickly.
      int n = 0;
      for (const std::string& topic : file.TOPICS()) {
        (void)file.READ(topic);
        if (++n == 20) break;
      }
      (void)file.READ("/style.css");
    }
  }
  ::close(fd);
  return opened;
}

void sitemapReader(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto entries = help::ParseSitemap(text)) {
    for (const help::INDEXENTRY& k : help::IndexOfSitemap(*entries))
      for (const std::string& t : k.topics) (void)help::HELPFILE::TOPICPATH(t);
  }
  (void)help::ParseALinks(text);
  (void)help::DecodeEntities(text);
}

}  // namespace helpfuzz
