#pragma once
// A TCP connection, plain or over TLS, made to be used without blocking: the game's HTTP client
// drives every connection from the main thread and asks once per frame which ones are ready.
//
// Failures are SocketError: Blocked (the operation would have to wait: try again when the
// socket is ready; its text is "Blocking"), Eof (the peer ended the stream; "Eof") or Failure
// (anything else, with the system's or the TLS library's reason).
//
// TLS always verifies the peer: its certificate chain against the trusted authorities (the
// system's bundle unless set otherwise) and its name against the host name given, which is also
// sent for server name indication. There is no way to turn verification off, and a bundle that
// cannot be loaded makes every TLS socket fail to open.
//
// The descriptor and the TLS state live outside the collected heap; close() releases them (a
// socket that is never closed releases them when it is collected).
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace rt {

struct SocketNative;

class SocketError : public Error {
public:
    enum class Reason { Blocked, Eof, Failure };
    SocketError(Reason reason, String message);
    Reason reason() const { return reason_; }

private:
    Reason reason_ = Reason::Failure;
};

class Socket : public Object {
public:
    // -- making --
    static Socket* tcp();
    // Throws rt::Error when the trusted authorities cannot be loaded.
    static Socket* tls();

    // -- set-up, before connect --
    void setBlocking(bool blocking);
    // No coalescing of small writes.
    void setFastSend(bool on);
    // TLS: the name sent for server name indication and that the certificate must carry.
    void setHostname(String host);
    // Connects to an IPv4 address (host byte order). A non-blocking socket throws Blocked while
    // the connection is under way; it is done when the socket turns writable.
    void connect(UInt ipv4, Int port);

    // -- TLS handshake --
    // Takes the handshake as far as it can go now: true when it is finished; Blocked when it
    // waits for the peer (handshakeWantsWrite says on which readiness); Failure when the peer's
    // certificate is refused or the protocol fails.
    bool handshake();
    bool handshakeWantsWrite() const { return wantsWrite; }
    bool isTls() const { return secure; }

    // -- transfer: the bytes moved, at least one; throws Blocked, Eof or Failure --
    Int read(Bytes* into, Int pos, Int len);
    Int write(const Bytes* from, Int pos, Int len);

    // Releases the connection; later calls do nothing.
    void close();
    bool isClosed() const { return native == nullptr; }

    // -- readiness --
    // Appends to readable and writable the sockets of wantRead and wantWrite that are ready (or
    // failed: the next operation tells how), in the order given. Waits at most timeout seconds;
    // 0 answers at once. Closed sockets are never ready.
    static void select(Array<Socket*>* wantRead, Array<Socket*>* wantWrite, Array<Socket*>* readable,
                       Array<Socket*>* writable, Float timeout);

    // -- trust --
    // The PEM file of the certificate authorities TLS sockets made from now on trust.
    static void setTrustedCertificates(String pemPath);
    static String trustedCertificates();
    static String systemCertificates() { return u"/etc/ssl/certs/ca-certificates.crt"; }

    // -- owner --
    Object* custom = nullptr;  // what the owner wants back from a readiness poll

private:
    Socket() = default;
    SocketNative* live();  // the open state, or throws Failure on a closed socket

    SocketNative* native = nullptr;  // outside the collected heap: descriptor and TLS state
    bool secure = false;
    bool wantsWrite = false;  // the handshake last blocked on writing
};

}  // namespace rt
