/*
 * Provides the platform's Internet calls on top of libcurl, handing out numbered handles that a
 * locked table maps to shared session, connection and request objects. Calls go in order:
 * InternetOpenA makes a session that keeps the proxy, InternetConnectA a connection to one host
 * with its own curl handles, HttpOpenRequestA a request with verb and path; headers and time-outs
 * are then added, and HttpSendRequestA runs it, waiting only for the answer's headers. Failures
 * set the thread's last error and a reason text that InternetGetLastResponseInfo returns. Closing
 * a handle drops its table entry; the objects live on while another object still holds them.
 */
#include "platform/sys/internet.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sys/file.h"
#include "platform/sys/registry.h"

namespace sys {

namespace {

// Set by every failInternet and cleared by a successful send; each thread sees only its own.
thread_local std::string lastReason;

struct Session {
  std::string proxy;
};

// One per InternetConnectA handle; the same curl easy and multi handles serve every request sent
// on it.
struct Connection {
  std::shared_ptr<Session> session;
  std::string scheme;
  std::string host;
  uint16_t port = 0;
  std::string user;
  std::string password;
  // Kept between requests, and with it curl's cache of open connections.
  CURL* curl = nullptr;
  CURLM* multi = nullptr;  // runs the transfers, so their stages can be timed
  // A curl easy handle may be used by one thread at a time, so concurrent sends on one connection
  // wait here.
  std::mutex busy;  // one request at a time on the handle
  ~Connection() {
    if (curl) curl_easy_cleanup(curl);
    if (multi) curl_multi_cleanup(multi);
  }
};

// Holding the connection keeps it alive even after its own handle is closed.
struct Request {
  std::shared_ptr<Connection> connection;
  std::string verb;
  std::string path;
  std::vector<std::string> headers;
  // Milliseconds; 0 means the default HttpSendRequestA applies (60000 connect, 30000 send and
  // receive).
  uint32_t timeouts[3] = {0, 0, 0};  // connect, send, receive
};

// Each entry made by this file sets exactly one of the three; an unknown handle looks up as all
// null, which every caller treats as invalid.
struct HandleEntry {
  std::shared_ptr<Session> session;
  std::shared_ptr<Connection> connection;
  std::shared_ptr<Request> request;
};

std::mutex handleTableLock;
std::map<HINTERNET, HandleEntry> handles;
HINTERNET nextInternetHandle = 0xCC0000;  // never reused

// Numbers only grow, so a closed handle never comes back to mean another object.
HINTERNET add(HandleEntry e) {
  std::lock_guard<std::mutex> guard(handleTableLock);
  const HINTERNET h = nextInternetHandle++;
  handles[h] = std::move(e);
  return h;
}

// Returns a copy, so the shared pointers keep the objects alive after the lock is released, even
// if the handle is closed meanwhile.
HandleEntry lookup(HINTERNET h) {
  std::lock_guard<std::mutex> guard(handleTableLock);
  auto it = handles.find(h);
  return it == handles.end() ? HandleEntry{} : it->second;
}

// Always returns false, so handle-making callers write `return failInternet(...), 0`.
bool failInternet(uint32_t code, std::string reason = "") {
  SetLastError(code);
  lastReason = std::move(reason);
  return false;
}

// The token characters of HTTP, used for verbs and header names.
bool isTokenChar(unsigned char c) {
  return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isToken(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return isTokenChar(c); });
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A value of this layer's settings key; "" when it is not set.
std::string setting(const std::string& name, uint32_t wantedType) {
  // A missing key, value or wrong type all give "".
  HKEY key = 0;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tesselmar\\Internet", KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS)
    return "";
  std::vector<uint8_t> data(4096);
  uint32_t type = 0;
  uint32_t size = static_cast<uint32_t>(data.size());
  const long r = RegQueryValueEx(key, name, &type, data.data(), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != wantedType) return "";
  // A DWORD comes back as decimal text, e.g. 1 gives "1", which InternetGetConnectedState compares
  // with "0".
  if (type == REG_DWORD) {
    uint32_t v = 0;
    std::memcpy(&v, data.data(), 4);
    return std::to_string(v);
  }
  // A string value ends at its first NUL byte.
  return std::string(reinterpret_cast<const char*>(data.data()));
}

// Only the first call runs curl_global_init, even when threads call it together.
void initCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the header callback learns of the answer.
struct Answer {
  long status = 0;
  bool complete = false;
  uint64_t bytes = 0;  // header bytes so far: a server that is still talking is not idle
};

// curl calls this once per header line, status line included; returning anything but size*count
// aborts the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<Answer*>(user);
  const std::string line(data, size * count);
  answer->bytes += line.size();
  if (line.rfind("HTTP/", 0) == 0) {
    const std::size_t space = line.find(' ');
    // "HTTP/1.1 200 OK" gives atol("200 OK") = 200; a status line without a space gives 0.
    answer->status = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
  } else if (line == "\r\n" || line == "\n") {
    // An interim answer (100 Continue) is followed by the real one.
    if (answer->status >= 200 || answer->status < 100) {
      answer->complete = true;
      return 0;  // the headers are all we wait for: end the transfer here
    }
  }
  return size * count;
}

// Any body byte that reaches here ends the transfer; only the headers are wanted.
size_t onBody(char*, size_t, size_t, void*) { return 0; }

// Codes not listed, including the write error caused by ending the transfer from the callbacks,
// become the internal error.
uint32_t codeOf(CURLcode c) {
  switch (c) {
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_PEER_FAILED_VERIFICATION: return ERROR_INTERNET_INVALID_CA;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    default: return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// Case-insensitive and needs the colon, so "Accept-Language: x" does not count as "Accept".
bool hasHeader(const std::vector<std::string>& headers, const std::string& name) {
  const std::string prefix = lower(name) + ":";
  for (const std::string& h : headers)
    if (lower(h).rfind(prefix, 0) == 0) return true;
  return false;
}

using Clock = std::chrono::steady_clock;

// Runs the transfer and keeps each stage's time-out as the platform has them: connecting (with the
// secure handshake) within its own limit, then sending the request and waiting for the answer,
// each failing only after that long without any progress.
CURLcode perform(Connection& c, std::size_t bodySize, const Answer& answer, long connectMs,
                 long sendMs, long receiveMs) {
  CURL* curl = c.curl;
  // The easy handle belongs to the multi handle only for this transfer and is removed at the end,
  // so the next request can add it again.
  if (curl_multi_add_handle(c.multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_OK;
  const Clock::time_point start = Clock::now();
  Clock::time_point lastProgress = start;
  bool connected = false;
  curl_off_t lastSent = -1;
  uint64_t lastHeard = 0;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(c.multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int left = 0;
    // A finished transfer leaves a DONE message carrying its final result.
    while (CURLMsg* m = curl_multi_info_read(c.multi, &left))
      if (m->msg == CURLMSG_DONE) result = m->data.result;
    // No transfer left running: finished normally or ended by a callback.
    if (!running) break;
    const Clock::time_point now = Clock::now();
    // Stays 0 while connecting, so until then the connect limit runs from the start.
    curl_off_t ready = 0;  // when the request could start: connected, the handshake done
    curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &ready);
    long limit = connectMs;
    if (ready > 0) {
      // The first moment connected restarts the progress clock, so connecting time does not count
      // against sending.
      if (!connected) lastProgress = now;
      connected = true;
      curl_off_t sent = 0;
      curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
      // Any new uploaded byte or header byte counts as progress and restarts the idle clock.
      if (sent != lastSent || answer.bytes != lastHeard) lastProgress = now;
      lastSent = sent;
      lastHeard = answer.bytes;
      // Example: body 1000 bytes, 400 sent gives the send limit; once all 1000 are sent the
      // receive limit applies while waiting for headers.
      limit = static_cast<std::size_t>(sent) < bodySize ? sendMs : receiveMs;
    }
    // Reported as ERROR_INTERNET_TIMEOUT through codeOf.
    if (now - lastProgress > std::chrono::milliseconds(limit)) {
      result = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    // Waits at most 10 ms for activity, so the limits are checked at least that often.
    curl_multi_poll(c.multi, nullptr, 0, 10, nullptr);
  }
  curl_multi_remove_handle(c.multi, curl);
  return result;
}

}  // namespace

// The agent is unused; the session only keeps the proxy.
HINTERNET InternetOpenA(const std::string&, const std::string& proxy) {
  initCurl();
  auto s = std::make_shared<Session>();
  s->proxy = proxy;
  return add(HandleEntry{s, nullptr, nullptr});
}

HINTERNET InternetConnectA(HINTERNET session, const std::string& host, uint16_t port,
                           const std::string& user, const std::string& password, uint32_t service,
                           uint32_t flags) {
  HandleEntry e = lookup(session);
  // Only a session handle is accepted; connection, request and unknown handles fail.
  if (!e.session || e.connection) return failInternet(ERROR_INTERNET_INVALID_HANDLE), 0;
  if (service != INTERNET_SERVICE_HTTP) return failInternet(ERROR_INTERNET_INVALID_PARAMETER), 0;
  // A host name, or an address: letters, digits, '-', '.', and ':' for IPv6 literals. Anything
  // else would change the meaning of the address the request is sent to.
  const bool literal6 = host.find(':') != std::string::npos;
  // 253 is the longest DNS name; '_' is accepted as well.
  if (host.empty() || host.size() > 253 ||
      !std::all_of(host.begin(), host.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
               c == '_' || (literal6 && c == ':');
      }))
    return failInternet(ERROR_INTERNET_INVALID_URL), 0;
  auto c = std::make_shared<Connection>();
  c->session = e.session;
  c->scheme = (flags & INTERNET_FLAG_SECURE) ? "https" : "http";
  c->host = host;
  // Port 0 picks the default port of the scheme.
  c->port = port != 0 ? port
                      : ((flags & INTERNET_FLAG_SECURE) ? INTERNET_DEFAULT_HTTPS_PORT
                                                        : INTERNET_DEFAULT_HTTP_PORT);
  c->user = user;
  c->password = password;
  c->curl = curl_easy_init();
  c->multi = curl_multi_init();
  // On failure the Connection is destroyed here, and its destructor frees whichever curl handle
  // was made.
  if (!c->curl || !c->multi) return failInternet(ERROR_INTERNET_INTERNAL_ERROR), 0;
  return add(HandleEntry{nullptr, c, nullptr});
}

HINTERNET HttpOpenRequestA(HINTERNET connection, const std::string& verb, const std::string& path,
                           const std::string& version, uint32_t) {
  HandleEntry e = lookup(connection);
  if (!e.connection) return failInternet(ERROR_INTERNET_INVALID_HANDLE), 0;
  // The version is only checked, never passed on to curl; the flags are ignored.
  if (!isToken(verb) || (!version.empty() && version != "HTTP/1.1" && version != "HTTP/1.0"))
    return failInternet(ERROR_INTERNET_INVALID_PARAMETER), 0;
  std::string target;
  // Example: "a b?x=1" becomes "/a%20b?x=1"; any control character refuses the path.
  for (char c : path) {
    if (c == ' ') target += "%20";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return failInternet(ERROR_INTERNET_INVALID_URL), 0;
    else target += c;
  }
  if (target.empty() || target[0] != '/') target.insert(0, "/");
  auto r = std::make_shared<Request>();
  r->connection = e.connection;
  r->verb = verb;
  r->path = target;
  return add(HandleEntry{nullptr, nullptr, r});
}

bool HttpAddRequestHeadersA(HINTERNET request, const std::string& headers, uint32_t) {
  HandleEntry e = lookup(request);
  if (!e.request) return failInternet(ERROR_INTERNET_INVALID_HANDLE);
  std::vector<std::string> lines;
  std::size_t from = 0;
  // The <= lets a last line without a line end be read; "A: 1\r\nB: 2" gives two lines, and blank
  // lines are skipped.
  while (from <= headers.size()) {
    std::size_t end = headers.find('\n', from);
    if (end == std::string::npos) end = headers.size();
    std::string line = headers.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    from = end + 1;
    if (line.empty()) continue;
    const std::size_t colon = line.find(':');
    // A CR inside a line or a NUL is refused, so one line cannot start another header.
    if (colon == std::string::npos || !isToken(line.substr(0, colon)) ||
        line.find('\r') != std::string::npos || line.find('\0') != std::string::npos)
      return failInternet(ERROR_INTERNET_INVALID_PARAMETER);
    lines.push_back(line);
  }
  // Input holding only blank lines is an error.
  if (lines.empty()) return failInternet(ERROR_INTERNET_INVALID_PARAMETER);
  // Added only after every line passed, so a bad line adds none; headers stay on the request for
  // each later send.
  e.request->headers.insert(e.request->headers.end(), lines.begin(), lines.end());
  return true;
}

namespace {
// The request's timeout an option names (connect, send, receive), -1 for any other option.
int timeoutSlot(uint32_t option) {
  return option == INTERNET_OPTION_CONNECT_TIMEOUT   ? 0
         : option == INTERNET_OPTION_SEND_TIMEOUT    ? 1
         : option == INTERNET_OPTION_RECEIVE_TIMEOUT ? 2
                                                     : -1;
}
}  // namespace

bool InternetSetOptionA(HINTERNET request, uint32_t option, const void* buffer, uint32_t length) {
  HandleEntry e = lookup(request);
  // Only request handles carry options; session and connection handles fail.
  if (!e.request) return failInternet(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  const int slot = timeoutSlot(option);
  if (slot < 0) return failInternet(ERROR_INTERNET_INVALID_PARAMETER);
  // The value is a 4-byte millisecond count.
  if (!buffer || length != 4) return failInternet(ERROR_INTERNET_BAD_OPTION_LENGTH);
  std::memcpy(&e.request->timeouts[slot], buffer, 4);
  return true;
}

bool InternetQueryOptionA(HINTERNET request, uint32_t option, void* buffer, uint32_t* length) {
  HandleEntry e = lookup(request);
  if (!e.request) return failInternet(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  const int slot = timeoutSlot(option);
  if (slot < 0) return failInternet(ERROR_INTERNET_INVALID_PARAMETER);
  // A time-out never set reads back as 0; the defaults apply only at send.
  if (!buffer || !length || *length < 4) return failInternet(ERROR_INTERNET_BAD_OPTION_LENGTH);
  std::memcpy(buffer, &e.request->timeouts[slot], 4);
  *length = 4;
  return true;
}

bool HttpSendRequestA(HINTERNET request, const std::string& headers, const std::string& body) {
  HandleEntry e = lookup(request);
  if (!e.request) return failInternet(ERROR_INTERNET_INVALID_HANDLE);
  Request& r = *e.request;
  // Headers given here join the request's list for good, as with HttpAddRequestHeadersA.
  if (!headers.empty() && !HttpAddRequestHeadersA(request, headers, HTTP_ADDREQ_FLAG_ADD))
    return false;
  Connection& c = *r.connection;
  // Held for the whole transfer, including perform.
  std::lock_guard<std::mutex> busy(c.busy);
  CURL* curl = c.curl;
  // Reset drops the options of the last request and keeps the open connections.
  curl_easy_reset(curl);

  const std::string host = c.host.find(':') != std::string::npos ? "[" + c.host + "]" : c.host;
  const std::string url = c.scheme + "://" + host + ":" + std::to_string(c.port) + r.path;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Only http and https; a redirect is not followed.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its time-outs in a threaded program.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  if (!c.session->proxy.empty()) curl_easy_setopt(curl, CURLOPT_PROXY, c.session->proxy.c_str());
  // A proxy's answer to CONNECT is not the server's answer the request waits for.
  curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  if (!c.user.empty()) curl_easy_setopt(curl, CURLOPT_USERNAME, c.user.c_str());
  if (!c.password.empty()) curl_easy_setopt(curl, CURLOPT_PASSWORD, c.password.c_str());

  // The certificate and the host name are always checked (curl's defaults, stated here so no
  // later change loosens them unnoticed).
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // An extra authority file may come from the settings.
  const std::string authorities = setting("CertificateAuthorities", REG_SZ);
  if (!authorities.empty()) {
    // Besides the system's own: CAPATH keeps the system's folder of authorities in use.
    curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
  }

  const long connectMs = r.timeouts[0] ? r.timeouts[0] : 60000;
  const long sendMs = r.timeouts[1] ? r.timeouts[1] : 30000;
  const long receiveMs = r.timeouts[2] ? r.timeouts[2] : 30000;
  // Example: no time-outs set gives an outer bound of 60000+30000+30000 = 120000 ms.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  // The stages' own limits are kept by the loop below; this is only the outer bound.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, connectMs + sendMs + receiveMs);

  // Example: DELETE with no body goes as a custom request without a body; POST with an empty body
  // still sends a zero length.
  if (r.verb == "GET" && body.empty()) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else if (r.verb == "HEAD" && body.empty()) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    // The body goes with any verb that has one, and a POST always says its length.
    if (!body.empty() || r.verb == "POST") {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    }
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, r.verb.c_str());
  }

  // Exactly the caller's headers: curl's own Accept, form Content-Type and Expect are left out
  // unless the caller gave them.
  curl_slist* list = nullptr;
  for (const std::string& h : r.headers) list = curl_slist_append(list, h.c_str());
  for (const char* own : {"Accept", "Content-Type", "Expect"})
    if (!hasHeader(r.headers, own)) list = curl_slist_append(list, (std::string(own) + ":").c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);

  Answer answer;
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);

  const CURLcode result = perform(c, body.size(), answer, connectMs, sendMs, receiveMs);
  curl_slist_free_all(list);
  // The list is freed and the error buffer is a local array, so the handle must not keep pointers
  // to either.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  // Complete headers count as success although ending the transfer from the callback makes curl
  // report an error.
  if (answer.complete || result == CURLE_OK) {
    lastReason.clear();
    return true;
  }
  // curl's own detailed text when it wrote one, else the generic text for the code.
  return failInternet(codeOf(result), error[0] ? std::string(error) : curl_easy_strerror(result));
}

bool InternetCloseHandle(HINTERNET handle) {
  HandleEntry e;
  {
    std::lock_guard<std::mutex> guard(handleTableLock);
    auto it = handles.find(handle);
    if (it == handles.end()) return failInternet(ERROR_INTERNET_INVALID_HANDLE);
    // The entry is moved out so the objects are destroyed after the lock is released, when e goes
    // out of scope.
    e = std::move(it->second);
    handles.erase(it);
  }
  return true;  // the objects go with their last holder (a request holds its connection)
}

std::string InternetGetLastResponseInfo() { return lastReason; }

bool InternetGetConnectedState(uint32_t* flags) {
  uint32_t state = 0;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* a = list; a; a = a->ifa_next) {
      // Down interfaces, loopback and entries without an address are skipped; any other IPv4 or
      // IPv6 address means LAN.
      if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
      if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)
        state |= INTERNET_CONNECTION_LAN;
    }
    freeifaddrs(list);
  }
  const std::string offline = setting("Offline", REG_DWORD);
  // The Offline setting adds its flag but does not change the result, which depends only on LAN,
  // modem or proxy, and only LAN is ever set here.
  if (!offline.empty() && offline != "0") state |= INTERNET_CONNECTION_OFFLINE;
  if (flags) *flags = state;
  return (state & (INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_MODEM |
                   INTERNET_CONNECTION_PROXY)) != 0;
}

}  // namespace sys
