#pragma once
// The session classes of the platform's Internet class library: CSESSION holds the Internet
// session opened with a proxy; CHTTP adds the HTTP connection to one host (kept between calls)
// and the request of the current call.
#include <cstdint>
#include <string>

#include "platform/sys/internet.h"
#include "platform/sys/usual.h"

namespace sys {

class CSESSION : public OBJECT {
 public:
  CSESSION() = default;
  // Closes whatever handles are still open.
  ~CSESSION() override;
  CSESSION(const CSESSION&) = delete;
  CSESSION& operator=(const CSESSION&) = delete;
  const char* CLASSNAME() const override { return "CSESSION"; }

  // Opens the Internet session; cAgent names the program to servers, cProxy as InternetOpenA.
  bool OPEN(const USUAL& cAgent = NIL, const std::string& cProxy = "");
  // Closes the session and with it the connection and request.
  virtual void CLOSE();
  HINTERNET HSESSION() const { return _hSession; }

  std::string PROXY;

 protected:
  HINTERNET _hSession = 0;
};

class CHTTP : public CSESSION {
 public:
  CHTTP() = default;
  ~CHTTP() override;
  const char* CLASSNAME() const override { return "CHTTP"; }

  // Closes the request handle of the current call.
  void CLOSEREQUEST();
  void CLOSE() override;
  HINTERNET HCONNECT() const { return _hConnect; }
  HINTERNET HREQUEST() const { return _hRequest; }

  std::string REMOTEHOST;  // the host of the current connection
  std::string USERNAME;
  std::string PASSWORD;
  uint16_t PORT = INTERNET_DEFAULT_HTTP_PORT;

 protected:
  void CLOSECONNECTION();

  HINTERNET _hConnect = 0;
  HINTERNET _hRequest = 0;
};

}  // namespace sys
