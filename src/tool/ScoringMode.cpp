#include "tool/ScoringMode.h"

#include <cmath>

#include "AssistModeData.h"
#include "Audio.h"
#include "Boot.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "level/LevelAudio.h"
#include "libs/data/GetText.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/GameData.h"
#include "tool/MusicManager.h"
#include "ui/ModalPopUp.h"

namespace tool {

namespace {

constexpr const char16_t* LEVELS[] = {u"S_PrisonStart", u"S_SewerShort",  u"S_PrisonDepths", u"S_AncientTemple",
                                      u"S_Ossuary",     u"S_SewerDepths", u"S_Castle",       u"S_AncientTempleAlt"};
constexpr rt::Int LEVEL_COUNT = 8;

rt::String message(const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s)) : s;
}

}  // namespace

const rt::Int ScoringMode::END_KEY = libs::Cooldown::key(u"end");

ScoringMode::ScoringMode(pr::Game* game) : game(game) {}

void ScoringMode::initScore() {
    isFail = false;
    Options* options = Main::ME ? Main::ME->options : nullptr;
    if (options && options->assistMode && options->assistMode->enabled) {
        startedWithAssistMode = true;
        if (game && game->delayer) game->delayer->addS(rt::String(), [this] { showAssistNotice(); }, 0.1);
    } else {
        startedWithAssistMode = false;
    }
    initialTimeS = TIME_LIMIT_S;
}

void ScoringMode::showAssistNotice() {
    if (!game || game->destroyed) return;
    game->paused = true;
    if (game->curLevel && game->curLevel->lAudio) game->curLevel->lAudio->pause();
    libs::gfx::slib::SpriteLib::TMOD = 0;
    // The HUD is hidden here and shown again on close once it exists.
    ui::ModalPopUp* popUp = ui::ModalPopUp::create();
    popUp->text(message(ASSIST_NOTICE_TITLE), ASSIST_NOTICE_TITLE_COLOR);
    popUp->text(message(ASSIST_NOTICE_BODY));
    pr::Game* g = game;
    popUp->onClose = [g] {
        if (!g->destroyed) g->resume();
    };
}

rt::Int ScoringMode::getBonusPoints() {
    rt::Int n = scoreBonusStacks ? scoreBonusStacks() : 0;
    return n > 0 ? BONUS_PER_STACK * n : 0;
}

rt::Int ScoringMode::addScore(rt::Int points) {
    rt::Int total = points + getBonusPoints();
    exploScore += total;
    return total;
}

rt::Float ScoringMode::getTimeLeftS() {
    if (!game || !game->data) return 0;
    return initialTimeS - game->data->gameTimeS;
}

void ScoringMode::startBossBattle() {
    isBossBattle = true;
    // The scoring panel of the HUD is refreshed here once it exists.
    if (onBossBattle) onBossBattle();
}

void ScoringMode::endScoring() {
    if (Audio::ME) {
        if (auto* jingle = MusicManager::get(u"daily_victory")) Audio::ME->playJingle(jingle);
        Audio::ME->stopMusic(0);
    }
    if (Boot::ME) Boot::ME->slowMo(1.5, 0.35, true);
    isSuccess = true;
    // The scoring panel of the HUD is refreshed here once it exists.
    if (game && game->cd) game->cd->setF(END_KEY, std::floor(game->cd->baseFps * END_DELAY_S * 1000) / 1000);
}

void ScoringMode::update() {
    if (!isSuccess) {
        if (!game || !game->data || initialTimeS - game->data->gameTimeS < MIN_TIME_LEFT_S) {
            isFail = true;
            if (openEndScreen) openEndScreen();
        }
        return;
    }
    if (!game || !game->cd || game->cd->has(END_KEY)) return;
    game->cd->setF(END_KEY, std::floor(game->cd->baseFps * END_DELAY_S * 1000) / 1000);
    if (!(hasBlueprintDrops && hasBlueprintDrops()) && openEndScreen) openEndScreen();
}

rt::String ScoringMode::getLevel(rt::Int dayIndex) {
    if (dayIndex < 0) return rt::String();
    return rt::String::fromUnits(LEVELS[dayIndex % LEVEL_COUNT]);
}

}  // namespace tool
