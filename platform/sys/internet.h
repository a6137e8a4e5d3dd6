#pragma once
// HTTP requests with the handles and calls of the platform's Internet functions, over libcurl.
//
// A session (InternetOpenA) holds the proxy; a connection (InternetConnectA) holds one curl
// handle for one scheme, host and port, kept between its requests; a request (HttpOpenRequestA)
// is sent once (HttpSendRequestA), which returns as soon as the answer's headers have arrived: the
// body is not read. HTTPS always verifies the server's certificate and host name, against the
// system's certificate authorities and those of the PEM file the setting below names.
//
// Settings of this layer, in the registry key HKEY_CURRENT_USER\Software\Tesselmar\Internet:
//   "Offline" (dword, default 0): the platform's offline mode;
//   "CertificateAuthorities" (string): a PEM file of further authorities to trust.
//
// Failures record a code as the thread's last error (sys::GetLastError) and, where the library
// gave one, its reason (InternetGetLastResponseInfo).
#include <cstdint>
#include <string>

namespace sys {

using HINTERNET = intptr_t;

inline constexpr uint32_t INTERNET_FLAG_SECURE = 0x00800000;
inline constexpr uint32_t INTERNET_SERVICE_HTTP = 3;
inline constexpr uint16_t INTERNET_DEFAULT_HTTP_PORT = 80;
inline constexpr uint16_t INTERNET_DEFAULT_HTTPS_PORT = 443;
inline constexpr uint32_t HTTP_ADDREQ_FLAG_ADD = 0x20000000;
// Time-outs of a request in milliseconds (a value of 0 keeps the default: 60 s to connect, 30 s
// to send and 30 s to receive): connecting, with the secure handshake, must end within its own;
// sending and receiving fail after that long without any progress.
inline constexpr uint32_t INTERNET_OPTION_CONNECT_TIMEOUT = 2;
inline constexpr uint32_t INTERNET_OPTION_SEND_TIMEOUT = 5;
inline constexpr uint32_t INTERNET_OPTION_RECEIVE_TIMEOUT = 6;

inline constexpr uint32_t INTERNET_CONNECTION_MODEM = 0x01;
inline constexpr uint32_t INTERNET_CONNECTION_LAN = 0x02;
inline constexpr uint32_t INTERNET_CONNECTION_PROXY = 0x04;
inline constexpr uint32_t INTERNET_CONNECTION_OFFLINE = 0x20;

// Last-error values.
inline constexpr uint32_t ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr uint32_t ERROR_INTERNET_INTERNAL_ERROR = 12004;
inline constexpr uint32_t ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr uint32_t ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr uint32_t ERROR_INTERNET_BAD_OPTION_LENGTH = 12010;
inline constexpr uint32_t ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
inline constexpr uint32_t ERROR_INTERNET_CANNOT_CONNECT = 12029;
inline constexpr uint32_t ERROR_INTERNET_CONNECTION_ABORTED = 12030;
inline constexpr uint32_t ERROR_INTERNET_INVALID_CA = 12045;
inline constexpr uint32_t ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
inline constexpr uint32_t ERROR_INTERNET_INVALID_PARAMETER = 87;
inline constexpr uint32_t ERROR_INTERNET_INVALID_HANDLE = 6;

// proxy: "" for a direct connection (or what the environment's proxy variables say), otherwise
// "host:port" of an HTTP proxy.
HINTERNET InternetOpenA(const std::string& agent, const std::string& proxy);
// 0 when the host is empty or holds characters no host name has. A port of 0 is the scheme's
// default; INTERNET_FLAG_SECURE in flags makes the connection HTTPS. The connection itself is made
// by the first request sent.
HINTERNET InternetConnectA(HINTERNET session, const std::string& host, uint16_t port,
                           const std::string& user, const std::string& password, uint32_t service,
                           uint32_t flags);
// 0 when the verb is no HTTP token or the path holds control characters; an empty path is "/",
// blanks in it are sent encoded.
HINTERNET HttpOpenRequestA(HINTERNET connection, const std::string& verb, const std::string& path,
                           const std::string& version, uint32_t flags);
// Header lines "Name: value" separated by CR LF (empty lines are skipped); FALSE, and nothing
// added, when a line is not of that form.
bool HttpAddRequestHeadersA(HINTERNET request, const std::string& headers, uint32_t modifiers);
bool InternetSetOptionA(HINTERNET request, uint32_t option, const void* buffer, uint32_t length);
bool InternetQueryOptionA(HINTERNET request, uint32_t option, void* buffer, uint32_t* length);
// Sends the request with `body` and waits for the answer's headers; TRUE when they arrived,
// whatever the status.
bool HttpSendRequestA(HINTERNET request, const std::string& headers, const std::string& body);
// Closes a session, connection or request handle.
bool InternetCloseHandle(HINTERNET handle);

// The library's own words on the last failure of the calling thread ("" when it gave none).
std::string InternetGetLastResponseInfo();

// The kinds of connection the computer has: LAN when an interface other than loopback is up and
// has an address, OFFLINE added in offline mode. FALSE when there is no connection.
bool InternetGetConnectedState(uint32_t* flags);

}  // namespace sys
