#include "rt/Socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "support/LoopbackServer.h"

namespace {

const rt::UInt LOOPBACK = 0x7F000001u;

// Polls one socket until it is ready for reading or writing, at most 5 s.
bool waitFor(rt::Socket* s, bool write) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        auto* wantRead = new rt::Array<rt::Socket*>();
        auto* wantWrite = new rt::Array<rt::Socket*>();
        (write ? wantWrite : wantRead)->push(s);
        auto* r = new rt::Array<rt::Socket*>();
        auto* w = new rt::Array<rt::Socket*>();
        rt::Socket::select(wantRead, wantWrite, r, w, 0.05);
        if (!(write ? w : r)->isEmpty()) return true;
    }
    return false;
}

rt::SocketError::Reason reasonOf(auto f) {
    try {
        f();
    } catch (const rt::SocketError& e) {
        return e.reason();
    }
    ADD_FAILURE() << "no socket error";
    return rt::SocketError::Reason::Failure;
}

void connectTo(rt::Socket* s, int port) {
    try {
        s->connect(LOOPBACK, port);
    } catch (const rt::SocketError& e) {
        ASSERT_EQ(e.reason(), rt::SocketError::Reason::Blocked) << e.what();
        EXPECT_STREQ(e.what(), "Blocking");
    }
    ASSERT_TRUE(waitFor(s, true));
}

// Runs the handshake to its end; the error text when it fails.
std::string handshake(rt::Socket* s) {
    try {
        for (int turns = 0; turns < 1000; turns++) {
            try {
                if (s->handshake()) return "";
            } catch (const rt::SocketError& e) {
                if (e.reason() != rt::SocketError::Reason::Blocked) throw;
                if (!waitFor(s, s->handshakeWantsWrite())) return "stalled";
            }
        }
        return "stalled";
    } catch (const rt::Error& e) {
        return e.what();
    }
}

vvtest::LoopbackServer::Script answer(const std::string& reply) {
    return [reply](const std::string&) { return vvtest::LoopbackServer::whole(reply); };
}

}  // namespace

TEST(rt_Socket, PlainConnectionWaitsReadsAndEnds) {
    vvtest::LoopbackServer server(answer("hello"));
    rt::Socket* s = rt::Socket::tcp();
    s->setBlocking(false);
    s->setFastSend(true);
    connectTo(s, server.port());
    auto* buf = rt::Bytes::alloc(16);
    // Nothing has been asked yet, so nothing can be read.
    EXPECT_EQ(reasonOf([&] { s->read(buf, 0, 16); }), rt::SocketError::Reason::Blocked);
    rt::Bytes* req = rt::Bytes::ofText(u"GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(s->write(req, 0, req->length()), req->length());
    std::string got;
    rt::SocketError::Reason end = rt::SocketError::Reason::Failure;
    while (waitFor(s, false)) {
        try {
            rt::Int n = s->read(buf, 2, 14);
            got.append(reinterpret_cast<const char*>(buf->data()) + 2, static_cast<size_t>(n));
        } catch (const rt::SocketError& e) {
            if (e.reason() == rt::SocketError::Reason::Blocked) continue;
            end = e.reason();
            break;
        }
    }
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(end, rt::SocketError::Reason::Eof);
    EXPECT_THROW(s->read(buf, 10, 7), rt::Error);  // outside the buffer
    s->close();
    s->close();
    EXPECT_TRUE(s->isClosed());
    EXPECT_EQ(reasonOf([&] { s->read(buf, 0, 1); }), rt::SocketError::Reason::Failure);
    auto* r = new rt::Array<rt::Socket*>();
    rt::Socket::select(rt::Array<rt::Socket*>::of({s}), rt::Array<rt::Socket*>::of({s}), r, r, 0);
    EXPECT_TRUE(r->isEmpty()) << "a closed socket is never ready";
}

TEST(rt_Socket, RefusedConnectionIsAFailure) {
    int port;
    {
        vvtest::LoopbackServer gone(answer(""));
        port = gone.port();
    }
    rt::Socket* s = rt::Socket::tcp();
    s->setBlocking(false);
    connectTo(s, port);
    rt::Bytes* req = rt::Bytes::ofText(u"x");
    try {
        s->write(req, 0, 1);
        ADD_FAILURE() << "wrote to a refused connection";
    } catch (const rt::SocketError& e) {
        EXPECT_EQ(e.reason(), rt::SocketError::Reason::Failure);
        EXPECT_STREQ(e.what(), "Connection refused");
    }
}

TEST(rt_Socket, TlsVerifiesTheChainAndTheHostName) {
    vvtest::TestCerts trusted = vvtest::makeTestCerts("localhost");
    vvtest::TestCerts otherHost = vvtest::makeTestCerts("elsewhere.test");
    vvtest::TestCerts otherCa = vvtest::makeTestCerts("localhost", "Someone Else's CA");
    struct Case {
        const char* name;
        const vvtest::TestCerts* served;
        const vvtest::TestCerts* trust;
        const char* error;  // part of the error text; "" for success
    };
    const Case cases[] = {
        {"trusted", &trusted, &trusted, ""},
        {"certificate for another host", &otherHost, &otherHost, "TLS certificate refused"},
        {"unknown authority", &otherCa, &trusted, "TLS certificate refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Socket::setTrustedCertificates(rt::String::fromUtf8(vvtest::writeTempFile(c.trust->caPem)));
        struct Restore {
            ~Restore() { rt::Socket::setTrustedCertificates(rt::Socket::systemCertificates()); }
        } restore;
        vvtest::LoopbackServer server(answer("secret"), c.served);
        rt::Socket* s = rt::Socket::tls();
        EXPECT_TRUE(s->isTls());
        s->setBlocking(false);
        s->setHostname(u"localhost");
        connectTo(s, server.port());
        std::string error = handshake(s);
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "");
        EXPECT_TRUE(s->handshake()) << "a finished handshake answers at once";
        rt::Bytes* req = rt::Bytes::ofText(u"GET / HTTP/1.1\r\n\r\n");
        EXPECT_EQ(s->write(req, 0, req->length()), req->length());
        auto* buf = rt::Bytes::alloc(64);
        std::string got;
        while (got.size() < 6 && waitFor(s, false)) {
            try {
                rt::Int n = s->read(buf, 0, 64);
                got.append(reinterpret_cast<const char*>(buf->data()), static_cast<size_t>(n));
            } catch (const rt::SocketError& e) {
                if (e.reason() != rt::SocketError::Reason::Blocked) break;
            }
        }
        EXPECT_EQ(got, "secret");
        s->close();
    }
}

TEST(rt_Socket, TlsNeverRunsWithoutVerification) {
    vvtest::TestCerts certs = vvtest::makeTestCerts("localhost");
    rt::Socket::setTrustedCertificates(rt::String::fromUtf8(vvtest::writeTempFile(certs.caPem)));
    vvtest::LoopbackServer server(answer("secret"), &certs);
    // No host name: any trusted certificate would pass, so the handshake refuses to start.
    rt::Socket* s = rt::Socket::tls();
    s->setBlocking(false);
    connectTo(s, server.port());
    EXPECT_NE(handshake(s).find("host name"), std::string::npos);

    // A bundle that cannot be read leaves no TLS at all.
    rt::Socket::setTrustedCertificates(u"/nonexistent/ca.pem");
    try {
        rt::Socket::tls();
        ADD_FAILURE() << "a TLS socket opened without trusted authorities";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot load the trusted certificates from /nonexistent/ca.pem");
    }
    rt::Socket::setTrustedCertificates(rt::Socket::systemCertificates());
    EXPECT_EQ(rt::Socket::trustedCertificates(), rt::String(u"/etc/ssl/certs/ca-certificates.crt"));
}
