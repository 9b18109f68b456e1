#include "mobile/Social.h"

#include "gcore/MainLoop.h"
#include "mobile/FS.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Num.h"

namespace mobile {

namespace {

// The best score of each leaderboard; an unreadable file counts as no scores at all.
rt::Dyn readBoards() {
    rt::String path = Social::leaderboardFile();
    try {
        if (rt::File::exists(path)) {
            rt::Dyn v = rt::Json::parse(rt::File::getText(path));
            if (v.kind() == rt::Dyn::Kind::Record) return v;
        }
    } catch (const rt::Error&) {
    }
    return rt::Dyn::record();
}

}  // namespace

bool Social::isSignedIn = false;

rt::String Social::leaderboardFile() { return FS::getDocumentPath() + u"/leaderboards.json"; }

void Social::sendScoreToLeaderBoard(const rt::String& leaderboardId, rt::Int score, ScoreResult callback) {
    if (!isSignedIn) {
        gcore::MainLoop::delay([callback] { callback(false, u"joueur non identifié", 0, 0, 0, 0); }, 0);
        return;
    }
    rt::Dyn boards = readBoards();
    rt::Dyn previous = boards.field(leaderboardId);
    bool had = previous.isNumber();
    rt::Int oldScore = had ? rt::toInt(previous.asFloat()) : -1;
    rt::Int best = had && oldScore > score ? oldScore : score;
    boards.setField(leaderboardId, best);
    rt::String message = rt::String::empty();
    bool ok = true;
    try {
        rt::File::saveText(leaderboardFile(), rt::Json::stringify(boards, u"\t"));
    } catch (const rt::Error& e) {
        ok = false;
        message = e.message();
    }
    rt::Int oldRank = had ? 1 : -1;
    gcore::MainLoop::delay(
        [=] {
            if (ok)
                callback(true, message, oldScore, oldRank, best, 1);
            else
                callback(false, message, 0, 0, 0, 0);
        },
        0);
}

}  // namespace mobile
