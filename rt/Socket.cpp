#include "rt/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gc/gc.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace rt {

namespace {

std::string trustedPath = "/etc/ssl/certs/ca-certificates.crt";

// The authorities of one bundle file and the client configuration over them. Never freed: every
// TLS socket made while it was current points at it, and a process trusts very few bundles.
struct TlsTrust {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_x509_crt ca;
    mbedtls_ssl_config conf;
};

String systemText(int err) {
    char buf[256];
    return String::fromUtf8(strerror_r(err, buf, sizeof buf));
}

[[noreturn]] void fail(const String& message) { throw SocketError(SocketError::Reason::Failure, message); }
[[noreturn]] void blocked() { throw SocketError(SocketError::Reason::Blocked, u"Blocking"); }
[[noreturn]] void eof() { throw SocketError(SocketError::Reason::Eof, u"Eof"); }

TlsTrust* trustFor(const std::string& path) {
    static auto* loaded = new std::map<std::string, TlsTrust*>();  // never destroyed, like its entries
    auto found = loaded->find(path);
    if (found != loaded->end()) return found->second;

    auto* t = new TlsTrust;
    mbedtls_entropy_init(&t->entropy);
    mbedtls_ctr_drbg_init(&t->drbg);
    mbedtls_x509_crt_init(&t->ca);
    mbedtls_ssl_config_init(&t->conf);
    auto give_up = [&](const String& why) {
        mbedtls_ssl_config_free(&t->conf);
        mbedtls_x509_crt_free(&t->ca);
        mbedtls_ctr_drbg_free(&t->drbg);
        mbedtls_entropy_free(&t->entropy);
        delete t;
        throw Error(why);
    };
    static const char personal[] = "vevodo tls client";
    if (mbedtls_ctr_drbg_seed(&t->drbg, mbedtls_entropy_func, &t->entropy,
                              reinterpret_cast<const unsigned char*>(personal), sizeof personal - 1) != 0)
        give_up(u"Cannot seed the TLS random generator");
    // A bundle may hold a few certificates the library cannot read; it is usable as long as the
    // file was read and at least one authority came out of it.
    int parsed = mbedtls_x509_crt_parse_file(&t->ca, path.c_str());
    if (parsed < 0 || t->ca.version == 0)
        give_up(u"Cannot load the trusted certificates from " + String::fromUtf8(path));
    if (mbedtls_ssl_config_defaults(&t->conf, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                    MBEDTLS_SSL_PRESET_DEFAULT) != 0)
        give_up(u"Cannot configure TLS");
    mbedtls_ssl_conf_authmode(&t->conf, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&t->conf, &t->ca, nullptr);
    mbedtls_ssl_conf_rng(&t->conf, mbedtls_ctr_drbg_random, &t->drbg);
    mbedtls_ssl_conf_min_version(&t->conf, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
    (*loaded)[path] = t;
    return t;
}

}  // namespace

// The descriptor and the TLS library's state, in malloc memory the TLS library also points
// into; nothing collected is kept here.
struct SocketNative {
    int fd = -1;
    bool tls = false;
    bool named = false;  // a host name was given for the certificate check
    int lastErrno = 0;   // why the last send or receive under TLS failed
    mbedtls_ssl_context ssl;
};

namespace {

int bioSend(void* ctx, const unsigned char* buf, size_t len) {
    auto* n = static_cast<SocketNative*>(ctx);
    for (;;) {
        ssize_t r = ::send(n->fd, buf, len, MSG_NOSIGNAL);
        if (r >= 0) return static_cast<int>(r);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return MBEDTLS_ERR_SSL_WANT_WRITE;
        n->lastErrno = errno;
        return MBEDTLS_ERR_NET_SEND_FAILED;
    }
}

int bioRecv(void* ctx, unsigned char* buf, size_t len) {
    auto* n = static_cast<SocketNative*>(ctx);
    for (;;) {
        ssize_t r = ::recv(n->fd, buf, len, 0);
        if (r >= 0) return static_cast<int>(r);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return MBEDTLS_ERR_SSL_WANT_READ;
        n->lastErrno = errno;
        return MBEDTLS_ERR_NET_RECV_FAILED;
    }
}

String tlsText(SocketNative* n, int code) {
    if ((code == MBEDTLS_ERR_NET_SEND_FAILED || code == MBEDTLS_ERR_NET_RECV_FAILED) && n->lastErrno != 0)
        return systemText(n->lastErrno);
    if (code == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED) {
        char info[512];
        int len = mbedtls_x509_crt_verify_info(info, sizeof info, "", mbedtls_ssl_get_verify_result(&n->ssl));
        std::string why = len > 0 ? std::string(info, static_cast<std::size_t>(len)) : std::string("not trusted");
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        for (char& c : why)
            if (c == '\n') c = ';';
        return u"TLS certificate refused: " + String::fromUtf8(why);
    }
    char buf[256];
    mbedtls_strerror(code, buf, sizeof buf);
    return u"TLS error: " + String::fromUtf8(buf);
}

void closeNative(SocketNative* n) {
    if (n->tls) mbedtls_ssl_free(&n->ssl);
    if (n->fd >= 0) ::close(n->fd);
    delete n;
}

void finalize(void* obj, void*) { static_cast<Socket*>(obj)->close(); }

}  // namespace

SocketError::SocketError(Reason reason, String message) : Error(message), reason_(reason) {}

Socket* Socket::tcp() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) fail(u"Cannot create a socket: " + systemText(errno));
    auto* s = new Socket();
    s->native = new SocketNative();
    s->native->fd = fd;
    GC_register_finalizer_no_order(GC_base(s), finalize, nullptr, nullptr, nullptr);
    return s;
}

Socket* Socket::tls() {
    TlsTrust* trust = trustFor(trustedPath);
    Socket* s = tcp();
    SocketNative* n = s->native;
    mbedtls_ssl_init(&n->ssl);
    n->tls = true;
    s->secure = true;
    int r = mbedtls_ssl_setup(&n->ssl, &trust->conf);
    if (r != 0) {
        String why = tlsText(n, r);
        s->close();
        fail(why);
    }
    mbedtls_ssl_set_bio(&n->ssl, n, bioSend, bioRecv, nullptr);
    return s;
}

SocketNative* Socket::live() {
    if (!native) fail(u"Socket closed");
    return native;
}

void Socket::setBlocking(bool blocking) {
    SocketNative* n = live();
    int flags = fcntl(n->fd, F_GETFL, 0);
    if (flags < 0 || fcntl(n->fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) < 0)
        fail(systemText(errno));
}

void Socket::setFastSend(bool on) {
    SocketNative* n = live();
    int v = on ? 1 : 0;
    if (setsockopt(n->fd, IPPROTO_TCP, TCP_NODELAY, &v, sizeof v) < 0) fail(systemText(errno));
}

void Socket::setHostname(String host) {
    SocketNative* n = live();
    if (!n->tls) return;
    if (host.isNull() || host.length() == 0) fail(u"Empty host name");
    int r = mbedtls_ssl_set_hostname(&n->ssl, host.utf8());
    if (r != 0) fail(tlsText(n, r));
    n->named = true;
}

void Socket::connect(UInt ipv4, Int port) {
    SocketNative* n = live();
    if (port < 0 || port > 65535) fail(u"Invalid port " + String::ofInt(port));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(ipv4);
    if (::connect(n->fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return;
    if (errno == EINPROGRESS || errno == EINTR) blocked();
    fail(systemText(errno));
}

bool Socket::handshake() {
    SocketNative* n = live();
    if (!n->tls) return true;
    // Without a name the library would accept any trusted certificate for any host.
    if (!n->named) fail(u"TLS needs the server's host name");
    int r = mbedtls_ssl_handshake(&n->ssl);
    wantsWrite = r == MBEDTLS_ERR_SSL_WANT_WRITE;
    if (r == 0) return true;
    if (r == MBEDTLS_ERR_SSL_WANT_READ || r == MBEDTLS_ERR_SSL_WANT_WRITE) blocked();
    fail(tlsText(n, r));
}

Int Socket::read(Bytes* into, Int pos, Int len) {
    SocketNative* n = live();
    if (pos < 0 || len < 0 || pos > into->length() - len) throwOutOfRange(pos, into->length());
    if (len == 0) return 0;
    unsigned char* at = into->data() + pos;
    if (n->tls) {
        if (!n->named) fail(u"TLS needs the server's host name");
        int r = mbedtls_ssl_read(&n->ssl, at, static_cast<size_t>(len));
        if (r > 0) return r;
        if (r == 0 || r == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY || r == MBEDTLS_ERR_SSL_CONN_EOF) eof();
        if (r == MBEDTLS_ERR_SSL_WANT_READ || r == MBEDTLS_ERR_SSL_WANT_WRITE) blocked();
        fail(tlsText(n, r));
    }
    for (;;) {
        ssize_t r = ::recv(n->fd, at, static_cast<size_t>(len), 0);
        if (r > 0) return static_cast<Int>(r);
        if (r == 0) eof();
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) blocked();
        fail(systemText(errno));
    }
}

Int Socket::write(const Bytes* from, Int pos, Int len) {
    SocketNative* n = live();
    if (pos < 0 || len < 0 || pos > from->length() - len) throwOutOfRange(pos, from->length());
    if (len == 0) return 0;
    const unsigned char* at = from->data() + pos;
    if (n->tls) {
        if (!n->named) fail(u"TLS needs the server's host name");
        int r = mbedtls_ssl_write(&n->ssl, at, static_cast<size_t>(len));
        if (r >= 0) return r;
        if (r == MBEDTLS_ERR_SSL_WANT_READ || r == MBEDTLS_ERR_SSL_WANT_WRITE) blocked();
        fail(tlsText(n, r));
    }
    for (;;) {
        ssize_t r = ::send(n->fd, at, static_cast<size_t>(len), MSG_NOSIGNAL);
        if (r >= 0) return static_cast<Int>(r);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) blocked();
        fail(systemText(errno));
    }
}

void Socket::close() {
    if (!native) return;
    SocketNative* n = native;
    native = nullptr;
    closeNative(n);
}

void Socket::select(Array<Socket*>* wantRead, Array<Socket*>* wantWrite, Array<Socket*>* readable,
                    Array<Socket*>* writable, Float timeout) {
    std::vector<pollfd> fds;
    bool pending = false;  // a TLS socket already holds decrypted bytes: nothing to wait for
    auto add = [&](Array<Socket*>* list, short events) {
        for (Socket* s : *list) {
            if (!s || !s->native) continue;
            fds.push_back(pollfd{s->native->fd, events, 0});
            if (events == POLLIN && s->native->tls && mbedtls_ssl_get_bytes_avail(&s->native->ssl) > 0) pending = true;
        }
    };
    add(wantRead, POLLIN);
    add(wantWrite, POLLOUT);
    if (fds.empty()) return;
    int ms = (pending || timeout <= 0) ? 0 : static_cast<int>(std::ceil(std::fmin(timeout, 86400.0) * 1000));
    if (::poll(fds.data(), fds.size(), ms) < 0) {
        if (errno != EINTR) fail(u"Cannot poll sockets: " + systemText(errno));
        for (pollfd& p : fds) p.revents = 0;
    }
    const short failed = POLLERR | POLLHUP | POLLNVAL;
    std::size_t i = 0;
    auto collect = [&](Array<Socket*>* list, Array<Socket*>* out, short events) {
        for (Socket* s : *list) {
            if (!s || !s->native) continue;
            const pollfd& p = fds[i++];
            bool buffered = events == POLLIN && s->native->tls && mbedtls_ssl_get_bytes_avail(&s->native->ssl) > 0;
            if ((p.revents & (events | failed)) || buffered) out->push(s);
        }
    };
    collect(wantRead, readable, POLLIN);
    collect(wantWrite, writable, POLLOUT);
}

void Socket::setTrustedCertificates(String pemPath) { trustedPath = pemPath.toStdString(); }

String Socket::trustedCertificates() { return String::fromUtf8(trustedPath); }

}  // namespace rt
