#include "mobile/Social.h"

#include "gcore/MainLoop.h"
#include "mobile/FS.h"
#include "platform/GameCenterManager.h"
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

bool Social::_initialized = false;
bool Social::_initializing = false;
bool Social::isSignedIn = false;
bool Social::isSigningIn = false;
rt::Fn<void(bool)> Social::onAuthenticatedChange;
rt::Array<SocialListener*>* Social::socialListeners = nullptr;

bool Social::init(rt::Fn<void(bool, bool)> onInit) {
    if (_initialized) return true;
    if (_initializing) return false;
    _initializing = true;
    auto* record = new SocialListener();
    record->onInit = [onInit](bool success, bool startSignIn) {
        _initializing = false;
        _initialized = success;
        if (success) addConnectionStatusListener(&Social::onStatus);
        if (onInit) onInit(success, startSignIn);
    };
    // Every status the service reports goes to each listener in order.
    platform::GameCenterManager::shared()->setConnectionStatusListenerWithListener(
        [](bool connected, const rt::String& message) {
            if (!socialListeners) return;
            for (rt::Int i = 0; i < socialListeners->length(); i++) {
                SocialListener* l = (*socialListeners)[i];
                if (l->onConnectionStatus) l->onConnectionStatus(connected, message);
            }
        });
    // Starting the bridge always succeeds, at once.
    record->onInit(true, true);
    return _initialized;
}

void Social::authenticate() {
    isSigningIn = true;
    platform::GameCenterManager::shared()->authenticate();
}

void Social::addConnectionStatusListener(rt::Fn<void(bool, const rt::String&)> listener) {
    if (!socialListeners) socialListeners = new rt::Array<SocialListener*>();
    for (SocialListener* l : *socialListeners)
        if (l->onConnectionStatus.sameFunction(listener)) return;
    auto* record = new SocialListener();
    record->onConnectionStatus = listener;
    socialListeners->push(record);
}

void Social::onStatus(bool connected, const rt::String&) {
    isSigningIn = false;
    if (isSignedIn == connected) return;
    isSignedIn = connected;
    if (onAuthenticatedChange) onAuthenticatedChange(connected);
}

void Social::reportAchievement(const rt::String& identifier, rt::Int progress) {
    if (identifier.isNull() || identifier.length() == 0) return;
    if (progress < 0) progress = 0;
    if (progress > 100) progress = 100;
    platform::GameCenterManager::shared()->reportAchievementWithAchievementID(identifier, progress);
}

bool Social::isUnlockedAchievement(const rt::String& identifier) {
    return platform::GameCenterManager::shared()->isUnlockedAchievementWithAchievementID(identifier);
}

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

void Social::reset() {
    _initialized = _initializing = isSignedIn = isSigningIn = false;
    onAuthenticatedChange = nullptr;
    socialListeners = nullptr;
    platform::GameCenterManager::reset();
}

}  // namespace mobile
