#pragma once
// HTTP requests and network information: the request method and its error text that the helper
// library adds to the platform's HTTP session class, whether the computer is online, and the
// local host's names and address.
#include <cstdint>
#include <string>

#include "platform/sys/http_session.h"
#include "platform/sys/usual.h"

class CHTTP : public sys::CHTTP {
 public:
  // Sends one request and reports whether the server answered (any status: 404 counts); the
  // answer's body is not read. Arguments: host, object path (""), request body (""), extra
  // headers ("" or blanks: a default set), verb ("GET"), time-out in ms for connecting, sending
  // and receiving (1,000), port (the session's PORT), request flags (0; INTERNET_FLAG_SECURE asks
  // for HTTPS on port 443, which also becomes the session's PORT).
  // The connection is kept for later calls to the same scheme, host and port.
  bool GETDOCUMENTBYGETORPOST(const USUAL& cHost, const USUAL& cPath = NIL,
                              const USUAL& cData = NIL, const USUAL& cHeaders = NIL,
                              const USUAL& cVerb = NIL, const USUAL& nTimeout = NIL,
                              const USUAL& nPort = NIL, const USUAL& nFlags = NIL);
  // The text of the last failure of GETDOCUMENTBYGETORPOST; "" after a success.
  std::string POSTERRORMSG() const { return _CPOSTERRORMSG; }
  // Stores a string (other values are ignored); returns the stored text.
  std::string POSTERRORMSG(const USUAL& uText);

 private:
  std::string _CPOSTERRORMSG;
  // What the kept connection was made for: it serves only the same scheme, host and port.
  uint16_t _nConnectPort = 0;
  bool _lConnectSecure = false;
};

// TRUE when the computer has a network connection and the platform is not in offline mode.
bool ISINTERNETACCESS();
// The host name, its official name and its first IPv4 address in dotted form; each "" when
// unknown. TRUE when the name was read and found, even without an address.
bool GETLOCALHOSTINFO(std::string& cHostName, std::string& cOfficialName, std::string& cAddress);
