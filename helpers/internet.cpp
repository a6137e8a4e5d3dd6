/*
 * Sends HTTP requests over the platform's session, connection and request handles, keeps a
 * readable failure text, and reports network state and the local host's names.
 * GETDOCUMENTBYGETORPOST opens the session on first use and reuses the connection while scheme,
 * host and port still match. It opens a fresh request for every call and closes it again before
 * returning, so only the session and the connection outlive a call. Each failure path sets
 * _CPOSTERRORMSG, which every call clears first.
 */
#include "helpers/internet.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cstring>

#include "platform/sys/file.h"

namespace {

// True for an empty string too; only spaces count, so a header string of tabs is sent as given.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string CHTTP::POSTERRORMSG(const USUAL& uText) {
  if (uText.isString()) _CPOSTERRORMSG = uText.asString();
  return _CPOSTERRORMSG;
}

bool CHTTP::GETDOCUMENTBYGETORPOST(const USUAL& cHost, const USUAL& cPath, const USUAL& cData,
                                   const USUAL& cHeaders, const USUAL& cVerb,
                                   const USUAL& nTimeout, const USUAL& nPort,
                                   const USUAL& nFlags) {
  const std::string host = cHost.asString();
  const std::string path = cPath.isNil() ? "" : cPath.asString();
  const std::string data = cData.isNil() ? "" : cData.asString();
  std::string headers = cHeaders.isNil() ? "" : cHeaders.asString();
  const std::string verb = cVerb.isNil() ? "GET" : cVerb.asString();
  const uint32_t timeout = nTimeout.isNil() ? 1000 : static_cast<uint32_t>(nTimeout.asLong());
  uint16_t port = nPort.isNil() ? PORT : static_cast<uint16_t>(nPort.asLong());
  const uint32_t flags = nFlags.isNil() ? 0 : static_cast<uint32_t>(nFlags.asLong());
  bool result = false;
  _CPOSTERRORMSG.clear();

  // A secure request always goes to the HTTPS default port, overriding any nPort passed in.
  const bool secure = flags & sys::INTERNET_FLAG_SECURE;
  if (secure) {
    port = sys::INTERNET_DEFAULT_HTTPS_PORT;
    PORT = port;
  }
  // The session is opened once, through the current PROXY, and then kept for later calls.
  if (_hSession == 0 && !OPEN(NIL, PROXY)) {
    _CPOSTERRORMSG = "Fehler beim Zugriff auf die http-Session";
    return false;
  }
  // A connection serves one scheme, host and port: an HTTPS request must never travel over a
  // plain connection made earlier to the same host, nor a request for another port to the old.
  if (_hConnect == 0 || REMOTEHOST != host || _nConnectPort != port || _lConnectSecure != secure) {
    // The old request and connection are closed before REMOTEHOST changes, so no handle of the
    // previous host stays open.
    CLOSEREQUEST();
    CLOSECONNECTION();
    REMOTEHOST = host;
    _hConnect = sys::InternetConnectA(_hSession, host, port, USERNAME, PASSWORD,
                                      sys::INTERNET_SERVICE_HTTP, flags);
    _nConnectPort = port;
    _lConnectSecure = secure;
  }
  // A zero handle here comes from the attempt just made, as a zero _hConnect always sends control
  // into the block above again.
  if (_hConnect == 0) {
    _CPOSTERRORMSG = "Fehler beim Herstellen der html-Verbindung";
    return false;
  }

  _hRequest = sys::HttpOpenRequestA(_hConnect, verb, path, "HTTP/1.1", flags);
  if (_hRequest == 0) {
    _CPOSTERRORMSG = "Fehler beim Zugriff auf das html-Dokument";
    return false;
  }
  // The header block ends with an empty line; a POST without headers of its own gets the form
  // content type, so its body reads as URL-encoded fields.
  if (blank(headers)) {
    headers = verb == "POST" ? "Content-Type: application/x-www-form-urlencoded\r\nAccept: */*\r\n\r\n"
                             : "Accept: */*\r\n\r\n";
  }
  if (!sys::HttpAddRequestHeadersA(_hRequest, headers, sys::HTTP_ADDREQ_FLAG_ADD)) {
    _CPOSTERRORMSG = "Fehler beim Senden der Header-Informationen";
    CLOSEREQUEST();
    return false;
  }
  // Certificates are checked: a server that cannot prove who it is gets nothing.
  for (uint32_t option : {sys::INTERNET_OPTION_CONNECT_TIMEOUT, sys::INTERNET_OPTION_SEND_TIMEOUT,
                          sys::INTERNET_OPTION_RECEIVE_TIMEOUT})
    sys::InternetSetOptionA(_hRequest, option, &timeout, sizeof timeout);
  // No further headers are passed here, as they were added above; data goes out as the request
  // body.
  if (sys::HttpSendRequestA(_hRequest, "", data)) {
    result = true;
  } else {
    _CPOSTERRORMSG = "Fehler beim Senden der Daten";
    // A refused certificate says why, so the user can tell it from a server that is away.
    if (sys::GetLastError() == sys::ERROR_INTERNET_INVALID_CA &&
        !sys::InternetGetLastResponseInfo().empty())
      _CPOSTERRORMSG += "\r\n\r\n" + sys::InternetGetLastResponseInfo();
  }
  CLOSEREQUEST();
  return result;
}

bool ISINTERNETACCESS() {
  uint32_t flags = 0;
  if (!sys::InternetGetConnectedState(&flags)) return false;
  bool online = flags & (sys::INTERNET_CONNECTION_PROXY | sys::INTERNET_CONNECTION_LAN |
                         sys::INTERNET_CONNECTION_MODEM);
  if (flags & sys::INTERNET_CONNECTION_OFFLINE) online = false;
  return online;
}

bool GETLOCALHOSTINFO(std::string& cHostName, std::string& cOfficialName, std::string& cAddress) {
  // The outputs are emptied first, so any that a failure leaves unset reads as "".
  cHostName.clear();
  cOfficialName.clear();
  cAddress.clear();
  char name[64] = {};
  // One byte less than the buffer is offered, so the zeroed last byte keeps a cut name terminated.
  if (gethostname(name, sizeof name - 1) != 0) return false;
  cHostName = name;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  if (found->ai_canonname) cOfficialName = found->ai_canonname;
  char dotted[INET_ADDRSTRLEN] = {};
  const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  if (found->ai_addr && inet_ntop(AF_INET, &in->sin_addr, dotted, sizeof dotted)) cAddress = dotted;
  freeaddrinfo(found);
  return true;
}
