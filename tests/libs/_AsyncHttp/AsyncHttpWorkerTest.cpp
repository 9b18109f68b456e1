#include "libs/_AsyncHttp/AsyncHttpWorker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../HttpFixture.h"
#include "libs/AsyncHttp.h"

using httptest::response;
using httptest::run;
using libs::AsyncHttp;
using libs::_AsyncHttp::AsyncHttpWorker;
using Lines = std::vector<std::string>;

namespace {

const std::string OK_EMPTY = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";

AsyncHttpWorker* worker() { return AsyncHttp::getWorker(); }

}  // namespace

TEST(libs_AsyncHttp_AsyncHttpWorker, IsOneSharedWorker) {
    EXPECT_EQ(AsyncHttp::getWorker(), AsyncHttp::getWorker());
    EXPECT_EQ(AsyncHttp::WORKER, AsyncHttp::getWorker());
}

TEST(libs_AsyncHttp_AsyncHttpWorker, StartsEveryQueuedRequestAtItsNextUpdate) {
    vvtest::LoopbackServer server(httptest::reply(OK_EMPTY));
    AsyncHttp* a = httptest::to(server, "/a");
    AsyncHttp* b = httptest::to(server, "/b");
    httptest::Journal* ja = httptest::watch(a);
    httptest::Journal* jb = httptest::watch(b);
    a->request();
    b->request();
    EXPECT_EQ(worker()->queue->length(), 2);
    worker()->mainUpdate();
    EXPECT_TRUE(worker()->queue->isEmpty());
    EXPECT_TRUE(worker()->actives->contains(a));
    EXPECT_TRUE(worker()->actives->contains(b));
    EXPECT_TRUE(httptest::pumpUntil([ja, jb] { return ja->ended && jb->ended; }));
    EXPECT_EQ(ja->text(), (Lines{"status 200", "data "}));
    EXPECT_EQ(jb->text(), (Lines{"status 200", "data "}));
    EXPECT_TRUE(worker()->actives->isEmpty());
    EXPECT_TRUE(worker()->waitRead->isEmpty());
    EXPECT_TRUE(worker()->waitWrite->isEmpty());
}

TEST(libs_AsyncHttp_AsyncHttpWorker, StartsARequestQueuedByACallbackInTheSameUpdate) {
    vvtest::LoopbackServer server(httptest::reply(OK_EMPTY));
    auto* first = new AsyncHttp(u"%not a url");
    AsyncHttp* second = httptest::to(server, "/second");
    httptest::Journal* j2 = httptest::watch(second);
    first->onError = [second](libs::HttpError*) { second->request(); };
    first->request();
    worker()->mainUpdate();
    EXPECT_TRUE(worker()->queue->isEmpty());
    EXPECT_TRUE(worker()->actives->contains(second));
    EXPECT_NE(second->sock, nullptr);
    // The failed request was kept among the actives and leaves at the next update.
    EXPECT_TRUE(worker()->actives->contains(first));
    EXPECT_TRUE(first->cancelled);
    worker()->mainUpdate();
    EXPECT_FALSE(worker()->actives->contains(first));
    EXPECT_TRUE(httptest::pumpUntil([j2] { return j2->ended; }));
}

TEST(libs_AsyncHttp_AsyncHttpWorker, CancellingSilencesARequest) {
    // Under way: the server has the request and keeps silent.
    vvtest::LoopbackServer server(httptest::replyHeld(""));
    AsyncHttp* r = httptest::to(server, "/");
    httptest::Journal* j = httptest::watch(r, true);
    r->request();
    ASSERT_TRUE(httptest::pumpUntil([&] { return server.requests().size() == 1; }));
    httptest::pumpFor(0.01);
    j->lines->clear();
    r->cancelled = true;
    worker()->mainUpdate();
    EXPECT_TRUE(r->closed);
    EXPECT_FALSE(worker()->actives->contains(r));
    EXPECT_FALSE(worker()->waitRead->contains(r->sock));

    // Deliveries queued before the cancel: only the status still runs.
    worker()->onStatus(r, 200);
    worker()->onProgress(r, true, 1, 2, true);
    worker()->onError(r, libs::HttpError::NetworkError(u"late"));
    worker()->onComplete(r);
    worker()->runCallbacks();
    EXPECT_EQ(j->text(), (Lines{"status 200"}));

    // Not yet started: it still starts (its host is looked up) and closes at the next update.
    AsyncHttp* early = httptest::to(server, "/");
    httptest::Journal* je = httptest::watch(early);
    early->request();
    early->cancelled = true;
    worker()->mainUpdate();
    EXPECT_NE(early->sock, nullptr);
    EXPECT_TRUE(worker()->actives->contains(early));
    worker()->mainUpdate();
    EXPECT_FALSE(worker()->actives->contains(early));
    EXPECT_TRUE(early->closed);
    httptest::pumpFor(0.05);
    EXPECT_TRUE(je->text().empty());
}

TEST(libs_AsyncHttp_AsyncHttpWorker, ReportsRedirectsWithoutFollowingThem) {
    struct Case {
        const char* name;
        std::string reply;
        Lines journal;  // "PORT" stands for the server's port
    };
    const Case cases[] = {
        {"302 with a location in any case", response("302 Found", "LOCATION: /next\r\n", "moved"),
         {"status 302", "redirect http://127.0.0.1:PORT/next", "data moved"}},
        {"301 with an absolute location", response("301 Moved", "location: https://other.example/\r\n", "gone"),
         {"status 301", "redirect https://other.example/", "data gone"}},
        {"302 without a location", response("302 Found", "", "lost"),
         {"status 302", "error ProtocolError(Redirect Location missing)"}},
        {"303 is not a redirect here", response("303 See Other", "Location: /x\r\n", "see"),
         {"status 303", "data see"}},
        {"307 is not a redirect here", response("307 Temporary", "Location: /x\r\n", "temp"),
         {"status 307", "data temp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vvtest::LoopbackServer server(httptest::reply(c.reply));
        Lines expected = c.journal;
        for (std::string& line : expected) {
            size_t at = line.find("PORT");
            if (at != std::string::npos) line.replace(at, 4, std::to_string(server.port()));
        }
        EXPECT_EQ(run(httptest::to(server, "/dir/page")), expected);
        EXPECT_EQ(server.requests().size(), 1u) << "a redirect is never followed";
    }
}

TEST(libs_AsyncHttp_AsyncHttpWorker, StatusesOutsideTheSuccessRangeAreServerErrors) {
    struct Case {
        const char* status;
        Lines journal;
    };
    const Case cases[] = {
        {"404 Not Found", {"status 404", "error ServerError(Http Status#404)"}},
        {"500 Oops", {"status 500", "error ServerError(Http Status#500)"}},
        {"199 Early", {"status 199", "error ServerError(Http Status#199)"}},
        {"399 Odd", {"status 399", "data body"}},
        {"200 OK", {"status 200", "data body"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        vvtest::LoopbackServer server(httptest::reply(response(c.status, "", "body")));
        AsyncHttp* r = httptest::to(server, "/");
        EXPECT_EQ(run(r), c.journal);
        EXPECT_TRUE(r->closed);
    }
}

TEST(libs_AsyncHttp_AsyncHttpWorker, EnforcesTheTimeLimits) {
    struct Case {
        const char* name;
        rt::Float timeout, idle;
        rt::Float quiet;  // seconds after the request is sent with nothing reported
        const char* error;
    };
    const Case cases[] = {
        {"idle", 20, 10, 9.9, "error NetworkError(IdleTimeout)"},
        {"total, no idle limit", 20, 0, 19.9, "error NetworkError(Timeout)"},
        {"both at once: the total first", 10, 10, 9.9, "error NetworkError(Timeout)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        httptest::ManualClock clock;
        vvtest::LoopbackServer server(httptest::replyHeld(""));
        AsyncHttp* r = httptest::to(server, "/");
        r->setTimeout(c.timeout);
        r->setIdleTimeout(c.idle);
        httptest::Journal* j = httptest::watch(r);
        r->request();
        ASSERT_TRUE(httptest::pumpUntil([&] { return server.requests().size() == 1; }));
        httptest::pumpFor(0.01);
        rt::Clock::advance(c.quiet);
        httptest::pumpFor(0.02);
        EXPECT_TRUE(j->text().empty());
        rt::Clock::advance(0.2);
        EXPECT_TRUE(httptest::pumpUntil([j] { return j->ended; }, 2));
        EXPECT_EQ(j->text(), (Lines{c.error}));
        EXPECT_FALSE(worker()->actives->contains(r));
    }
}

TEST(libs_AsyncHttp_AsyncHttpWorker, LimitsUnforcedProgressTo30ASecond) {
    httptest::ManualClock clock;
    auto* r = new AsyncHttp(u"http://unused.invalid/");
    httptest::Journal* j = httptest::watch(r, true);
    r->lastProgress = rt::Clock::stamp();
    struct Step {
        rt::Float after;  // seconds since the previous step
        bool force;
    };
    const Step steps[] = {{0.01, false}, {0.03, false}, {0.001, false}, {0.001, true}, {0.034, false}};
    rt::Int i = 0;
    for (const Step& s : steps) {
        rt::Clock::advance(s.after);
        worker()->onProgress(r, true, ++i, 10, s.force);
    }
    worker()->runCallbacks();
    // 0.01 s and 0.001 s after a passed event are too soon; 0.04 s and 0.034 s are not.
    EXPECT_EQ(j->text(), (Lines{"progress down 2/10", "progress down 4/10", "progress down 5/10"}));
}
