#include "tool/ServerApi.h"

#include <gtest/gtest.h>

#include "support/LocalPlayer.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Main.h"
#include "Options.h"
#include "libs/HttpFixture.h"
#include "mobile/Social.h"
#include "platform/Device.h"
#include "rt/Base64.h"
#include "rt/Clock.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Trace.h"
#include "src/SaveDirFixture.h"
#include "support/Errors.h"
#include "support/LoopbackServer.h"

namespace {

using Api = tool::ServerApi;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

// Every result a callback received, as "Error <message>" or "Data <JSON>".
struct Results : rt::Object {
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
    tool::ServerApi::Callback callback() {
        Results* self = this;
        return [self](tool::Result r) {
            self->lines->push(r.kind == tool::Result::Kind::Error ? u"Error " + r.message
                                                                  : u"Data " + rt::Json::stringify(r.value));
        };
    }
    Lines text() const {
        Lines out;
        for (const rt::String& s : *lines) out.push_back(s.toStdString());
        return out;
    }
};

std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); i++) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The form fields of a request as the server received it, in order.
Fields formOf(const std::string& request) {
    Fields out;
    std::size_t at = request.find("\r\n\r\n");
    if (at == std::string::npos) return out;
    std::string body = request.substr(at + 4);
    std::size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        std::size_t amp = body.find('&', start);
        std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        std::size_t eq = pair.find('=');
        out.emplace_back(percentDecoded(pair.substr(0, eq)), eq == std::string::npos ? "" : percentDecoded(pair.substr(eq + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

std::string fieldOf(const Fields& fields, const std::string& name) {
    for (const auto& f : fields)
        if (f.first == name) return f.second;
    return "(absent)";
}

std::string decoded64(const std::string& text) { return rt::Base64::decode(rt::String::fromUtf8(text))->toText().toStdString(); }

const std::string VERSION = "0000000000000000000000000000000000000000:2023-12-13";

class tool_ServerApi : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        Api::HOST = rt::String();
        Api::pfId = rt::String();
        Api::pfName = rt::String();
    }
    void TearDown() override {
        Api::HOST = rt::String();
        Api::pfId = rt::String();
        Api::pfName = rt::String();
        rt::Trace::output = nullptr;
        Main::ME = nullptr;
        unsetenv("VV_SERVER_HOST");
        fixture::SaveDir::TearDown();
    }

    static void loadOptions(const rt::String& uniqId) {
        Main::ME = new Main();
        Main::ME->options = new Options();
        Main::ME->options->uniqId = uniqId;
    }
    static void serveFrom(const vvtest::LoopbackServer& s) {
        Api::HOST = rt::String::fromUtf8("http://127.0.0.1:" + std::to_string(s.port()));
    }
    static bool waitFor(Results* r, rt::Int count) {
        return httptest::pumpUntil([r, count] { return r->lines->length() >= count; });
    }
};

std::string okJson(const std::string& body) { return httptest::response("200 OK", "Content-Type: application/json\r\n", body); }

}  // namespace

TEST(tool_ServerApi_Daily, SeedOfADay) {
    struct Case {
        rt::Int day;
        rt::Int seed;
    };
    for (Case c : {Case{0, 3062}, Case{1, 709}, Case{2, 47508}, Case{100, 29913}})
        EXPECT_EQ(Api::genDailySeed(c.day), c.seed) << c.day;
    EXPECT_EQ(Api::genDailySeed(-5), Api::genDailySeed(5));
    EXPECT_EQ(Api::genDailySeed(-2147483647 - 1), Api::genDailySeed(-2147483647 - 1)) << "the lowest day has a seed too";
}

TEST(tool_ServerApi_Daily, DayIndexAndParametersOfTheDailyRun) {
    struct Case {
        double nowMs;
        rt::Int dayIndex;
        const char* date;
        rt::Int index;
    };
    const Case cases[] = {
        {1500940800000.0, 0, "D0000000000", 0},      // 2017-07-25 00:00:00 UTC
        {1500940799999.0, -1, "D0000000000", 0},     // the millisecond before
        {1000000000000.0, -5798, "D0000000000", 0},  // long before
        {1501027200000.0, 1, "D0000000001", 1},      // 2017-07-26 00:00:00 UTC
        {1715954607000.0, 2488, "D0000002488", 2488},
    };
    for (const Case& c : cases) {
        rt::Clock::setWallOverride(c.nowMs);
        EXPECT_EQ(Api::getDayIndex(), c.dayIndex) << c.nowMs;
        tool::MobileParams p = Api::getMobileParams();
        EXPECT_EQ(p.date.toStdString(), c.date);
        EXPECT_EQ(p.index, c.index);
        EXPECT_EQ(p.seed, Api::genDailySeed(c.index));
        EXPECT_EQ(p.runId.toStdString(), "0");
        EXPECT_FALSE(p.user.has_value());
        EXPECT_TRUE(p.validVersion);
    }
    rt::Clock::clearWallOverride();
    rt::Clock::setWallOverride(1500940800000.0);
    EXPECT_EQ(Api::getMobileParams().seed, 3062);
    rt::Clock::clearWallOverride();
}

TEST_F(tool_ServerApi, PathMustStartWithASlash) {
    for (const char16_t* path : {u"", u"lastNews", u"http://elsewhere/x"})
        EXPECT_EQ(vvtest::errorOf([path] { Api::request(rt::String::fromUnits(path), nullptr, false, [](tool::Result) {}); }),
                  "Invalid URL")
            << rt::String::fromUnits(path).utf8();
    EXPECT_EQ(vvtest::errorOf([] { Api::request(rt::String(), nullptr, false, [](tool::Result) {}); }), "Invalid URL");
}

TEST_F(tool_ServerApi, WithoutAnInstallationIdNothingIsSent) {
    vvtest::LoopbackServer server(httptest::reply(okJson("{}")));
    ASSERT_TRUE(server.ok());
    serveFrom(server);
    auto* r = new Results();
    Api::getNews(r->callback());  // no options at all
    EXPECT_EQ(r->lines->length(), 0) << "the answer comes later, never inside the call";
    loadOptions(rt::String());  // options without an id
    Api::getNews(r->callback());
    ASSERT_TRUE(waitFor(r, 2));
    EXPECT_EQ(r->text(), (Lines{"Error Missing uniqId", "Error Missing uniqId"}));
    httptest::pumpFor(0.02);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(tool_ServerApi, RequestPostsTheStandardFieldsThenTheCallersOwn) {
    vvtest::LoopbackServer server(httptest::reply(okJson(R"({"rank":[1,2]})")));
    ASSERT_TRUE(server.ok());
    serveFrom(server);
    loadOptions(u"install-1");
    auto* params = new rt::Map<rt::String, rt::String>();
    params->set(u"platform", u"9");
    params->set(u"key_payload", u"secret");
    params->set(u"note", u"a b&c=é");
    auto* r = new Results();
    Api::request(u"/daily/leaderboard", params, std::nullopt, r->callback());
    ASSERT_TRUE(waitFor(r, 1));
    EXPECT_EQ(r->text(), (Lines{R"(Data {"rank":[1,2]})"}));
    ASSERT_EQ(server.requests().size(), 1u);
    std::string req = server.requests()[0];
    EXPECT_EQ(req.rfind("POST /daily/leaderboard HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // No platform user: the request goes out anonymous, and the key payload never leaves.
    EXPECT_EQ(formOf(req), (Fields{{"debug", "0"},
                                   {"version", VERSION},
                                   {"uniqId", "install-1"},
                                   {"platform", "9"},
                                   {"note", "a b&c=é"},
                                   {"uname", ""},
                                   {"pfId", ""}}));
}

TEST_F(tool_ServerApi, PlatformUserNamesTheRequestAndDigestsTheKeyPayload) {
    vvtest::LoopbackServer server(httptest::reply(okJson("{}")));
    ASSERT_TRUE(server.ok());
    serveFrom(server);
    loadOptions(u"install-1");
    Api::pfId = u"p-7";
    Api::pfName = u"Ann";
    auto* params = new rt::Map<rt::String, rt::String>();
    params->set(u"key_payload", u"secret");
    auto* r = new Results();
    Api::request(u"/x", params, true, r->callback());
    Api::getNews(r->callback());  // never with the user
    ASSERT_TRUE(waitFor(r, 2));
    ASSERT_EQ(server.requests().size(), 2u);
    Fields withUser = formOf(server.requests()[0]).size() == 7 ? formOf(server.requests()[0]) : formOf(server.requests()[1]);
    Fields news = formOf(server.requests()[0]).size() == 7 ? formOf(server.requests()[1]) : formOf(server.requests()[0]);
    EXPECT_EQ(fieldOf(withUser, "uname"), "Ann");
    EXPECT_EQ(fieldOf(withUser, "pfId"), "p-7");
    EXPECT_EQ(fieldOf(withUser, "key"), "ee405f8240c530bd6b042b1feed6389b63a2305d72a3b6760fbcbe6dcb52897f");
    EXPECT_EQ(fieldOf(withUser, "key_payload"), "(absent)");
    EXPECT_EQ(fieldOf(news, "uname"), "");
    EXPECT_EQ(fieldOf(news, "pfId"), "");
    EXPECT_EQ(fieldOf(news, "key"), "(absent)");
}

TEST_F(tool_ServerApi, RequestNeedingAPlatformUserFailsWithoutOne) {
    vvtest::LoopbackServer server(httptest::reply(okJson("{}")));
    ASSERT_TRUE(server.ok());
    serveFrom(server);
    loadOptions(u"install-1");
    auto* r = new Results();
    Api::request(u"/x", nullptr, true, r->callback());
    EXPECT_EQ(r->lines->length(), 0);
    ASSERT_TRUE(waitFor(r, 1));
    EXPECT_EQ(r->text(), (Lines{"Error Unable to retrieve userId"}));
    httptest::pumpFor(0.02);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(tool_ServerApi, AnswersBecomeResults) {
    loadOptions(u"install-1");
    struct Case {
        std::string reply;
        std::string result;
    };
    const Case cases[] = {
        {okJson(R"({"news":"hello","n":2})"), R"(Data {"news":"hello","n":2})"},
        {okJson(R"({"n":1,"error":"banned"})"), "Error banned"},
        {okJson(R"({"error":{"code":3}})"), "Error {code: 3}"},
        {okJson(R"({"error":null,"n":1})"), R"(Data {"error":null,"n":1})"},
        {okJson("[1,2]"), "Data [1,2]"},
        {okJson("null"), "Error Invalid JSON"},
        {okJson("<html>busy</html>"), "Error Invalid JSON"},
        {okJson(""), "Error Invalid JSON"},
        {httptest::response("500 Internal Server Error", "", "{}"), "Error ServerError(Http Status#500)"},
    };
    for (const Case& c : cases) {
        vvtest::LoopbackServer server(httptest::reply(c.reply));
        ASSERT_TRUE(server.ok());
        serveFrom(server);
        auto* r = new Results();
        Api::getNews(r->callback());
        ASSERT_TRUE(waitFor(r, 1)) << c.reply;
        EXPECT_EQ(r->text(), (Lines{c.result})) << c.reply;
    }
}

TEST_F(tool_ServerApi, UnreachableServerGivesTheClientsMessage) {
    loadOptions(u"install-1");
    int port = 0;
    {
        vvtest::LoopbackServer closed(httptest::reply(""));
        port = closed.port();
    }
    Api::HOST = rt::String::fromUtf8("http://127.0.0.1:" + std::to_string(port));
    auto* r = new Results();
    Api::getNews(r->callback());
    ASSERT_TRUE(waitFor(r, 1));
    EXPECT_EQ(r->text()[0].rfind("Error NetworkError(", 0), 0u) << r->text()[0];
}

TEST_F(tool_ServerApi, StatisticsPayloadAndRunStatistics) {
    vvtest::LoopbackServer server(httptest::reply(okJson(R"({"error":"ignored"})")));
    ASSERT_TRUE(server.ok());
    serveFrom(server);
    loadOptions(u"install-1");
    auto* console = new rt::Array<rt::String>();
    rt::Trace::output = [console](const rt::String& line) { console->push(line); };

    tool::StatsSource s;
    s.userId = u"user-1";
    s.monsters = new rt::Array<tool::StatsSource::MonsterStat>();
    s.monsters->push({u"Zombie", 5, 1, 2});
    s.biomes = new rt::Array<tool::StatsSource::BiomeStat>();
    s.biomes->push({u"PrisonStart", 3});
    s.fields = new rt::DynRecord();
    s.fields->set(u"deaths", rt::Int(4));
    s.fields->set(u"_cache", rt::Int(1));
    s.fields->set(u"", rt::Int(2));
    s.fields->set(u"monsters", rt::Int(9));
    s.fields->set(u"bestTime", 1.5);
    s.itemProgress = new rt::Array<tool::StatsSource::ItemProgress>();
    s.itemProgress->push({u"Sword", true});
    s.itemProgress->push({u"Bow", false});
    rt::Dyn run = rt::Dyn::record();
    run.setField(u"endKind", u"win");

    Api::sendStats(s, run);
    ASSERT_TRUE(httptest::pumpUntil([&server] { return server.requests().size() == 1; }));
    Fields form = formOf(server.requests()[0]);
    EXPECT_EQ(server.requests()[0].rfind("POST /stats/collect ", 0), 0u);
    EXPECT_EQ(decoded64(fieldOf(form, "data")),
              R"({"userId":"user-1","version":{"git":"0000000000000000000000000000000000000000","date":"2023-12-13"},)"
              R"("stats":{"monsters":{"Zombie":{"killed":5,"killedBy":1,"elites":2}},"biomes":{"PrisonStart":{"reached":3}},)"
              R"("deaths":4,"bestTime":1.5},"meta":{"Sword":{"unlocked":true,"lvl":0},"Bow":{"unlocked":false,"lvl":0}}})");
    EXPECT_EQ(decoded64(fieldOf(form, "runStats")), R"({"endKind":"win"})");
    EXPECT_EQ(fieldOf(form, "uname"), "");
    ASSERT_GE(console->length(), 1);
    EXPECT_EQ((*console)[0].toStdString(), "{\n\t\"endKind\": \"win\"\n}");

    tool::StatsSource bare;
    bare.userId = u"user-2";
    Api::sendStats(bare);
    ASSERT_TRUE(httptest::pumpUntil([&server] { return server.requests().size() == 2; }));
    EXPECT_EQ(fieldOf(formOf(server.requests()[1]), "runStats"), "(absent)");
}

TEST_F(tool_ServerApi, ScoresGoToThePlatformLeaderboard) {
    auto* console = new rt::Array<rt::String>();
    rt::Trace::output = [console](const rt::String& line) { console->push(line); };
    auto* r = new Results();

    Api::saveScore(-1, 30, r->callback());
    Api::saveScore(50, 0, r->callback());
    httptest::pumpFor(0.02);
    EXPECT_EQ(r->lines->length(), 0) << "refused scores never call back";
    ASSERT_EQ(console->length(), 2);
    EXPECT_EQ((*console)[0].toStdString(), "score -1 negatif on peut pas le mettre dans le leaderboard");
    EXPECT_EQ((*console)[1].toStdString(), "time_s 0 negatif on peut pas le mettre dans le leaderboard");
    EXPECT_FALSE(rt::File::exists(mobile::Social::leaderboardFile()));

    Api::saveScore(120, 95, r->callback());  // signed out
    ASSERT_TRUE(waitFor(r, 1));
    testsupport::signInLocalPlayer();
    Api::saveScore(120, 95, r->callback());
    ASSERT_TRUE(waitFor(r, 2));
    Api::saveScore(80, 60, r->callback());
    ASSERT_TRUE(waitFor(r, 3));
    EXPECT_EQ(r->text(),
              (Lines{"Error joueur non identifié",
                     R"(Data {"saved":true,"valid":true,"oldRank":null,"newRank":{"pos":1,"score":120,"time":10,"state":2,"run":10}})",
                     R"(Data {"saved":true,"valid":true,"oldRank":{"pos":1,"score":120,"time":10,"state":2,"run":10},)"
                     R"("newRank":{"pos":1,"score":120,"time":10,"state":2,"run":10}})"}));
    EXPECT_EQ((*console)[2].toStdString(), "on simule lenvoie a leadrboard de 120 et de 95");
}

TEST_F(tool_ServerApi, ScoresNeedASystemThatRanksThem) {
    rt::Int saved = platform::Device::osVersionMajor;
    platform::Device::osVersionMajor = 13;
    EXPECT_FALSE(Api::canSaveScore());
    platform::Device::osVersionMajor = 14;
    EXPECT_TRUE(Api::canSaveScore());
    platform::Device::osVersionMajor = saved;
}

TEST_F(tool_ServerApi, HostIsASettingWithADefault) {
    unsetenv("VV_SERVER_HOST");
    rt::String fallback = Api::hostSetting();
    EXPECT_TRUE(fallback.startsWith(u"https://")) << fallback.utf8();
    EXPECT_FALSE(fallback.endsWith(u"/"));
    setenv("VV_SERVER_HOST", "https://games.example.test/", 1);
    EXPECT_EQ(Api::hostSetting().toStdString(), "https://games.example.test");
}
