#pragma once
// Helpers of the HTTP client tests: a journal of every callback a request delivers, a pump that
// runs the main-loop events as frames would, and reply texts for the loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gcore/MainLoop.h"
#include "libs/AsyncHttp.h"
#include "libs/HttpError.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Object.h"
#include "rt/Socket.h"
#include "support/LoopbackServer.h"

namespace httptest {

// Every callback of one request as a line of text, in delivery order.
struct Journal : rt::Object {
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
    bool ended = false;  // data or an error arrived
    bool withProgress = false;

    std::vector<std::string> text() const {
        std::vector<std::string> out;
        for (const rt::String& s : *lines) out.push_back(s.toStdString());
        return out;
    }
};

inline Journal* watch(libs::AsyncHttp* r, bool withProgress = false) {
    auto* j = new Journal();
    j->withProgress = withProgress;
    r->onStatus = [j](rt::Int s) { j->lines->push(u"status " + rt::String::ofInt(s)); };
    r->onProgress = [j](bool down, rt::Int loaded, rt::Int total) {
        if (j->withProgress)
            j->lines->push((down ? rt::String(u"progress down ") : rt::String(u"progress up ")) + rt::String::ofInt(loaded) + u"/" +
                           rt::String::ofInt(total));
    };
    r->onRedirect = [j](rt::String to) { j->lines->push(u"redirect " + to); };
    r->onData = [j](rt::Bytes* b) {
        j->lines->push(u"data " + b->toText());
        j->ended = true;
    };
    r->onError = [j](libs::HttpError* e) {
        j->lines->push(u"error " + e->toString());
        j->ended = true;
    };
    return j;
}

// Runs main-loop passes, a millisecond apart, until done() or the time limit (real time).
template <class F>
bool pumpUntil(F done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        gcore::MainLoop::runPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

// Runs the request to its end and answers its journal.
inline std::vector<std::string> run(libs::AsyncHttp* r, bool post = false, bool withProgress = false) {
    Journal* j = watch(r, withProgress);
    r->request(post);
    EXPECT_TRUE(pumpUntil([j] { return j->ended; })) << "the request never ended";
    // Anything delivered after the end would be a fault: give it a few frames to show.
    pumpFor(0.01);
    return j->text();
}

inline libs::AsyncHttp* to(const vvtest::LoopbackServer& s, const std::string& path, bool tls = false) {
    std::string url = std::string(tls ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(s.port()) + path;
    return new libs::AsyncHttp(rt::String::fromUtf8(url));
}

inline vvtest::LoopbackServer::Script reply(const std::string& bytes) {
    return [bytes](const std::string&) { return vvtest::LoopbackServer::whole(bytes); };
}

inline vvtest::LoopbackServer::Script replyHeld(const std::string& bytes) {
    return [bytes](const std::string&) {
        vvtest::LoopbackServer::Reply r = vvtest::LoopbackServer::whole(bytes);
        r.hold = true;
        return r;
    };
}

// A status line, header lines and a body; Content-Length is added unless a header names the
// length or the transfer coding.
inline std::string response(const std::string& status, const std::string& headers, const std::string& body,
                            bool addLength = true) {
    std::string h = headers;
    if (addLength) h += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return "HTTP/1.1 " + status + "\r\n" + h + "\r\n" + body;
}

// Trusts the authority of certs for the TLS sockets made from now on.
inline void trust(const vvtest::TestCerts& certs) {
    rt::Socket::setTrustedCertificates(rt::String::fromUtf8(vvtest::writeTempFile(certs.caPem)));
}

// Gives the system's bundle back to the tests that follow.
struct TrustGuard {
    ~TrustGuard() { rt::Socket::setTrustedCertificates(rt::Socket::systemCertificates()); }
};

// Drives the clock by hand for one test, and gives it back after.
struct ManualClock {
    ManualClock() { rt::Clock::setManual(1000); }
    ~ManualClock() { rt::Clock::setReal(); }
};

}  // namespace httptest
