#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/ecp.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace vvtest {

namespace {

struct Rng {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    Rng() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        if (mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, nullptr, 0) != 0)
            throw std::runtime_error("cannot seed the test random generator");
    }
    ~Rng() {
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }
};

void check(int rc, const char* what) {
    if (rc != 0) throw std::runtime_error(std::string("test certificates: ") + what + " failed: " + std::to_string(rc));
}

struct Key {
    mbedtls_pk_context pk;
    explicit Key(Rng& rng) {
        mbedtls_pk_init(&pk);
        check(mbedtls_pk_setup(&pk, mbedtls_pk_info_from_type(MBEDTLS_PK_ECKEY)), "key setup");
        check(mbedtls_ecp_gen_key(MBEDTLS_ECP_DP_SECP256R1, mbedtls_pk_ec(pk), mbedtls_ctr_drbg_random, &rng.drbg),
              "key generation");
    }
    ~Key() { mbedtls_pk_free(&pk); }
    std::string pem() {
        unsigned char buf[4096];
        check(mbedtls_pk_write_key_pem(&pk, buf, sizeof buf), "key writing");
        return reinterpret_cast<char*>(buf);
    }
};

std::string certificate(Rng& rng, Key& subjectKey, Key& issuerKey, const std::string& subject,
                        const std::string& issuer, bool isCa, int serial) {
    mbedtls_x509write_cert crt;
    mbedtls_x509write_crt_init(&crt);
    mbedtls_mpi sn;
    mbedtls_mpi_init(&sn);
    mbedtls_mpi_lset(&sn, serial);
    mbedtls_x509write_crt_set_version(&crt, MBEDTLS_X509_CRT_VERSION_3);
    mbedtls_x509write_crt_set_md_alg(&crt, MBEDTLS_MD_SHA256);
    check(mbedtls_x509write_crt_set_serial(&crt, &sn), "serial");
    check(mbedtls_x509write_crt_set_validity(&crt, "20200101000000", "20991231235959"), "validity");
    check(mbedtls_x509write_crt_set_subject_name(&crt, ("CN=" + subject).c_str()), "subject");
    check(mbedtls_x509write_crt_set_issuer_name(&crt, ("CN=" + issuer).c_str()), "issuer");
    mbedtls_x509write_crt_set_subject_key(&crt, &subjectKey.pk);
    mbedtls_x509write_crt_set_issuer_key(&crt, &issuerKey.pk);
    check(mbedtls_x509write_crt_set_basic_constraints(&crt, isCa ? 1 : 0, -1), "constraints");
    if (isCa)
        check(mbedtls_x509write_crt_set_key_usage(&crt, MBEDTLS_X509_KU_KEY_CERT_SIGN | MBEDTLS_X509_KU_CRL_SIGN),
              "key usage");
    unsigned char buf[4096];
    int rc = mbedtls_x509write_crt_pem(&crt, buf, sizeof buf, mbedtls_ctr_drbg_random, &rng.drbg);
    mbedtls_mpi_free(&sn);
    mbedtls_x509write_crt_free(&crt);
    check(rc, "certificate writing");
    return reinterpret_cast<char*>(buf);
}

// Waits until fd is readable or the server stops; false when it stops.
bool waitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping.load()) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 20);
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
    return false;
}

void pause(int ms, const std::atomic<bool>& stopping) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stopping.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

TestCerts makeTestCerts(const std::string& hostName, const std::string& caName) {
    Rng rng;
    Key caKey(rng), serverKey(rng);
    TestCerts out;
    out.caPem = certificate(rng, caKey, caKey, caName, caName, true, 1);
    out.certPem = certificate(rng, serverKey, caKey, hostName, caName, false, 2);
    out.keyPem = serverKey.pem();
    return out;
}

std::string writeTempFile(const std::string& text, const std::string& suffix) {
    std::string path = "/tmp/vv-test-XXXXXX" + suffix;
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ::close(fd);
        throw std::runtime_error("cannot write a temporary file");
    }
    ::close(fd);
    static std::vector<std::string>* made = new std::vector<std::string>();
    static bool hooked = false;
    made->push_back(name.data());
    if (!hooked) {
        hooked = true;
        std::atexit([] {
            for (const std::string& p : *made) ::unlink(p.c_str());
        });
    }
    return name.data();
}

struct LoopbackServer::Tls {
    Rng rng;
    mbedtls_x509_crt cert;
    mbedtls_pk_context key;
    mbedtls_ssl_config conf;
    explicit Tls(const TestCerts& certs) {
        mbedtls_x509_crt_init(&cert);
        mbedtls_pk_init(&key);
        mbedtls_ssl_config_init(&conf);
        check(mbedtls_x509_crt_parse(&cert, reinterpret_cast<const unsigned char*>(certs.certPem.c_str()),
                                     certs.certPem.size() + 1),
              "server certificate parsing");
        check(mbedtls_pk_parse_key(&key, reinterpret_cast<const unsigned char*>(certs.keyPem.c_str()),
                                   certs.keyPem.size() + 1, nullptr, 0),
              "server key parsing");
        check(mbedtls_ssl_config_defaults(&conf, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                          MBEDTLS_SSL_PRESET_DEFAULT),
              "server configuration");
        mbedtls_ssl_conf_rng(&conf, mbedtls_ctr_drbg_random, &rng.drbg);
        check(mbedtls_ssl_conf_own_cert(&conf, &cert, &key), "server certificate");
    }
    ~Tls() {
        mbedtls_ssl_config_free(&conf);
        mbedtls_pk_free(&key);
        mbedtls_x509_crt_free(&cert);
    }
};

LoopbackServer::LoopbackServer(Script s, const TestCerts* certs, int port) : script(std::move(s)) {
    if (certs) tls = new Tls(*certs);
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort = ntohs(addr.sin_port);
    listenFd = fd;
    acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping.store(true);
    if (acceptor.joinable()) acceptor.join();
    for (std::thread& t : workers) t.join();
    if (listenFd >= 0) ::close(listenFd);
    delete tls;
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> g(lock);
    return received;
}

LoopbackServer::Reply LoopbackServer::whole(const std::string& bytes) { return Reply{{Piece{bytes, 0}}, false}; }

LoopbackServer::Reply LoopbackServer::split(const std::string& bytes, size_t step, int pauseMs) {
    Reply r;
    for (size_t i = 0; i < bytes.size(); i += step) r.pieces.push_back(Piece{bytes.substr(i, step), pauseMs});
    return r;
}

void LoopbackServer::acceptLoop() {
    while (waitReadable(listenFd, stopping)) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        accepted++;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard<std::mutex> g(lock);
        workers.emplace_back([this, fd] { serve(fd); });
    }
}

namespace {

struct Conn {
    int fd;
    const std::atomic<bool>* stopping;
};

int connSend(void* ctx, const unsigned char* buf, size_t len) {
    auto* c = static_cast<Conn*>(ctx);
    ssize_t r = ::send(c->fd, buf, len, MSG_NOSIGNAL);
    return r < 0 ? MBEDTLS_ERR_NET_SEND_FAILED : static_cast<int>(r);
}

int connRecv(void* ctx, unsigned char* buf, size_t len) {
    auto* c = static_cast<Conn*>(ctx);
    if (!waitReadable(c->fd, *c->stopping)) return MBEDTLS_ERR_NET_RECV_FAILED;
    ssize_t r = ::recv(c->fd, buf, len, 0);
    return r < 0 ? MBEDTLS_ERR_NET_RECV_FAILED : static_cast<int>(r);
}

size_t contentLength(const std::string& head) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return std::strtoul(lower.c_str() + at + 17, nullptr, 10);
}

}  // namespace

void LoopbackServer::serve(int fd) {
    Conn conn{fd, &stopping};
    mbedtls_ssl_context ssl;
    if (tls) {
        mbedtls_ssl_init(&ssl);
        mbedtls_ssl_setup(&ssl, &tls->conf);
        mbedtls_ssl_set_bio(&ssl, &conn, connSend, connRecv, nullptr);
    }
    auto finish = [&] {
        if (tls) mbedtls_ssl_free(&ssl);
        ::close(fd);
    };
    auto recvSome = [&](char* buf, size_t len) -> int {
        if (tls) {
            int r = mbedtls_ssl_read(&ssl, reinterpret_cast<unsigned char*>(buf), len);
            return r > 0 ? r : -1;
        }
        if (!waitReadable(fd, stopping)) return -1;
        return static_cast<int>(::recv(fd, buf, len, 0));
    };
    auto sendAll = [&](const std::string& bytes) -> bool {
        size_t done = 0;
        while (done < bytes.size()) {
            int r = tls ? mbedtls_ssl_write(&ssl, reinterpret_cast<const unsigned char*>(bytes.data() + done),
                                            bytes.size() - done)
                        : static_cast<int>(::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL));
            if (r <= 0) return false;
            done += static_cast<size_t>(r);
        }
        return true;
    };

    if (tls && mbedtls_ssl_handshake(&ssl) != 0) {
        finish();
        return;
    }
    // The request: its head up to the blank line, then as many body bytes as it announced.
    std::string request;
    size_t headEnd = std::string::npos;
    char buf[4096];
    while (headEnd == std::string::npos) {
        int n = recvSome(buf, sizeof buf);
        if (n <= 0) return finish();
        request.append(buf, static_cast<size_t>(n));
        headEnd = request.find("\r\n\r\n");
    }
    size_t want = headEnd + 4 + contentLength(request.substr(0, headEnd + 2));
    while (request.size() < want) {
        int n = recvSome(buf, sizeof buf);
        if (n <= 0) return finish();
        request.append(buf, static_cast<size_t>(n));
    }
    {
        std::lock_guard<std::mutex> g(lock);
        received.push_back(request);
    }
    Reply reply = script(request);
    for (const Piece& p : reply.pieces) {
        if (stopping.load() || !sendAll(p.bytes)) break;
        if (p.pauseMs > 0) pause(p.pauseMs, stopping);
    }
    if (reply.hold)
        while (!stopping.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (tls) mbedtls_ssl_close_notify(&ssl);
    finish();
}

}  // namespace vvtest
