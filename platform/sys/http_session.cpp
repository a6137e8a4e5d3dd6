/*
 * Releases the Internet handles these classes hold: CHTTP closes its request, then its connection,
 * before CSESSION closes the session, and CLOSE zeroes each handle so a later close or destructor
 * skips it.
 */
#include "platform/sys/http_session.h"

namespace sys {

CSESSION::~CSESSION() {
  if (_hSession) InternetCloseHandle(_hSession);
}

bool CSESSION::OPEN(const USUAL& cAgent, const std::string& cProxy) {
  if (_hSession) return true;
  PROXY = cProxy;
  _hSession = InternetOpenA(cAgent.asString(), cProxy);
  return _hSession != 0;
}

void CSESSION::CLOSE() {
  if (_hSession) InternetCloseHandle(_hSession);
  _hSession = 0;
}

CHTTP::~CHTTP() {
  CLOSEREQUEST();
  CLOSECONNECTION();
}

void CHTTP::CLOSEREQUEST() {
  if (_hRequest) InternetCloseHandle(_hRequest);
  _hRequest = 0;
}

void CHTTP::CLOSECONNECTION() {
  if (_hConnect) InternetCloseHandle(_hConnect);
  _hConnect = 0;
}

void CHTTP::CLOSE() {
  CLOSEREQUEST();
  CLOSECONNECTION();
  CSESSION::CLOSE();
}

}  // namespace sys
