#pragma once
// A small HTTP server for tests, on 127.0.0.1 only, in a thread of the test: it records every
// request that arrives (verb, path, header lines, body, the client's port) and answers with a
// given status, or never answers. With a certificate and key it speaks HTTPS. Every wait is
// bounded, and the server stops when the object goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tsmtest {

struct HttpRequestSeen {
  std::string verb;
  std::string path;
  std::vector<std::string> headers;  // "Name: value", as they came
  std::string body;
  int clientPort = 0;
  // The value of a header (names compared without case), or "" when it did not come.
  std::string header(const std::string& name) const {
    for (const std::string& h : headers) {
      if (h.size() > name.size() && h[name.size()] == ':' &&
          strncasecmp(h.c_str(), name.c_str(), name.size()) == 0) {
        std::size_t v = name.size() + 1;
        while (v < h.size() && h[v] == ' ') ++v;
        return h.substr(v);
      }
    }
    return "";
  }
  bool has(const std::string& name) const {
    for (const std::string& h : headers)
      if (h.size() > name.size() && h[name.size()] == ':' &&
          strncasecmp(h.c_str(), name.c_str(), name.size()) == 0)
        return true;
    return false;
  }
};

// A certificate authority of the test, and server certificates it signs.
class TestCa {
 public:
  TestCa() {
    key_ = EVP_EC_gen("P-256");
    cert_ = make(key_, key_, nullptr, "Tesselmar Test CA", true, "");
  }
  ~TestCa() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;

  // A key and a certificate for the names of `san` ("DNS:localhost,IP:127.0.0.1").
  std::pair<EVP_PKEY*, X509*> issue(const std::string& san) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    return {key, make(key, key_, cert_, "server", false, san)};
  }
  // A certificate that signs itself.
  static std::pair<EVP_PKEY*, X509*> selfSigned(const std::string& san) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    return {key, make(key, key, nullptr, "self", false, san)};
  }
  bool writePem(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_X509(f, cert_) == 1;
    std::fclose(f);
    return ok;
  }

 private:
  static void extend(X509* x, X509V3_CTX* ctx, int nid, const std::string& value) {
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, ctx, nid, value.c_str());
    if (e) X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
  }
  static X509* make(EVP_PKEY* key, EVP_PKEY* signer, X509* issuer, const char* cn, bool ca,
                    const std::string& san) {
    static std::atomic<long> serial{1};
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    extend(x, &ctx, NID_subject_key_identifier, "hash");
    if (ca) {
      extend(x, &ctx, NID_basic_constraints, "critical,CA:TRUE");
      extend(x, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
      extend(x, &ctx, NID_basic_constraints, "CA:FALSE");
      extend(x, &ctx, NID_ext_key_usage, "serverAuth");
      extend(x, &ctx, NID_subject_alt_name, san);
    }
    X509_sign(x, signer, EVP_sha256());
    return x;
  }

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

class HttpServer {
 public:
  enum class Mode { ANSWER, SILENT };

  // port 0 takes a free one. With cert and key (the server takes them over) it speaks HTTPS.
  explicit HttpServer(int status = 200, Mode mode = Mode::ANSWER, int port = 0,
                      std::pair<EVP_PKEY*, X509*> identity = {nullptr, nullptr})
      : status_(status), mode_(mode) {
    if (identity.first) {
      tls_ = SSL_CTX_new(TLS_server_method());
      SSL_CTX_use_certificate(tls_, identity.second);
      SSL_CTX_use_PrivateKey(tls_, identity.first);
      X509_free(identity.second);
      EVP_PKEY_free(identity.first);
    }
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_, 16) != 0) {
      ::close(listen_);
      listen_ = -1;
      return;
    }
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~HttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) ::close(fd);
    if (listen_ >= 0) ::close(listen_);
    if (tls_) SSL_CTX_free(tls_);
  }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  bool ok() const { return listen_ >= 0; }
  int port() const { return port_; }
  std::vector<HttpRequestSeen> requests() const {
    std::lock_guard<std::mutex> g(lock_);
    return seen_;
  }
  // Connections accepted, whether or not a request came over them (a refused TLS handshake).
  int connections() const { return connections_; }

 private:
  // Reads into `in` until the request is complete, the peer is gone or the time is up.
  bool readRequest(int fd, SSL* ssl, std::string& in) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::size_t need = std::string::npos;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      const std::size_t head = in.find("\r\n\r\n");
      if (head != std::string::npos && need == std::string::npos) {
        HttpRequestSeen r = parse(in.substr(0, head));
        const std::string length = r.header("Content-Length");
        need = head + 4 + (length.empty() ? 0 : std::stoul(length));
      }
      if (need != std::string::npos && in.size() >= need) return true;
      if (!(ssl && SSL_pending(ssl) > 0)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
      }
      char buf[4096];
      const int n = ssl ? SSL_read(ssl, buf, sizeof buf) : int(::recv(fd, buf, sizeof buf, 0));
      if (n <= 0) return false;
      in.append(buf, std::size_t(n));
    }
    return false;
  }

  static HttpRequestSeen parse(const std::string& head) {
    HttpRequestSeen r;
    std::size_t from = 0;
    bool first = true;
    while (from < head.size()) {
      std::size_t end = head.find("\r\n", from);
      if (end == std::string::npos) end = head.size();
      const std::string line = head.substr(from, end - from);
      from = end + 2;
      if (first) {
        const std::size_t s1 = line.find(' ');
        const std::size_t s2 = line.find(' ', s1 + 1);
        r.verb = line.substr(0, s1);
        r.path = line.substr(s1 + 1, s2 - s1 - 1);
        first = false;
      } else {
        r.headers.push_back(line);
      }
    }
    return r;
  }

  void serve(int fd, int clientPort) {
    timeval tv{2, 0};  // a handshake that stalls must not hold the server
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    SSL* ssl = nullptr;
    if (tls_) {
      ssl = SSL_new(tls_);
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ::close(fd);
        return;
      }
    }
    std::string in;
    if (readRequest(fd, ssl, in)) {
      const std::size_t head = in.find("\r\n\r\n");
      HttpRequestSeen r = parse(in.substr(0, head));
      r.body = in.substr(head + 4);
      r.clientPort = clientPort;
      {
        std::lock_guard<std::mutex> g(lock_);
        seen_.push_back(r);
      }
      if (mode_ == Mode::SILENT) {
        if (ssl) SSL_free(ssl);  // the socket stays open, unanswered, until the server stops
        held_.push_back(fd);
        return;
      }
      const std::string body = "<html>answer</html>";
      const std::string answer = "HTTP/1.1 " + std::to_string(status_) + " Status\r\n" +
                                 "Content-Type: text/html\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                 body;
      if (ssl) SSL_write(ssl, answer.data(), int(answer.size()));
      else ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    ::close(fd);
  }

  void run() {
    // A client that hangs up while the server still writes (curl stops after the headers) must
    // give this thread EPIPE, not end the test program with SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      sockaddr_in peer{};
      socklen_t len = sizeof peer;
      const int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      serve(fd, ntohs(peer.sin_port));
    }
  }

  int status_;
  Mode mode_;
  int listen_ = -1;
  int port_ = 0;
  SSL_CTX* tls_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
  mutable std::mutex lock_;
  std::vector<HttpRequestSeen> seen_;
  std::vector<int> held_;
};

}  // namespace tsmtest
