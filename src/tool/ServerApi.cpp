#include "tool/ServerApi.h"

#include "BiomeStat.h"
#include "MonsterStat.h"
#include "User.h"
#include "UserStats.h"
#include "binser/FieldAccess.h"
#include "binser/Serializable.h"
#include "tool/ItemMetaManager.h"
#include "tool/ItemProgress.h"

#include <cmath>
#include <cstdlib>

#include "Main.h"
#include "Options.h"
#include "gcore/MainLoop.h"
#include "libs/AsyncHttp.h"
#include "libs/GitVersion.h"
#include "libs/HttpError.h"
#include "mobile/Social.h"
#include "mobile/Utils.h"
#include "rt/Base64.h"
#include "rt/Bytes.h"
#include "rt/Clock.h"
#include "rt/Digest.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Num.h"
#include "rt/Trace.h"

// The address the game's server answers on when the environment names none. A reserved name
// that never resolves: a build that was given no server sends nothing anywhere.
#ifndef VV_DEFAULT_SERVER_HOST
#define VV_DEFAULT_SERVER_HOST "https://server.vevodo.invalid"
#endif

namespace tool {

namespace {

constexpr char16_t KEY_PAYLOAD[] = u"key_payload";
constexpr rt::Float MS_PER_DAY = 86400000;
constexpr rt::Int FIRST_DAY = 17372;  // 2017-07-25, in days since 1970-01-01

// Hands the result to the callback a millisecond from now, from the main loop.
void later(ServerApi::Callback callback, Result result) {
    gcore::MainLoop::delay([callback, result] { callback(result); }, 1);
}

// The server's answer: JSON, and a record with a non-null `error` says the request failed.
Result readAnswer(const rt::Bytes* body) {
    rt::Dyn parsed;
    try {
        parsed = rt::Json::parse(body ? body->toText() : rt::String::empty());
    } catch (const rt::Error&) {
        return Result::Error(u"Invalid JSON");
    }
    if (parsed.isNull()) return Result::Error(u"Invalid JSON");
    if (parsed.kind() == rt::Dyn::Kind::Record) {
        rt::Dyn error = parsed.field(u"error");
        if (!error.isNull()) return Result::Error(error.toString());
    }
    return Result::Data(parsed);
}

rt::Dyn rankOf(rt::Int score, rt::Int pos) {
    if (pos < 0) return rt::Dyn();
    rt::Dyn r = rt::Dyn::record();
    r.setField(u"pos", pos);
    r.setField(u"score", score);
    r.setField(u"time", rt::Int(10));
    r.setField(u"state", rt::Int(2));
    r.setField(u"run", rt::Int(10));
    return r;
}

rt::String base64Json(const rt::Dyn& value) { return rt::Base64::encode(rt::Bytes::ofText(rt::Json::stringify(value))); }

}  // namespace

rt::String ServerApi::HOST;
rt::String ServerApi::pfId;
rt::String ServerApi::pfName;

UserPlatform ServerApi::getPlatform() { return UserPlatform::Unknown; }

rt::String ServerApi::getPlatformName() { return u"Unknown Platform"; }

void ServerApi::getPfUser(rt::Fn<void(rt::String, rt::String)> callback) { callback(pfId, pfName); }

void ServerApi::request(const rt::String& path, rt::Map<rt::String, rt::String>* parameters,
                        std::optional<bool> withUser, Callback callback) {
    if (path.isNull() || !path.startsWith(u"/")) throw rt::Error(u"Invalid URL");
    Options* options = Main::ME ? Main::ME->options : nullptr;
    if (!options || options->uniqId.isNull()) {
        later(callback, Result::Error(u"Missing uniqId"));
        return;
    }
    if (HOST.isNull()) HOST = hostSetting();

    auto* req = new libs::AsyncHttp(HOST + path);
    req->setIdleTimeout(IDLE_TIMEOUT);
    req->setTimeout(TIMEOUT);
    req->setParameter(u"platform", rt::String::ofInt(static_cast<rt::Int>(getPlatform())));
    req->setParameter(u"debug", u"0");
    req->setParameter(u"version", libs::GitVersion::HASH + u":" + libs::GitVersion::BUILD_DATE);
    req->setParameter(u"uniqId", options->uniqId);
    rt::String keyPayload;
    if (parameters)
        for (const auto& p : *parameters) {
            // The payload of the request's key is only ever sent digested.
            if (p.key == rt::String(KEY_PAYLOAD)) {
                keyPayload = p.value;
                continue;
            }
            req->setParameter(p.key, p.value);
        }
    req->onData = [callback](rt::Bytes* body) { callback(readAnswer(body)); };
    req->onError = [callback](libs::HttpError* e) { callback(Result::Error(e->toString())); };

    if (withUser.has_value() && !*withUser) {
        req->setParameter(u"uname", u"");
        req->setParameter(u"pfId", u"");
        req->request(true);
        return;
    }
    bool send = true;
    getPfUser([&](rt::String id, rt::String name) {
        if (!id.isNull()) {
            req->setParameter(u"uname", name.isNull() ? rt::String::empty() : name);
            req->setParameter(u"pfId", id);
            if (!keyPayload.isNull()) req->setParameter(u"key", rt::Digest::sha256Hex(keyPayload + u":" + id));
        } else if (withUser.has_value()) {
            send = false;
        } else {
            req->setParameter(u"uname", u"");
            req->setParameter(u"pfId", u"");
        }
    });
    if (send)
        req->request(true);
    else
        later(callback, Result::Error(u"Unable to retrieve userId"));
}

void ServerApi::getNews(Callback callback) { request(u"/lastNews", nullptr, false, callback); }

void ServerApi::getLeaderboard(rt::Int rewindDays, Callback callback) {
    auto* params = new rt::Map<rt::String, rt::String>();
    params->set(u"rewindDays", rt::String::ofInt(rewindDays));
    request(u"/daily/leaderboard", params, std::nullopt, callback);
}

namespace {

// A saved value as the statistics send it: saved objects become records of their saved fields;
// anything else that text cannot hold is sent as null.
rt::Dyn plainValue(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Array: {
            auto* out = new rt::DynArray();
            for (const rt::Dyn& e : *v.asArray()) out->push(plainValue(e));
            return out;
        }
        case rt::Dyn::Kind::Record: {
            rt::Dyn out = rt::Dyn::record();
            for (const auto& f : *v.asRecord()) out.setField(f.key, plainValue(f.value));
            return out;
        }
        case rt::Dyn::Kind::Object: {
            auto* saved = dynamic_cast<binser::Serializable*>(v.asObject());
            if (!saved) return rt::Dyn();
            rt::Dyn out = rt::Dyn::record();
            for (const rt::String& name : *binser::FieldAccess::names(saved))
                out.setField(name, plainValue(binser::FieldAccess::get(saved, name)));
            return out;
        }
        default: return v;
    }
}

}  // namespace

StatsSource ServerApi::statsSourceOf(User* user) {
    StatsSource source;
    source.userId = rt::String::ofInt(user->userId);
    source.monsters = new rt::Array<StatsSource::MonsterStat>();
    source.biomes = new rt::Array<StatsSource::BiomeStat>();
    source.fields = new rt::DynRecord();
    source.itemProgress = new rt::Array<StatsSource::ItemProgress>();
    if (UserStats* stats = user->userStats) {
        if (stats->monsters)
            for (::MonsterStat* m : *stats->monsters) source.monsters->push({m->id, m->killed, m->killedBy, m->elites});
        if (stats->biomes)
            for (::BiomeStat* b : *stats->biomes) source.biomes->push({b->id, b->reached});
        for (const rt::String& name : *binser::FieldAccess::names(stats))
            source.fields->set(name, plainValue(binser::FieldAccess::get(stats, name)));
    }
    if (user->itemMeta)
        for (tool::ItemProgress* p : *user->itemMeta->itemProgress) source.itemProgress->push({p->itemId, p->unlocked});
    return source;
}

void ServerApi::sendStats(User* user, const rt::Dyn& runStats) { sendStats(statsSourceOf(user), runStats); }

rt::DynRecord* ServerApi::statsPayload(const StatsSource& source) {
    rt::Dyn monsters = rt::Dyn::record();
    if (source.monsters)
        for (const StatsSource::MonsterStat& m : *source.monsters) {
            rt::Dyn r = rt::Dyn::record();
            r.setField(u"killed", m.killed);
            r.setField(u"killedBy", m.killedBy);
            r.setField(u"elites", m.elites);
            monsters.setField(m.id, r);
        }
    rt::Dyn biomes = rt::Dyn::record();
    if (source.biomes)
        for (const StatsSource::BiomeStat& b : *source.biomes) {
            rt::Dyn r = rt::Dyn::record();
            r.setField(u"reached", b.reached);
            biomes.setField(b.id, r);
        }
    rt::Dyn stats = rt::Dyn::record();
    stats.setField(u"monsters", monsters);
    stats.setField(u"biomes", biomes);
    if (source.fields)
        for (const auto& f : *source.fields) {
            if (f.key.isNull() || f.key.length() == 0 || f.key.startsWith(u"_") || stats.hasField(f.key)) continue;
            stats.setField(f.key, f.value);
        }
    rt::Dyn meta = rt::Dyn::record();
    if (source.itemProgress)
        for (const StatsSource::ItemProgress& p : *source.itemProgress) {
            rt::Dyn r = rt::Dyn::record();
            r.setField(u"unlocked", p.unlocked);
            r.setField(u"lvl", rt::Int(0));
            meta.setField(p.itemId, r);
        }
    rt::Dyn version = rt::Dyn::record();
    version.setField(u"git", libs::GitVersion::HASH);
    version.setField(u"date", libs::GitVersion::BUILD_DATE);
    auto* payload = new rt::DynRecord();
    payload->set(u"userId", source.userId);
    payload->set(u"version", version);
    payload->set(u"stats", stats);
    payload->set(u"meta", meta);
    return payload;
}

void ServerApi::sendStats(const StatsSource& source, const rt::Dyn& runStats) {
    auto* params = new rt::Map<rt::String, rt::String>();
    params->set(u"data", base64Json(statsPayload(source)));
    if (!runStats.isNull()) {
        rt::Trace::write(rt::Json::stringify(runStats, u"\t"));
        params->set(u"runStats", base64Json(runStats));
    }
    request(u"/stats/collect", params, false, [](Result) {});
}

bool ServerApi::canSaveScore() { return mobile::Utils::getOSVersion() > 13; }

void ServerApi::saveScore(rt::Int score, rt::Int time, Callback callback) {
    if (score < 0) {
        rt::Trace::write(u"score " + rt::String::ofInt(score) + u" negatif on peut pas le mettre dans le leaderboard");
        return;
    }
    if (time <= 0) {
        rt::Trace::write(u"time_s " + rt::String::ofInt(time) + u" negatif on peut pas le mettre dans le leaderboard");
        return;
    }
    rt::Trace::write(u"on simule lenvoie a leadrboard de " + rt::String::ofInt(score) + u" et de " + rt::String::ofInt(time));
    mobile::Social::sendScoreToLeaderBoard(
        LEADERBOARD, score,
        [callback](bool ok, rt::String message, rt::Int oldScore, rt::Int oldPos, rt::Int newScore, rt::Int newPos) {
            if (!ok) {
                callback(Result::Error(message));
                return;
            }
            rt::Dyn r = rt::Dyn::record();
            r.setField(u"saved", true);
            r.setField(u"valid", true);
            r.setField(u"oldRank", rankOf(oldScore, oldPos));
            r.setField(u"newRank", rankOf(newScore, newPos));
            callback(Result::Data(r));
        });
}

rt::Int ServerApi::getDayIndex() { return rt::toInt(rt::Clock::nowMs() / MS_PER_DAY) - FIRST_DAY; }

rt::Int ServerApi::genDailySeed(rt::Int dayIndex) {
    double s = std::fabs(static_cast<double>(dayIndex)) + 131;
    for (int i = 0; i < 6; i++) s = std::fmod(s * 16807, 2147483647);
    return (rt::toInt(s) & 0x3FFFFFFF) % 65535;
}

MobileParams ServerApi::getMobileParams() {
    MobileParams p;
    p.index = getDayIndex();
    if (p.index < 0) p.index = 0;
    rt::String digits = rt::String::ofInt(p.index);
    while (digits.length() < 10) digits = u"0" + digits;
    p.date = u"D" + digits;
    p.seed = genDailySeed(p.index);
    p.runId = u"0";
    return p;
}

rt::String ServerApi::hostSetting() {
    const char* env = std::getenv("VV_SERVER_HOST");
    rt::String host = rt::String::fromUtf8(env && *env ? env : VV_DEFAULT_SERVER_HOST);
    while (host.endsWith(u"/")) host = host.substr(0, host.length() - 1);
    return host;
}

}  // namespace tool
