#include "libs/AsyncHttp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "HttpFixture.h"
#include "libs/_AsyncHttp/AsyncHttpWorker.h"
#include "rt/Error.h"

using httptest::response;
using httptest::run;
using libs::AsyncHttp;
using Lines = std::vector<std::string>;

namespace {

const std::string OK_EMPTY = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";

std::string compressed(const std::string& text, int windowBits) {
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&s, text.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Puts the reply limits back after a test that lowers them.
struct Limits {
    rt::Int header = AsyncHttp::MAX_HEADER_BYTES;
    rt::Int body = AsyncHttp::MAX_BODY_BYTES;
    rt::Int inflated = AsyncHttp::MAX_INFLATED_BYTES;
    rt::Int perStep = AsyncHttp::MAX_READ_PER_STEP;
    ~Limits() {
        AsyncHttp::MAX_READ_PER_STEP = perStep;
        AsyncHttp::MAX_HEADER_BYTES = header;
        AsyncHttp::MAX_BODY_BYTES = body;
        AsyncHttp::MAX_INFLATED_BYTES = inflated;
    }
};

}  // namespace

TEST(libs_AsyncHttp, BareHostGoesToPort80WithTheRootPath) {
    // Port 80 needs privileges; without them only the choices made are checked.
    vvtest::LoopbackServer server(httptest::reply(response("200 OK", "", "root")), nullptr, 80);
    auto* r = new AsyncHttp(u"127.0.0.1");
    if (server.ok()) {
        EXPECT_EQ(run(r), (Lines{"status 200", "data root"}));
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].rfind("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n", 0), 0u) << server.requests()[0];
    } else {
        r->onError = [](libs::HttpError*) {};
        r->request();
        AsyncHttp::getWorker()->mainUpdate();
        r->cancelled = true;
    }
    EXPECT_EQ(r->port, 80);
    EXPECT_FALSE(r->secure);
    EXPECT_EQ(r->host, rt::String(u"127.0.0.1"));
    EXPECT_EQ(r->url, rt::String(u"127.0.0.1/"));
}

TEST(libs_AsyncHttp, SendsExactlyTheRequestHead) {
    vvtest::LoopbackServer server(httptest::reply(OK_EMPTY));
    const std::string TAIL = "Connection: close\r\nAccept-Encoding: gzip, deflate\r\n\r\n";
    struct Case {
        const char* name;
        std::string path;
        bool post;
        std::function<void(AsyncHttp*)> fill;
        std::string sent;
    };
    const Case cases[] = {
        {"plain GET", "/p", false, [](AsyncHttp*) {}, "GET /p HTTP/1.1\r\nHost: 127.0.0.1\r\n" + TAIL},
        {"GET parameters join the query; a repeated name moves to the end", "/q?x=y", false,
         [](AsyncHttp* r) {
             r->setParameter(u"a", u"1");
             r->setParameter(u"v", u" &\u00e9");
             r->setParameter(u"a", u"2");
         },
         "GET /q?x=y&v=%20%26%C3%A9&a=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n" + TAIL},
        {"everything but letters, digits, - . _ is encoded, names too", "/", false,
         [](AsyncHttp* r) { r->setParameter(u"a b", u"~*-._Az9+/"); },
         "GET /?a%20b=%7E%2A-._Az9%2B%2F HTTP/1.1\r\nHost: 127.0.0.1\r\n" + TAIL},
        {"POST parameters form-encoded in the body", "/p", true,
         [](AsyncHttp* r) { r->setParameter(u"v", u" &\u00e9"); },
         "POST /p HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 14\r\n" + TAIL + "v=%20%26%C3%A9"},
        {"a lower-case content-type does not replace the automatic one", "/p", true,
         [](AsyncHttp* r) {
             r->headers->push({u"content-type", u"text/plain"});
             r->setParameter(u"a", u"1");
         },
         "POST /p HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 3\r\nConnection: close\r\ncontent-type: text/plain\r\nAccept-Encoding: gzip, deflate\r\n\r\na=1"},
        {"Content-Type exactly suppresses the automatic one", "/p", true,
         [](AsyncHttp* r) {
             r->headers->push({u"Content-Type", u"text/plain"});
             r->setParameter(u"a", u"1");
         },
         "POST /p HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\nConnection: close\r\n"
         "Content-Type: text/plain\r\nAccept-Encoding: gzip, deflate\r\n\r\na=1"},
        {"an Accept-Encoding in any case suppresses the automatic one", "/p", false,
         [](AsyncHttp* r) { r->headers->push({u"ACCEPT-ENCODING", u"identity"}); },
         "GET /p HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nACCEPT-ENCODING: identity\r\n\r\n"},
        {"a raw body is announced by its length only", "/p", true,
         [](AsyncHttp* r) { r->postData = rt::Bytes::ofText(u"raw!"); },
         "POST /p HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n" + TAIL + "raw!"},
        {"a method word replaces POST", "/p", true,
         [](AsyncHttp* r) {
             r->method = u"PUT";
             r->setParameter(u"a", u"1");
         },
         "PUT /p HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 3\r\n" + TAIL + "a=1"},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsyncHttp* r = httptest::to(server, c.path);
        c.fill(r);
        EXPECT_EQ(run(r, c.post), (Lines{"status 200", "data "}));
        std::vector<std::string> got = server.requests();
        ASSERT_EQ(got.size(), ++n);
        EXPECT_EQ(got.back(), c.sent);
    }
    // The automatic Accept-Encoding stays in the request's own list.
    AsyncHttp* r = httptest::to(server, "/");
    run(r);
    ASSERT_EQ(r->headers->length(), 1);
    EXPECT_EQ((*r->headers)[0].header, rt::String(u"Accept-Encoding"));
}

TEST(libs_AsyncHttp, GetsWithParametersOverTls) {
    httptest::TrustGuard restore;
    vvtest::TestCerts certs = vvtest::makeTestCerts("localhost");
    httptest::trust(certs);
    vvtest::LoopbackServer server(httptest::reply(response("200 OK", "", "over tls")), &certs);
    AsyncHttp* r = httptest::to(server, "/a?b=1", true);
    r->setParameter(u"c", u"d");
    EXPECT_EQ(run(r), (Lines{"status 200", "data over tls"}));
    EXPECT_TRUE(r->secure);
    EXPECT_EQ(r->port, server.port());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].rfind("GET /a?b=1&c=d HTTP/1.1\r\nHost: localhost\r\n", 0), 0u) << server.requests()[0];
}

TEST(libs_AsyncHttp, RefusesTlsPeersItCannotVerify) {
    httptest::TrustGuard restore;
    vvtest::TestCerts good = vvtest::makeTestCerts("localhost");
    vvtest::TestCerts otherHost = vvtest::makeTestCerts("elsewhere.test");
    vvtest::TestCerts otherCa = vvtest::makeTestCerts("localhost", "Someone Else's CA");
    struct Case {
        const char* name;
        const vvtest::TestCerts* served;
        std::string trustFile;
        std::string error;    // start of the error line
        std::string orError;  // another accepted start, or empty
    };
    // A refused certificate is a NetworkError when the handshake fails in a read step and an
    // InternalError when it fails in a write step; which step sees it depends on timing.
    const std::string refusedInRead = "error NetworkError(TLS certificate refused";
    const std::string refusedInWrite = "error InternalError(TLS certificate refused";
    const Case cases[] = {
        {"certificate for another host", &otherHost, vvtest::writeTempFile(otherHost.caPem), refusedInRead,
         refusedInWrite},
        {"unknown authority", &otherCa, vvtest::writeTempFile(good.caPem), refusedInRead, refusedInWrite},
        {"no trusted authorities at all", &good, "/nonexistent/ca.pem",
         "error ProtocolError(Cannot load the trusted certificates from /nonexistent/ca.pem)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Socket::setTrustedCertificates(rt::String::fromUtf8(c.trustFile));
        vvtest::LoopbackServer server(httptest::reply(response("200 OK", "", "secret")), c.served);
        Lines got = run(httptest::to(server, "/", true));
        ASSERT_EQ(got.size(), 1u);
        const bool expected =
            got[0].rfind(c.error, 0) == 0 || (!c.orError.empty() && got[0].rfind(c.orError, 0) == 0);
        EXPECT_TRUE(expected) << got[0];
        EXPECT_TRUE(server.requests().empty()) << "nothing may be sent to an unverified peer";
    }
}

TEST(libs_AsyncHttp, FindsTheHeaderEndAtAnySplit) {
    const std::string reply =
        response("200 OK", "X-Pair: a: b\r\nX-Twice: 1\r\nX-Twice: 2\r\ncontent-LENGTH: 5\r\n", "hello", false);
    const size_t headEnd = reply.find("\r\n\r\n") + 4;
    for (size_t k = 1; k < reply.size(); k++) {
        SCOPED_TRACE(k);
        vvtest::LoopbackServer server([&reply, k](const std::string&) {
            return vvtest::LoopbackServer::Reply{{{reply.substr(0, k), 4}, {reply.substr(k), 0}}, false};
        });
        AsyncHttp* r = httptest::to(server, "/");
        ASSERT_EQ(run(r), (Lines{"status 200", "data hello"}));
        EXPECT_EQ(r->responseHeaders->get(u"X-Pair"), rt::String(u"a: b"));
        EXPECT_EQ(r->responseHeaders->get(u"X-Twice"), rt::String(u"2"));
        EXPECT_EQ(r->responseHeaders->size(), 3);
        if (k >= headEnd) break;  // the later splits fall in the body: one is enough
    }
}

TEST(libs_AsyncHttp, ReadsChunkedBodies) {
    const std::string head = "HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: Chunked\r\n\r\n";
    using Reply = vvtest::LoopbackServer::Reply;
    struct Case {
        const char* name;
        Reply reply;
        Lines journal;
    };
    const Case cases[] = {
        {"one byte at a time", vvtest::LoopbackServer::split(head + "5\r\nhello\r\n0\r\n\r\n", 1, 2),
         {"status 200", "data hello"}},
        {"several chunks at once, upper-case size and spaces",
         vvtest::LoopbackServer::whole(head + "3\r\nabc\r\nA  \r\n0123456789\r\n0\r\n\r\n"),
         {"status 200", "data abc0123456789"}},
        {"ten bytes without a line end wait for more",
         Reply{{{head + "0000000005", 20}, {"\r\nhello\r\n0\r\n\r\n", 0}}, false}, {"status 200", "data hello"}},
        {"an extension arriving byte by byte", vvtest::LoopbackServer::split(head + "5;ext=1\r\nhello\r\n0\r\n\r\n", 1, 1),
         {"status 200", "error ProtocolError(Invalid chunk)"}},
        {"an extension arriving at once", vvtest::LoopbackServer::whole(head + "5;x\r\nhello\r\n0\r\n\r\n"),
         {"status 200", "error ProtocolError(Invalid chunk)"}},
        {"a size above the body limit", vvtest::LoopbackServer::whole(head + "FFFFFFFF\r\nhello\r\n0\r\n\r\n"),
         {"status 200", "error ProtocolError(Invalid chunk)"}},
        {"a size that would wrap in 64 bits", vvtest::LoopbackServer::whole(head + "10000000000000005\r\nhello\r\n"),
         {"status 200", "error ProtocolError(Invalid chunk)"}},
        {"the peer closes before the last chunk", vvtest::LoopbackServer::whole(head + "5\r\nhello\r\n"),
         {"status 200", "error ProtocolError(Eof)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply = c.reply;
        vvtest::LoopbackServer server([reply](const std::string&) { return reply; });
        EXPECT_EQ(run(httptest::to(server, "/")), c.journal);
    }
}

TEST(libs_AsyncHttp, EmptyBodiesEndAtOnceWithoutDownloadProgress) {
    struct Case {
        const char* name;
        std::string reply;
        bool hold;  // the server keeps the connection open after the reply
    };
    const Case cases[] = {
        {"Content-Length 0", OK_EMPTY, true},
        {"204 carries no body", "HTTP/1.1 204 No Content\r\n\r\n", true},
        {"nothing before the peer closes", "HTTP/1.1 200 OK\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vvtest::LoopbackServer server(c.hold ? httptest::replyHeld(c.reply) : httptest::reply(c.reply));
        AsyncHttp* r = httptest::to(server, "/");
        Lines got = run(r, false, true);
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[0].substr(0, 12), "progress up ");
        EXPECT_EQ(Lines(got.end() - 2, got.end()), (Lines{"status " + c.reply.substr(9, 3), "data "}));
        for (const std::string& line : got) EXPECT_EQ(line.find("progress down"), std::string::npos) << line;
        ASSERT_NE(r->responseData, nullptr);
        EXPECT_EQ(r->responseData->length(), 0);
    }
}

TEST(libs_AsyncHttp, ReportsProgressAndEndsWithForcedTotals) {
    std::string body(50000, 'x');
    vvtest::LoopbackServer server([body](const std::string&) {
        return vvtest::LoopbackServer::split(response("200 OK", "", body), 10000, 60);
    });
    AsyncHttp* r = httptest::to(server, "/");
    r->setParameter(u"a", u"1");
    Lines got = run(r, true, true);
    // Upload: the head and body, 20 + 16 + ... bytes; the final event is forced.
    ASSERT_GE(got.size(), 4u);
    std::string head = server.requests().at(0);
    std::string total = std::to_string(head.size());
    EXPECT_EQ(got[0], "progress up " + total + "/" + total);
    EXPECT_EQ(got[1], "status 200");
    EXPECT_EQ(got[got.size() - 2], "progress down 50000/50000");
    EXPECT_EQ(got.back(), "data " + body);
    // The pauses let some partial progress through, each with the known total.
    int partial = 0;
    for (size_t i = 2; i + 2 < got.size(); i++) {
        EXPECT_EQ(got[i].substr(0, 14), "progress down ") << got[i];
        EXPECT_EQ(got[i].substr(got[i].size() - 6), "/50000") << got[i];
        partial++;
    }
    EXPECT_GE(partial, 1);
}

TEST(libs_AsyncHttp, UndoesContentEncodings) {
    Limits keep;
    const std::string text = "news of the day, news of the day, news of the day";
    struct Case {
        const char* name;
        std::string encoding;
        std::string body;
        std::string result;
    };
    const Case cases[] = {
        {"gzip", "gzip", compressed(text, 15 + 16), "data " + text},
        {"names in capitals", "GZIP", compressed(text, 15 + 16), "data " + text},
        {"deflate as a zlib stream", "deflate", compressed(text, 15), "data " + text},
        {"deflate as a bare stream", "deflate", compressed(text, -15), "data " + text},
        {"an unknown coding", "br", "abc", "error ProtocolError(Invalid transfert encoding)"},
        {"damaged gzip", "gzip", "not gzip at all", "error ProtocolError(Invalid gzip data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vvtest::LoopbackServer server(httptest::reply(response("200 OK", "Content-Encoding: " + c.encoding + "\r\n", c.body)));
        Lines got = run(httptest::to(server, "/"));
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], "status 200");
        EXPECT_EQ(got[1].substr(0, c.result.size()), c.result);
    }
    // A small body that inflates beyond the limit is refused, not inflated.
    AsyncHttp::MAX_INFLATED_BYTES = 100000;
    vvtest::LoopbackServer bomb(
        httptest::reply(response("200 OK", "Content-Encoding: gzip\r\n", compressed(std::string(200000, '\0'), 31))));
    Lines got = run(httptest::to(bomb, "/"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[1].find("ProtocolError(Invalid gzip data: inflated data too large)"), std::string::npos) << got[1];
}

TEST(libs_AsyncHttp, ReadsABodyUntilThePeerCloses) {
    std::string body(3000, 'b');
    vvtest::LoopbackServer server([body](const std::string&) {
        return vvtest::LoopbackServer::split("HTTP/1.1 200 OK\r\n\r\n" + body, 700, 3);
    });
    EXPECT_EQ(run(httptest::to(server, "/")), (Lines{"status 200", "data " + body}));
}

TEST(libs_AsyncHttp, SpreadsAFastBodyOverFrames) {
    Limits keep;
    httptest::TrustGuard restore;
    AsyncHttp::MAX_READ_PER_STEP = 4096;
    vvtest::TestCerts certs = vvtest::makeTestCerts("localhost");
    httptest::trust(certs);
    std::string body;
    for (int i = 0; i < 40000; i++) body += static_cast<char>('A' + i % 23);
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9C40\r\n" + body + "\r\n0\r\n\r\n";
    struct Case {
        const char* name;
        std::string reply;
        bool tls;
    };
    const Case cases[] = {
        {"by length", response("200 OK", "", body), false},
        {"chunked", chunked, false},
        {"until the peer closes", "HTTP/1.1 200 OK\r\n\r\n" + body, false},
        // Over TLS the rest of a record may wait inside the TLS layer while the socket has
        // nothing more (the server keeps the connection open).
        {"by length over TLS", response("200 OK", "", body), true},
        {"chunked over TLS", chunked, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vvtest::LoopbackServer server(c.tls ? httptest::replyHeld(c.reply) : httptest::reply(c.reply),
                                      c.tls ? &certs : nullptr);
        AsyncHttp* r = httptest::to(server, "/", c.tls);
        httptest::Journal* j = httptest::watch(r);
        r->request();
        rt::Int last = 0, steps = 0;
        ASSERT_TRUE(httptest::pumpUntil([&] {
            rt::Int now = r->output ? r->output->length() : 0;
            EXPECT_LE(now - last, 4096 + 1024) << "one frame took more than its share";
            if (now > last) steps++;
            last = now;
            return j->ended;
        }));
        EXPECT_EQ(j->text(), (Lines{"status 200", "data " + body}));
        EXPECT_GE(steps, 8);
    }
}

TEST(libs_AsyncHttp, RefusesRepliesAboveTheLimits) {
    Limits keep;
    AsyncHttp::MAX_HEADER_BYTES = 200;
    AsyncHttp::MAX_BODY_BYTES = 1000;
    struct Case {
        const char* name;
        std::string reply;
        Lines journal;
    };
    const Case cases[] = {
        {"a long header", response("200 OK", "X-Long: " + std::string(300, 'h') + "\r\n", ""),
         {"error ProtocolError(Header too large)"}},
        {"a Content-Length above the limit", "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n",
         {"error ProtocolError(Body too large)"}},
        {"a Content-Length that would wrap", "HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\n",
         {"error ProtocolError(Body too large)"}},
        {"a negative Content-Length, which would wrap into a 1 GB reservation",
         "HTTP/1.1 200 OK\r\nContent-Length: -3221225472\r\n\r\n", {"error ProtocolError(Invalid Content-Length)"}},
        {"a body without length that grows too long", "HTTP/1.1 200 OK\r\n\r\n" + std::string(1500, 'x'),
         {"status 200", "error ProtocolError(Body too large)"}},
        {"chunks that add up too long",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n258\r\n" + std::string(600, 'x') + "\r\n258\r\n" +
             std::string(600, 'x') + "\r\n0\r\n\r\n",
         {"status 200", "error ProtocolError(Body too large)"}},
        {"a chunk above the limit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3E9\r\n",
         {"status 200", "error ProtocolError(Invalid chunk)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vvtest::LoopbackServer server(httptest::replyHeld(c.reply));
        EXPECT_EQ(run(httptest::to(server, "/")), c.journal);
    }
}

TEST(libs_AsyncHttp, FailsOnRepliesItCannotRead) {
    struct Case {
        const char* name;
        std::string reply;
        Lines journal;
    };
    const Case cases[] = {
        {"no status", "garbage\r\n\r\n", {"error ProtocolError(Response status error)"}},
        {"status 0", "HTTP/1.1 0 Zero\r\n\r\n", {"error ProtocolError(Response status error)"}},
        {"the peer closes inside the header", "HTTP/1.1 200 OK\r\nContent-", {"error ProtocolError(Eof)"}},
        {"the peer closes before Content-Length bytes", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
         {"status 200", "error ProtocolError(Eof)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vvtest::LoopbackServer server(httptest::reply(c.reply));
        EXPECT_EQ(run(httptest::to(server, "/")), c.journal);
    }
}

TEST(libs_AsyncHttp, NetworkFailures) {
    int closedPort;
    {
        vvtest::LoopbackServer gone(httptest::reply(""));
        closedPort = gone.port();
    }
    struct Case {
        const char* name;
        std::string url;
        Lines journal;
    };
    const Case cases[] = {
        // A name under .invalid never resolves, with or without a network.
        {"unresolvable host", "http://no-such-host.invalid/x", {"error NetworkError(Error resolving host)"}},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/",
         {"error NetworkError(Connection refused)"}},
        {"nobody listening, over TLS", "https://127.0.0.1:" + std::to_string(closedPort) + "/",
         {"error InternalError(Connection refused)"}},
        {"a port beyond the range", "http://127.0.0.1:99999/", {"error NetworkError(Invalid port 99999)"}},
        {"not a URL", "%/", {"error ProtocolError(Invalid URL)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(new AsyncHttp(rt::String::fromUtf8(c.url))), c.journal);
    }
}

TEST(libs_AsyncHttp, AnAnswerWithoutIpv4IsAResolutionFailure) {
    vvtest::LoopbackServer server(httptest::replyHeld(OK_EMPTY));
    AsyncHttp* r = httptest::to(server, "/");
    httptest::Journal* j = httptest::watch(r);
    r->request();
    AsyncHttp::getWorker()->mainUpdate();  // started; its lookup is under way
    ASSERT_NE(r->sock, nullptr);
    r->onResolve(0, 0);
    EXPECT_TRUE(httptest::pumpUntil([j] { return j->ended; }));
    httptest::pumpFor(0.05);  // the real answer arrives meanwhile and is ignored
    EXPECT_EQ(j->text(), (Lines{"error NetworkError(Error resolving host)"}));
    EXPECT_EQ(server.connections(), 0);
}

TEST(libs_AsyncHttp, UploadsAMultipartFile) {
    vvtest::LoopbackServer server(httptest::reply(OK_EMPTY));
    std::string content;
    for (int i = 0; i < 10000; i++) content += static_cast<char>('a' + i % 26);
    rt::Bytes* source = rt::Bytes::ofData(content.data(), content.size());
    auto* f = new AsyncHttp::FilePart();
    f->param = u"save";
    f->filename = u"slot1.sav";
    f->mimeType = u"application/octet-stream";
    f->size = source->length();
    struct Cursor : rt::Object {
        rt::Int at = 0;
    };
    auto* cursor = new Cursor();
    // Hands out at most 777 bytes a call, as a slow input would.
    f->io = [source, cursor](rt::Bytes* into, rt::Int pos, rt::Int len) {
        rt::Int n = std::min({len, 777, source->length() - cursor->at});
        into->blit(pos, source, cursor->at, n);
        cursor->at += n;
        return n;
    };
    AsyncHttp* r = httptest::to(server, "/upload");
    r->file = f;
    r->setParameter(u"player", u"x");
    Lines got = run(r, false, true);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string sent = server.requests()[0];
    std::string b = r->boundary.toStdString();
    EXPECT_GE(b.size(), 38u);
    EXPECT_EQ(b[0], '-');
    size_t bodyAt = sent.find("\r\n\r\n") + 4;
    std::string body = sent.substr(bodyAt);
    EXPECT_EQ(sent.substr(0, bodyAt),
              "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=" + b +
                  "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
                  "Connection: close\r\nAccept-Encoding: gzip, deflate\r\n\r\n");
    EXPECT_EQ(body, "--" + b + "\r\nContent-Disposition: form-data; name=\"player\"\r\n\r\nx\r\n--" + b +
                        "\r\nContent-Disposition: form-data; name=\"save\"; filename=\"slot1.sav\"\r\n"
                        "Content-Type: application/octet-stream\r\n\r\n" +
                        content + "\r\n--" + b + "--");
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 3], "progress up " + std::to_string(sent.size()) + "/" + std::to_string(sent.size()));
    EXPECT_EQ(Lines(got.end() - 2, got.end()), (Lines{"status 200", "data "}));
}

TEST(libs_AsyncHttp, IsUsedOnce) {
    auto* r = new AsyncHttp(u"http://no-such-host.invalid/");
    r->onError = [](libs::HttpError*) {};
    r->request();
    const std::function<void()> later[] = {
        [r] { r->request(); },
        [r] { r->request(true); },
        [r] { r->setParameter(u"a", u"b"); },
        [r] { r->setTimeout(1); },
        [r] { r->setIdleTimeout(1); },
    };
    for (const auto& f : later) {
        try {
            f();
            ADD_FAILURE() << "a started request accepted a change";
        } catch (const rt::Error& e) {
            EXPECT_STREQ(e.what(), "started");
        }
    }
    r->cancelled = true;
}

TEST(libs_AsyncHttp, ResolvesRedirectTargetsAgainstItsUrl) {
    auto* r = new AsyncHttp(u"http://h.example:81/dir/page?x=1");
    struct Case {
        const char16_t* target;
        const char16_t* resolved;
    };
    const Case cases[] = {
        {u"//cdn.example/p", u"http://cdn.example/p"},
        {u"/root", u"http://h.example:81/root"},
        {u"?y=2", u"http://h.example:81/dir/page?y=2"},
        {u"HTTPS://abs.example/z", u"HTTPS://abs.example/z"},
        {u"next", u"http://h.example:81/dir/next"},
    };
    for (const Case& c : cases) {
        rt::String target = rt::String::fromUnits(c.target);
        EXPECT_EQ(r->resolveUrl(target), rt::String::fromUnits(c.resolved)) << target.toStdString();
    }
    // A short host name does not confuse where the path starts.
    EXPECT_EQ((new AsyncHttp(u"http://a.io/x/y"))->resolveUrl(u"/z"), rt::String(u"http://a.io/z"));
}

TEST(libs_AsyncHttp, DefaultOnErrorRaisesTheErrorOutOfTheFrame) {
    auto* r = new AsyncHttp(u"http://no-such-host.invalid/");
    r->request();
    try {
        httptest::pumpUntil([] { return false; }, 10);
        ADD_FAILURE() << "the error never left the frame";
    } catch (const rt::Error& e) {
        auto* err = dynamic_cast<libs::HttpError*>(e.payload());
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(err->kind, libs::HttpError::Kind::NetworkError);
        EXPECT_EQ(err->text, rt::String(u"Error resolving host"));
        EXPECT_STREQ(e.what(), "NetworkError(Error resolving host)");
    }
    EXPECT_TRUE(r->cancelled);

    // Raised once only: a request that failed as it started stays among the actives until the
    // next update, and its time limit must not raise the error again there.
    httptest::ManualClock clock;
    auto* bad = new AsyncHttp(u"%");
    bad->setTimeout(1);
    bad->request();
    EXPECT_THROW(httptest::pumpUntil([] { return false; }, 10), rt::Error);
    rt::Clock::advance(5);
    EXPECT_NO_THROW(httptest::pumpFor(0.02));
    EXPECT_FALSE(AsyncHttp::getWorker()->actives->contains(bad));
}
