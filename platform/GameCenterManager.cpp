#include "platform/GameCenterManager.h"

#include <cstdio>

#include "gcore/MainLoop.h"
#include "mobile/FS.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Num.h"

namespace platform {

namespace {

GameCenterManager* instance = nullptr;

void log(const rt::String& line) { std::printf("%s\n", line.utf8()); }

// The service's records of one kind (identifier -> number). A missing file holds none; a damaged
// one is an error of the service.
rt::DynRecord* readRecords(const rt::String& p) {
    if (rt::File::exists(p)) {
        rt::Dyn d = rt::Json::parse(rt::File::getText(p));
        if (d.kind() == rt::Dyn::Kind::Record) return d.asRecord();
    }
    return rt::Dyn::record().asRecord();
}

void writeRecords(const rt::String& p, rt::DynRecord* records) {
    rt::File::createDirectory(p.substring(0, p.lastIndexOf(u"/")));
    rt::File::saveText(p, rt::Json::stringify(rt::Dyn(records), u"\t"));
}

}  // namespace

GameCenterManager* GameCenterManager::shared() {
    if (!instance) instance = new GameCenterManager();
    return instance;
}

void GameCenterManager::reset() { instance = nullptr; }

rt::String GameCenterManager::recordsPath() { return mobile::FS::getDocumentPath() + u"/achievements.json"; }

rt::String GameCenterManager::leaderboardsPath() { return mobile::FS::getDocumentPath() + u"/leaderboards.json"; }

void GameCenterManager::setConnectionStatusListenerWithListener(rt::Fn<void(bool, const rt::String&)> listener) {
    onConnectionStatusChange = listener;
}

void GameCenterManager::authenticate() {
    GameCenterManager* self = this;
    gcore::MainLoop::delay(
        [self] {
            self->authenticated = true;
            log(u"Authenticated to Game Center !");
            if (self->onConnectionStatusChange) self->onConnectionStatusChange(true, rt::String::empty());
            self->loadAchievements();
        },
        0);
}

void GameCenterManager::loadAchievements() {
    GameCenterManager* self = this;
    gcore::MainLoop::delay(
        [self] {
            rt::DynRecord* records = nullptr;
            try {
                records = readRecords(recordsPath());
            } catch (const rt::Error& e) {
                log(u"Error in loading achievements: " + e.message());
                return;
            }
            for (const rt::String& id : *records->keys()) {
                rt::Dyn v = records->get(id);
                if (v.isNumber()) self->earnedAchievements->set(id, v.asFloat());
            }
            log(u"achievement loaded");
        },
        0);
}

void GameCenterManager::reportAchievementWithAchievementID(const rt::String& identifier, rt::Float progress) {
    if (earnedAchievements->exists(identifier) && earnedAchievements->get(identifier) == 100) return;
    GameCenterManager* self = this;
    gcore::MainLoop::delay(
        [self, identifier, progress] {
            try {
                if (!self->authenticated) throw rt::Error(u"The local player is not authenticated.");
                rt::DynRecord* records = readRecords(recordsPath());
                // The service keeps the best progress it was told.
                rt::Dyn old = records->get(identifier);
                if (!old.isNumber() || old.asFloat() < progress) records->set(identifier, progress);
                writeRecords(recordsPath(), records);
            } catch (const rt::Error& e) {
                // A failed report leaves the cache as it was: the next report sends it again.
                log(e.message());
                return;
            }
            log(rt::String::empty());
            self->earnedAchievements->set(identifier, progress);
        },
        0);
}

void GameCenterManager::initGCMngWithVc(ViewController* vc) { viewController = vc; }

void GameCenterManager::present(GameCenterViewState state, rt::Array<rt::String>* lines) {
    if (!viewController) return;
    GameCenterViewController* screen = GameCenterViewController::create(state, lines);
    GameCenterManager* self = this;
    screen->gameCenterDelegate = [self](GameCenterViewController* s) { self->gameCenterViewControllerDidFinish(s); };
    viewController->present(screen);
}

void GameCenterManager::showAchievements() {
    // The service's own list: every achievement it holds for the player, with its progress.
    auto* lines = new rt::Array<rt::String>();
    try {
        rt::DynRecord* records = readRecords(recordsPath());
        auto* ids = records->keys();
        ids->sort([](const rt::String& a, const rt::String& b) { return a.compare(b); });
        for (const rt::String& id : *ids) {
            rt::Dyn v = records->get(id);
            if (!v.isNumber()) continue;
            rt::Float p = v.asFloat();
            lines->push(id + (p >= 100 ? rt::String(u"  unlocked") : u"  " + rt::String::ofInt(rt::toInt(p)) + u"%"));
        }
    } catch (const rt::Error& e) {
        log(u"Error in loading achievements: " + e.message());
    }
    present(GameCenterViewState::Achievements, lines);
}

void GameCenterManager::showLeaderBoards() {
    auto* lines = new rt::Array<rt::String>();
    try {
        rt::DynRecord* boards = readRecords(leaderboardsPath());
        auto* ids = boards->keys();
        ids->sort([](const rt::String& a, const rt::String& b) { return a.compare(b); });
        for (const rt::String& id : *ids) {
            rt::Dyn v = boards->get(id);
            if (v.isNumber()) lines->push(id + u"  #1  " + rt::String::ofInt(rt::toInt(v.asFloat())));
        }
    } catch (const rt::Error& e) {
        log(u"Leaderboard is inaccessible, please try again.");
    }
    present(GameCenterViewState::Leaderboards, lines);
}

void GameCenterManager::gameCenterViewControllerDidFinish(GameCenterViewController* screen) {
    if (viewController && viewController->presented == screen) viewController->dismiss();
}

void GameCenterManager::sendScoreToLeaderBoardWithLeaderboardId(const rt::String& identifier, rt::Int score,
                                                                 ScoreCompletion completion) {
    GameCenterManager* self = this;
    gcore::MainLoop::delay(
        [self, identifier, score, completion] {
            if (!self->authenticated) {
                completion(false, u"joueur non identifié", 0, 0, 0, 0);
                return;
            }
            rt::Int oldScore = -1, oldRank = -1, best = score;
            try {
                rt::DynRecord* boards = nullptr;
                try {
                    boards = readRecords(leaderboardsPath());
                } catch (const rt::Error&) {
                    // Damaged records hold no readable score: the submission starts them anew.
                    boards = rt::Dyn::record().asRecord();
                }
                rt::Dyn previous = boards->get(identifier);
                if (previous.isNumber()) {
                    oldScore = rt::toInt(previous.asFloat());
                    oldRank = 1;
                    if (oldScore > best) best = oldScore;
                }
                boards->set(identifier, best);
                writeRecords(leaderboardsPath(), boards);
            } catch (const rt::Error& e) {
                // A submission that did not reach the records is a failure, reported as one.
                completion(false, e.message(), 0, 0, 0, 0);
                return;
            }
            completion(true, rt::String::empty(), oldScore, oldRank, best, 1);
        },
        0);
}

bool GameCenterManager::isUnlockedAchievementWithAchievementID(const rt::String& identifier) {
    return earnedAchievements->exists(identifier) && earnedAchievements->get(identifier) == 100;
}

}  // namespace platform
