#pragma once
// The game's small client of its web service, and the daily challenge's parameters. Three kinds
// of requests go to the server (the latest news, a daily leaderboard, the statistics sent at the
// end of a run), each a POST of form fields over HTTPS whose answer is JSON; the daily run's day
// index and seed are computed here; a daily-challenge score goes to the platform's leaderboard
// instead of the web service. Everything is static and asynchronous: a call returns at once and
// its callback runs later on the game thread, from the HTTP worker's step of the main loop or
// from a main-loop event due a millisecond later.
#include <optional>

#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class User;

namespace tool {

// The platform a player's account belongs to, in this order; this build reports Unknown.
enum class UserPlatform : rt::Int { Unknown, Steam, Gog, __ZUDE__Discord, Origin, GDKWindows, Epic, Stadia };

// What a server request gives its callback: Error(message) or Data(the parsed answer).
struct Result {
    enum class Kind : rt::Int { Error, Data };

    static Result Error(const rt::String& message) { return Result{Kind::Error, message, rt::Dyn()}; }
    static Result Data(const rt::Dyn& value) { return Result{Kind::Data, rt::String(), value}; }

    Kind kind = Kind::Error;
    rt::String message;  // Error only
    rt::Dyn value;       // Data only: records, lists and scalars
};

// A player's place in a daily leaderboard.
struct RankRecord {
    rt::Int pos = 0;
    rt::Int score = 0;
    rt::Int time = 0;
    rt::Int state = 0;
    rt::Int run = 0;
};

// The parameters of today's daily run.
struct MobileParams {
    rt::String date;  // "D" + the day index on ten digits
    rt::Int index = 0;
    rt::Int seed = 0;
    rt::String runId;
    std::optional<RankRecord> user;
    bool validVersion = true;
};

// What the statistics request reads of the profile: its id, its lifetime statistics and its
// item progress.
struct StatsSource {
    struct MonsterStat {
        rt::String id;
        rt::Int killed = 0;
        rt::Int killedBy = 0;
        rt::Int elites = 0;
    };
    struct BiomeStat {
        rt::String id;
        rt::Int reached = 0;
    };
    struct ItemProgress {
        rt::String itemId;
        bool unlocked = false;
    };

    rt::String userId;
    rt::Array<MonsterStat>* monsters = nullptr;  // one per monster kind met
    rt::Array<BiomeStat>* biomes = nullptr;      // one per level reached
    // Every other field of the statistics object, by name, with its current value.
    rt::DynRecord* fields = nullptr;
    rt::Array<ItemProgress>* itemProgress = nullptr;
};

class ServerApi {
public:
    using Callback = rt::Fn<void(Result)>;

    // -- the player on the platform's user service --
    static UserPlatform getPlatform();
    static rt::String getPlatformName();
    // Calls back at once with pfId and pfName.
    static void getPfUser(rt::Fn<void(rt::String, rt::String)> callback);

    // -- requests --
    // Posts the standard fields and the caller's parameters to HOST + path. withUser true needs
    // a platform user; absent sends without one when there is none. Throws "Invalid URL" for a
    // path that does not start with "/".
    static void request(const rt::String& path, rt::Map<rt::String, rt::String>* parameters,
                        std::optional<bool> withUser, Callback callback);
    static void getNews(Callback callback);
    static void getLeaderboard(rt::Int rewindDays, Callback callback);
    // The profile's statistics (and the run's, when given) to "/stats/collect"; the answer is
    // not read.
    static void sendStats(const StatsSource& source, const rt::Dyn& runStats = rt::Dyn());
    // The same from a profile: its id, its statistics and its item progress.
    static void sendStats(User* user, const rt::Dyn& runStats = rt::Dyn());
    static StatsSource statsSourceOf(User* user);
    // The record sendStats sends, Base64-encoded, as "data".
    static rt::DynRecord* statsPayload(const StatsSource& source);

    // -- daily challenge --
    static bool canSaveScore();
    // Posts a daily-challenge score (time in whole seconds) to the platform's leaderboard; a
    // negative score or a time of zero or less is only printed, and never calls back.
    static void saveScore(rt::Int score, rt::Int time, Callback callback);
    // Days since 2017-07-25 (UTC), the day changing at 00:00 UTC.
    static rt::Int getDayIndex();
    // The seed of a day's run: six steps of the game's Park-Miller generator seeded with the
    // day, folded below 65535.
    static rt::Int genDailySeed(rt::Int dayIndex);
    static MobileParams getMobileParams();

    // -- settings --
    // The server's address as configured: the environment's VV_SERVER_HOST, else the build's
    // default; a trailing "/" is dropped.
    static rt::String hostSetting();

    // -- state --
    static rt::String HOST;    // scheme and host, no trailing "/"; null until first needed
    static rt::String pfId;    // the player's id on the platform's user service; nothing sets it
    static rt::String pfName;  // that player's display name

    static constexpr rt::Float IDLE_TIMEOUT = 10;  // seconds
    static constexpr rt::Float TIMEOUT = 20;       // seconds
    static constexpr char16_t LEADERBOARD[] = u"score_daily_challenge";
};

}  // namespace tool
