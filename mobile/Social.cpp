#include "mobile/Social.h"

#include "platform/GameCenterManager.h"

namespace mobile {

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
    // The service's screens appear over the game window's root.
    platform::GameCenterManager::shared()->initGCMngWithVc(platform::ViewController::root);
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

rt::String Social::leaderboardFile() { return platform::GameCenterManager::leaderboardsPath(); }

void Social::showAchievements() { platform::GameCenterManager::shared()->showAchievements(); }

void Social::showLeaderBoards() { platform::GameCenterManager::shared()->showLeaderBoards(); }

void Social::sendScoreToLeaderBoard(const rt::String& leaderboardId, rt::Int score, ScoreResult callback) {
    // The record keeps the game's callback until the service has answered.
    auto* record = new SocialListener();
    record->onScore = [callback](bool ok, const rt::String& message, rt::Int a, rt::Int b, rt::Int c, rt::Int d) {
        callback(ok, rt::String(message), a, b, c, d);
    };
    platform::GameCenterManager::shared()->sendScoreToLeaderBoardWithLeaderboardId(
        leaderboardId, score, [record](bool ok, const rt::String& message, rt::Int a, rt::Int b, rt::Int c, rt::Int d) {
            record->onScore(ok, message, a, b, c, d);
        });
}

void Social::reset() {
    _initialized = _initializing = isSignedIn = isSigningIn = false;
    onAuthenticatedChange = nullptr;
    socialListeners = nullptr;
    platform::GameCenterManager::reset();
}

}  // namespace mobile
