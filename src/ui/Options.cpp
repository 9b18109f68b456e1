#include "ui/Options.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "CustomGameData.h"
#include "Data.h"
#include "FoodKind.h"
#include "Lang.h"
#include "Main.h"
#include "src/Options.h"  // the player's settings (this folder has its own Options.h)
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "g2d/Flow.h"
#include "g2d/Graphics.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tweenie.h"
#include "mobile/Utils.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "gcore/Cursor.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "g2d/Tile.h"
#include "pl/RenderScaler.h"
#include "pl/ui/TouchControls.h"
#include "tool/Save.h"
#include "pl/TouchController.h"
#include "pr/TitleScreen.h"
#include "pr/Game.h"
#include "rt/Dyn.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/GameData.h"
#include "tool/MusicManager.h"
#include "gcore/Event.h"
#include "ui/AssistMode.h"
#include "ui/BG.h"
#include "ui/Confirmation.h"
#include "ui/ControlLabel.h"
#include "ui/OptionWidget.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

Options* Options::ME = nullptr;

namespace {

constexpr rt::Int ACT_UP = 10, ACT_DOWN = 12, ACT_CANCEL = 16;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const rt::String& id, const rt::String& fallback = rt::String()) {
    return Lang::t ? rt::String(Lang::t->get(id, nullptr, fallback)) : id;
}

rt::Int colorOf(const rt::String& code, rt::Int fallback = 0xFFFFFF) {
    if (Text::COLORS && Text::COLORS->exists(code)) return Text::COLORS->get(code);
    return fallback;
}

::Options* opts() { return Main::ME->options; }

bool hasActiveGamepad() {
    tool::Controller* c = Boot::ME->controller;
    return c->activeGamepads && c->activeGamepads->length() > 0;
}

// A toggle's callback: flips the field and gives its new value.
rt::Fn<bool()> flip(bool ::Options::*field) {
    return [field] {
        ::Options* o = opts();
        o->*field = !(o->*field);
        return o->*field;
    };
}

}  // namespace

// -- life cycle --

Options* Options::construct(Process* pauseUI, std::optional<OptionsSection> section,
                            std::optional<bool> useCustomBindings) {
    dbg = new rt::Array<g2d::Object*>();
    ME = this;
    killOnBack = section.has_value();
    curSection = section.value_or(OptionsSection::S_Main);
    mainSection = OptionsSection::S_Main;
    OptionsBase::construct(pauseUI);

    std::optional<bool> custom = useCustomBindings;
    if (!custom && pauseUI) {
        pr::Game* g = pr::Game::ME;
        custom = g && g->data && g->data->cgData ? g->data->cgData->useCustomBindings : false;
    }
    if (custom) {
        opts()->isEditingCustomBindings = *custom;
        Boot::ME->controller->useCustomBindings = *custom;
    }
    return this;
}

void Options::onDispose() {
    OptionsBase::onDispose();
    if (ME == this) ME = nullptr;
}

// -- sections --

void Options::buildCurSection() {
    if (curSection != OptionsSection::S_Stream) streamStatus = std::nullopt;
    switch (curSection) {
        case OptionsSection::S_Main: showMain(); break;
        case OptionsSection::S_Video: showVideo(); break;
        case OptionsSection::S_Accessibility: showAccessibility(); break;
        case OptionsSection::S_Food: showFood(); break;
        case OptionsSection::S_Lang: showLang(); break;
        case OptionsSection::S_Credits: showCredits(); break;
        case OptionsSection::S_Gamepad: showGamepad(); break;
        case OptionsSection::S_GamepadRebind: showGamepadRebind(); break;
        case OptionsSection::S_Touch: showTouchInput(); break;
        case OptionsSection::S_Keyboard: showKeyboard(); break;
        case OptionsSection::S_KeyboardRebind: showKeyboardRebind(); break;
        case OptionsSection::S_Sound: showSound(); break;
        case OptionsSection::S_Music: showMusic(); break;
        case OptionsSection::S_SfxVol: showSfxVolumes(); break;
        case OptionsSection::S_GP: showGP(); break;
        default: break;
    }
}

bool Options::isOnAModSection() { return curSection == OptionsSection::S_Mods; }

void Options::showMain() {
    if (Audio::ME) Audio::ME->fadeModalEffect(1);
    title->set_text(tr(u"39dd320e8c4e9f06b35e0be0b4942ac2022fb9c1"));
    bool pad = pl::TouchController::get_hasActivePad();
    rt::Int W = stageW();
    rt::Float ps = p();
    g2d::Flow* row = nullptr;
    g2d::Flow* cols[2] = {nullptr, nullptr};
    rt::Int rowW = W - mainContentFlow->paddingLeft - mainContentFlow->paddingRight;
    if (!pad) {
        row = g2d::Flow::create(mainContentFlow);
        row->set_verticalAlign(g2d::FlowAlign::Middle);
        row->set_minWidth(rowW);
        row->set_maxWidth(rowW);
        for (g2d::Flow*& c : cols) {
            c = g2d::Flow::create(row);
            c->set_isVertical(true);
            c->set_verticalSpacing(trunc(15 * ps));
        }
    }
    rt::Int indent = pad ? 5 : 0;
    Options* self = this;
    auto open = [self](OptionsSection s) { return [self, s] { self->setSection(s); }; };
    auto entry = [this, indent](const rt::String& id, rt::Fn<void()> action) {
        addSimpleWidget(tr(id), std::nullopt, action, indent);
    };
    if (hasActiveGamepad()) entry(u"a3b6d70135ce6946a02acdb23b101d78ea83e4c7", open(OptionsSection::S_Gamepad));
    if (!hasActiveGamepad() && !pad) entry(u"3d337f2fdf5946ff96c54508b03d92d4d601247d", open(OptionsSection::S_Touch));
    entry(u"e04c712a3059820a8d5de54173132b569c3589c6", open(OptionsSection::S_GP));
    entry(u"304f6ca42f3628d7ffddb78646cd02a93a0164a7", open(OptionsSection::S_Video));
    entry(u"011605f3a59ab01e65b4e1eca4316c193f066545", open(OptionsSection::S_Accessibility));
    entry(u"fe8fcb126cb4faf8bfaa5921589b55304c5f226f", open(OptionsSection::S_Sound));
    entry(u"6619264a4b579c12049b2a04101f788d4e5ddc9a", open(OptionsSection::S_Lang));
    entry(u"9cbcf5be0e9ddfaecac482deb7d763a030a48b01", open(OptionsSection::S_Food));
    if (pad) entry(u"293a6081d95bcf4e4e2260f643419b395ee21a65", open(OptionsSection::S_Credits));
    if (!pauseUI)
        entry(u"a5398f5dce8ab857c6e2d377040e0c575498f5fd", [self] {
            // The assisted mode opens over this menu, which keeps running below it empty; the
            // resize when it closes builds this section again.
            self->mainContentFlow->removeChildren();
            self->mainFlow->removeChildren();
            for (OptionWidget* w : *self->widgets) w->remove();
            self->clean();
            AssistMode::create(self->pauseUI, true);
        });
    if (pad) entry(u"402988a77201f6125772ad8790869dbf003f8e15", [self] { self->askReset(false); });
    if (pad) return;

    // Two columns: entries alternate left and right, and the two column centres sit at the same
    // distance c either side of the row's middle.
    for (rt::Int i = 0; i < widgets->length(); i++) cols[i % 2]->addChild((*widgets)[i]);
    cols[0]->reflow();
    cols[1]->reflow();
    rt::Float wL = ceilInt(cols[0]->calculatedWidth), wR = ceilInt(cols[1]->calculatedWidth);
    rt::Float h = rowW / 2;
    rt::Float c = ceilInt((h - wR) / 3 + wR / 2);
    row->set_paddingRight(ceilInt(h - c - wR / 2));
    row->set_paddingLeft(ceilInt(h - c - wL / 2));
    row->set_horizontalSpacing(rowW - (wR + wL + row->paddingLeft + row->paddingRight));
    row->reflow();
}

void Options::askReset(bool touchOnly) {
    Options* self = this;
    if (touchOnly) {
        Confirmation::create(this, tr(u"7a596b76b62b2bc005e3e96a3f9fb69f292b4771"),
                             [self] {
                                 self->refreshInput = true;
                                 opts()->resetTouchControls();
                                 libs::Process::resizeAll();
                             },
                             [] {});
        return;
    }
    Confirmation::create(this, tr(u"8a9510a1d6cfa85bb02ee0c038d1aadf4b3b5ac0"),
                         [self] {
                             self->refreshInput = true;
                             ::Options::reset();
                             libs::Process::resizeAll();
                         },
                         [] {});
}

void Options::initControlLabel() {
    Options* self = this;
    auto def = [](rt::Array<rt::Int>* acts, const rt::String& label, rt::Fn<bool()> cond, rt::Fn<void()> onTap) {
        auto* d = new ControlDef();
        d->acts = acts;
        d->label = label;
        d->cond = cond;
        d->onAdd = [onTap](ControlLabel* cl) {
            cl->set_enableInteractive(true);
            cl->interactive->set_cursor(gcore::Cursor::Button());
            cl->onRelease = [onTap](gcore::Event*) { onTap(); };
        };
        return d;
    };
    auto unlocked = [self](rt::Fn<void()> f) {
        return [self, f] {
            if (!self->controller || !self->controller->locked()) f();
        };
    };
    auto* defs = new rt::Array<ControlDef*>();
    defs->push(def(new rt::Array<rt::Int>(), tr(u"293a6081d95bcf4e4e2260f643419b395ee21a65"),
                   [self] { return self->curSection == self->mainSection && !pl::TouchController::get_hasActivePad(); },
                   unlocked([self] { self->setSection(OptionsSection::S_Credits); })));
    defs->push(def(new rt::Array<rt::Int>(), tr(u"402988a77201f6125772ad8790869dbf003f8e15"),
                   [self] {
                       return (self->curSection == self->mainSection || self->curSection == OptionsSection::S_Touch) &&
                              !pl::TouchController::get_hasActivePad();
                   },
                   unlocked([self] {
                       if (self->curSection == OptionsSection::S_Touch) {
                           self->askReset(true);
                       } else {
                           // A full reset also builds the menu and its hints again in the
                           // restored language.
                           Confirmation::create(self, tr(u"8a9510a1d6cfa85bb02ee0c038d1aadf4b3b5ac0"),
                                                [self] {
                                                    self->refreshInput = true;
                                                    ::Options::reset();
                                                    libs::Process::resizeAll();
                                                    self->onResize();
                                                    self->initControlLabel();
                                                },
                                                [] {});
                       }
                   })));
    defs->push(def(rt::Array<rt::Int>::of({ACT_CANCEL}), tr(u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91"), nullptr,
                   unlocked([self] { self->onQuit(); })));
    createControlLabel(defs);
}

void Options::clean() {
    bool dropCredits = cbmpScroller && curSection == mainSection;
    OptionsBase::clean();
    if (dropCredits) creditsFlow = nullptr;
}

// -- sound --

void Options::addScrollerNote(const rt::String& text, rt::Int color, rt::Float extraIndent) {
    Text* t = Assets::makeText(text, color, true, scrollerFlow);
    scrollerFlow->getProperties(t)->paddingLeft = trunc(guiPct(u"op_paddingLeftSub", stageW()) + extraIndent);
}

void Options::showSound() {
    createScroller();
    if (Audio::ME) Audio::ME->fadeModalEffect(0);
    title->set_text(tr(u"b0f79407c97c8912d7b045afbc13fe990f4c2eef"));
    rt::Float ps = p();
    ::Options* o = opts();
    g2d::Flow* f = scrollerFlow;
    addToggleWidget(tr(u"8bd9f27540798082ae43d834025105eca5961d35"), std::nullopt, flip(&::Options::mute), o->mute, f);
    f->addSpacing(trunc(ps * 15));
    struct Volume {
        const char16_t* id;
        rt::Float(::Options::*field);
    };
    for (Volume v : {Volume{u"9d2e571a1c707f25b895e818f4d278a59025c2da", &::Options::masterVolume},
                     Volume{u"8de17db805558146e81fb2085087716d8fb60413", &::Options::musicVolume},
                     Volume{u"966a190a0457d137478bbe16997958870a215417", &::Options::sfxVolume},
                     Volume{u"29282fab0a8fd78a8b2812de2b58a1d3010fd5f5", &::Options::ambientVolume}}) {
        rt::Float(::Options::*field) = v.field;
        addSliderWidget(tr(rt::String::fromUnits(v.id)), [field](rt::Float x) { opts()->*field = x; }, 0.025, f,
                        true, false, 0, o->*field, 1);
    }
    addToggleWidget(tr(u"64f64c6b1d134d00aa805638a920d5de227e6c71", u"8c5c67fcb4e3325d611671560156d39956d29d18"),
                    tr(u"c0383958147ac65789fc7b42995b1163dd7b4ad3"), flip(&::Options::playShopMusic),
                    o->playShopMusic, f);
    addToggleWidget(tr(u"d871b93715b3103f97df69d2147816d87e4be188", u"ec67476e8241310e4975d384f743b8b1d5929c58"),
                    tr(u"1149689b7ab63ba273d734fb40fc4c7e564e25d3"), flip(&::Options::playElevatorMusic),
                    o->playElevatorMusic, f);
    f->addSpacing(trunc(ps * 15));
    Options* self = this;
    if (!pauseUI) {
        addSimpleWidget(tr(u"a11ccc8c697490445648edf58efc46ebcd097596"), tr(u"f5f3c4028bb4f67bc70f7da5c2d4b75424d2c400"),
                        [self] { self->setSection(OptionsSection::S_Music); }, 5, f);
    } else {
        // During a run the music cannot change: the entry shows greyed, with the reason.
        addScrollerNote(tr(u"a11ccc8c697490445648edf58efc46ebcd097596"), 0xAAAAAA, 0);
        addScrollerNote(tr(u"b4c5722cf272fc5334207e0eb1126f802d86018e"), 0xAAAAAA, ps * 10);
    }
    addSeparator(tr(u"2d584ec98222c846b933340b607b5eca124c3bd9"), f);
    addSimpleWidget(tr(u"87bddfad5d3c7505d97f911c7f3794c50d7f148c"), std::nullopt,
                    [self] { self->setSection(OptionsSection::S_SfxVol); }, 0, f);
    updateScroller();
    bool over = hasScroll();
    boxScroller->set_visible(over);
    sliderScroller->set_visible(over);
}

void Options::showMusic() {
    title->set_text(tr(u"697e68bdd42f3305d30992284a9897a4a4944e35"));
    g2d::Flow* target = pl::TouchController::lastKnownControllerCount > 0 ? mainFlow : mainContentFlow;
    rt::Int indent = trunc(guiPct(u"op_paddingLeftSub", stageW()));
    if (pauseUI) {
        Text* t = Assets::makeText(tr(u"b4c5722cf272fc5334207e0eb1126f802d86018e"), colorOf(u"MI"), true, target);
        target->getProperties(t)->paddingLeft = indent;
        return;
    }
    Assets::makeText(tr(u"f5f3c4028bb4f67bc70f7da5c2d4b75424d2c400"), colorOf(u"ST"), true, target);
    rt::Array<rt::DynRecord*>* rows = Data::musicPack ? Data::musicPack->byIndex : new rt::Array<rt::DynRecord*>();
    bool scroll = rows->length() > 5;
    if (scroll) {
        createScroller();
        target = scrollerFlow;
    }
    addSeparator(std::nullopt, target);
    rt::String current = opts()->get_musicKind();
    for (rt::DynRecord* row : *rows) {
        rt::String id = cdb::Row::getString(row, u"id");
        addRadioWidget(
            tr(cdb::Row::getString(row, u"name")), tr(cdb::Row::getString(row, u"description")),
            [id] {
                bool same = id == opts()->get_musicKind();
                opts()->set_musicKind(id);
                if (!same) {
                    // The title screen plays the new pack's title tune at once.
                    if (pr::TitleScreen::ME)
                        pr::TitleScreen::refreshMusic();
                    else
                        tool::MusicManager::refreshMusic();
                }
            },
            current == id, scroll ? scrollerFlow : nullptr);
    }
}

void Options::showSfxVolumes() {
    createScroller();
    title->set_text(tr(u"25e41e3c138a0135f0a868f95245205b4db5a630"));
    ::Options* o = opts();
    struct Volume {
        const char16_t* id;
        rt::Float(::Options::*field);
    };
    for (Volume v : {Volume{u"1291c58cb8ab686fbe4a437b59f3424ff208fd9a", &::Options::sfxActVolume},
                     Volume{u"60f6df2fec012bfba3387ec300c925ca28ca6582", &::Options::sfxEnmVolume},
                     Volume{u"17495887d2141446264e0c15acdb9f8f0d5c29b3", &::Options::sfxEnvVolume},
                     Volume{u"d4e9ee7fe84b27f328a633a856d2c3f9da48910c", &::Options::sfxHeroVolume},
                     Volume{u"b05d621b8907b14322c21e08c5d93c37404a2ba7", &::Options::sfxInterVolume},
                     Volume{u"c0b35f8c7ff60d4049acc7efa63fb2601ed7c298", &::Options::sfxNpcVolume},
                     Volume{u"6278dffff99d2b94d60d715a23359db23b6c0bc5", &::Options::sfxWeapVolume}}) {
        rt::Float(::Options::*field) = v.field;
        addSliderWidget(tr(rt::String::fromUnits(v.id)), [field](rt::Float x) { opts()->*field = x; }, 0.025,
                        scrollerFlow, true, false, 0, o->*field, 1);
    }
    updateScroller();
}

// -- gameplay --

void Options::showGP() {
    createScroller();
    title->set_text(tr(u"9905006070eedb6ae48e11bb4b977e1ba02955c6"));
    ::Options* o = opts();
    g2d::Flow* f = scrollerFlow;
    auto toggle = [this, o, f](const rt::String& label, std::optional<rt::String> desc, bool ::Options::*field) {
        addToggleWidget(label, desc, flip(field), o->*field, f);
    };
    toggle(tr(u"9d5447f452ae77b98b62e3487eda0b590c4bea38"), tr(u"993f6915137b015b8dea22b13e884eeb31ae90e3"),
           &::Options::holdToAttack);
    toggle(tr(u"9cafd795038a800d22a1fb7cb0ba11b0c55efb26", u"10220e1f85342dc67640f84655464fabe38ff98a"), std::nullopt,
           &::Options::holdToJump);
    toggle(tr(u"f62d03c3c169020a92647762493b4d3bea7cb3a9"), tr(u"7ebc9ca94822103e19d91b2bf3d58ec6f54fbe87"),
           &::Options::holdToDodge);
    toggle(tr(u"b587532c27d6646e50114e0d53e04a44a157e1f8"), tr(u"1e7645ff07f435c0f6296b296ecd074bcae86773"),
           &::Options::stopDodgeOnCliff);
    addSeparator(tr(u"0f2a10678082a1d69c0fafcbf5346212ede70622"), f);
    struct Timer {
        const char16_t* label;
        const char16_t* desc;
    };
    const Timer timers[3] = {{u"0ea6110b4bb8bac8262b22a585542d3362fe014f", u"bf3b842dfc61692dd1e8822e072276caad96f5bb"},
                             {u"37bca1820a361710797d91496c615f787fd24382", u"a9e1d5962c57a3e7731071073fb183bf997d1e42"},
                             {u"3fad94912af49d36960329c577f501e7570f303a", u"88b7c231c165dc9944ca3d1f4509630b1179ad5b"}};
    for (rt::Int v = 0; v < 3; v++) {
        addRadioWidget(tr(rt::String::fromUnits(timers[v].label)), tr(rt::String::fromUnits(timers[v].desc)),
                       [v] { opts()->timerPermanent = v; }, o->timerPermanent == v, f);
    }
    addSeparator(tr(u"3a701d2075ab478ff5be056846329a73580141b2"), f);
    if (hasActiveGamepad())
        toggle(tr(u"bad2177a5e9a6a81fedf87f5d85baea3711f5a62"), tr(u"6543f9359eaa1d189c407dc9610c7fbf8866df7a"),
               &::Options::controlTuto);
    toggle(tr(u"590eb4e0202500615ad15715cee541778ef8023f"), tr(u"990575db44d5cb51d8b715834dbdf6cb97afb092"),
           &::Options::showDodgeCd);
    toggle(tr(u"ed3f104b2c0a03d469ef995e35e850e419091439"), tr(u"9305008aa43e3b9782ebef308f33e697c883d699"),
           &::Options::enemyAnnounce);
    toggle(tr(u"3165997e541c4b04ee5cadcfe28c222087d575ed"), tr(u"d8bf78f7133600334cb5eaaccb8822a398f4e188"),
           &::Options::offScreenAnnounceOff);
    addSliderWidget(tr(u"814bb1589f4bc962e758528ed14463e8b4418cf3"),
                    [](rt::Float x) { opts()->attackAnnounceScale = x; }, 0.1, f, true, false, 1,
                    o->attackAnnounceScale, 2);
    addSeparator(tr(u"b9f37406cb6c234c6c7b7c5a0a52fd89a9a59f9f"), f);
    toggle(tr(u"d26fee125e561700e8ebc17de474b5e85a19983b"), tr(u"13bc479fd15d27a3531c6c3e3ef5e6ab46c5f2db"),
           &::Options::disableLoreRooms);
    toggle(tr(u"f43eacbdb2dd2085a31f0a597d7b87cd42cbbfd1"), tr(u"77d83580bb888b17980ba3988f48ed79d5294dbf"),
           &::Options::skipCinematics);
    toggle(tr(u"2b90ab61477e8b0c55fa0759a06d42b1bd889824"), std::nullopt, &::Options::disableSlowMo);
    updateScroller();
    bool over = hasScroll();
    boxScroller->set_visible(over);
    sliderScroller->set_visible(over);
}

// -- video --

void Options::showVideo() {
    createScroller();
    title->set_text(tr(u"fe5497d56e2bab19350728b2021c70a4d2a7ec06"));
    ::Options* o = opts();
    rt::Float ps = p();
    g2d::Flow* f = scrollerFlow;
    bool connected = pl::TouchController::lastKnownControllerCount > 0;

    auto fpsLabel = [](rt::Int fps) {
        rt::DynRecord* vars = new rt::DynRecord();
        vars->set(u"_fps", rt::Dyn(fps));
        return Lang::t ? rt::String(Lang::t->get(u"a44455b2f97ce68d79e0819459984cc8fd56e761", vars))
                       : rt::String(u"a44455b2f97ce68d79e0819459984cc8fd56e761");
    };
    rt::Array<rt::Int>* fpsValues = rt::Array<rt::Int>::of({30, 60, -1});
    rt::Int fpsStart = fpsValues->contains(o->fpsLock) ? o->fpsLock : 30;
    addSliderWidgetStep_Int(
        tr(u"7c87e63a566b9ef6398381c38ee1b2cbf7555b19"), fpsValues,
        rt::Array<rt::String>::of({fpsLabel(30), fpsLabel(60), tr(u"e8f882731020de75c4168f82456175a386828cd1")}),
        [](rt::Int v) {
            opts()->fpsLock = v;
            opts()->save();
            opts()->apply();
        },
        fpsStart, std::nullopt, f);
    f->addSpacing(trunc(ps * 10));
    // The check mark stands for full resolution.
    OptionWidget* res = addToggleWidget(
        tr(u"b3f274c9934252a76638f975f10fd15daadeb143"), tr(u"64a046def791f521c22edb4d3057eb099a4e65e2"),
        [] {
            ::Options* op = opts();
            op->lowRes = !op->lowRes;
            pl::RenderScaler::scale = op->lowRes ? 0.5 : 1.0;
            return op->lowRes;
        },
        !o->lowRes, f);
    res->needResize = true;
    f->addSpacing(trunc(ps * 10));
    addSeparator(tr(u"467fe8373421bc1e4f2180187403e991094afb52"), f);
    addListWidget(tr(u"486d05ed730c14c16a63492ba3f2bc91565dfb7e"), std::nullopt,
                  [](rt::Int i) {
                      opts()->titleScreen = i;
                      // The running title screen changes its background at once.
                      if (pr::TitleScreen::ME) pr::TitleScreen::ME->setTitleScreen(i);
                  },
                  o->titleScreen, 2,
                  rt::Array<rt::String>::of({tr(u"78c90f1ed667ca05092e4cdeeee0c3c35b6b682e"),
                                             tr(u"c3038489c9ee3dc5444c51ce035754c0cfa7a748")}),
                  0, f);
    addToggleWidget(tr(u"f6fb67b1c02ca9466eadf393a45f118655f4fe1d"), std::nullopt, flip(&::Options::synergyFeedback),
                    o->synergyFeedback, f);

    rt::Array<rt::String>* fonts = new rt::Array<rt::String>();
    for (const rt::String& font : *Lang::getCompatibleFonts(Lang::getCurrentCharset()))
        if (!Lang::CUSTOM_FONTS || !Lang::CUSTOM_FONTS->contains(font)) fonts->push(font);
    if (fonts->length() > 1) {
        auto* names = new rt::Array<rt::String>();
        for (const rt::String& font : *fonts) names->push(Lang::getFontName(font));
        rt::Int cur = fonts->indexOf(o->font);
        Options* self = this;
        addListWidget(
            tr(u"4cbe38b1b1b3c73f79063193cad0f8bbc80029ea"), std::nullopt,
            [self, fonts](rt::Int i) {
                if (i < 0 || i >= fonts->length()) return;
                opts()->font = (*fonts)[i];
                Lang::set(Lang::LANG);
                self->onResize();
            },
            cur < 0 ? 0 : cur, fonts->length(), names, 0, f);
    }
    addToggleWidget(tr(u"3d2cd787b3420e477aef83aa9ce3848381b53faa"), tr(u"b3487f7ba5255227166702ce174ddd70ab8cf40d"),
                    flip(&::Options::hideCursePopup), o->hideCursePopup, f);
    if (connected) {
        addSeparator(tr(u"075f0012710888af251e4d91ab7abc3dee7b922e"), f);
        // (The HUD lays out its weapon and backpack slots again at once, once it exists.)
        addToggleWidget(tr(u"7c29aeb16892c33068e562242c4b428736601208"), std::nullopt,
                        flip(&::Options::backpackNextToWeapon), o->backpackNextToWeapon, f);
        addSliderWidget(tr(u"28b967911efb89caa54764ca891d6151f524aabf"),
                        [](rt::Float x) { opts()->backpackAlpha = x; }, 0.1, f, true, false, 0, o->backpackAlpha, 1);
    }
    addSeparator(tr(u"bbaae8c39f5c2d6cf39614e7e296c1fb8c1536e7"), f);
    if (connected)
        addToggleWidget(tr(u"72891fa9d6de105052abd49cb8fcd81cc96a1390", u"e036f26e39bd08503587abfc3d31da10840d60f9"),
                        tr(u"f3bfa6dc7d58b2e0a45b2cabc199c3f76445e4fa"), flip(&::Options::hideControls),
                        o->hideControls, f);
    // (Turning it off during a run also stops the hero's weapons' feedback at once, once the
    // hero has weapons.)
    addToggleWidget(tr(u"e0f6bcd414115c03cb0b1ab798ece18a4cd222ac"), std::nullopt, flip(&::Options::critFeedback),
                    o->critFeedback, f);
    addToggleWidget(tr(u"cd57185380fa5385f4a3f7abae4eb41bce4df674"), tr(u"4f53368efa0d1821b6c9e36a3c56a58d46d9731a"),
                    flip(&::Options::showLifeAsPct), o->showLifeAsPct, f);
    addToggleWidget(tr(u"b0a02df501065c8b21171025af5eb814f28d19d3"), std::nullopt, flip(&::Options::showKillCount),
                    o->showKillCount, f);
    addToggleWidget(tr(u"aeb66b606ef69a771c4471df09d4acf96a6e8a96"), tr(u"06b75418c9c5008e49f24cd7080aaba518c0078e"),
                    flip(&::Options::displayMilliseconds), o->displayMilliseconds, f);
    addToggleWidget(tr(u"c84872f7117472fcff67f6c2c977464824027d42"), tr(u"9361d40ca9f6f2116f1de5c2049283a4ad50706a"),
                    flip(&::Options::displaySeed), o->displaySeed, f);
    updateScroller();
    bool over = hasScroll();
    if (boxScroller->visible != over) boxScroller->set_visible(over);
    if (sliderScroller->visible != over) sliderScroller->set_visible(over);
}

// -- accessibility --

void Options::particleLimiterChanged(rt::Float value) {
    ::Options* o = opts();
    o->particleLimiterValue = value;
    // Of every pass + block particles asked for, pass are made: the share k / 100.
    struct Row {
        rt::Int k, pass, block;
    };
    static constexpr Row TABLE[] = {{0, 0, 1},  {10, 1, 9}, {20, 1, 4}, {30, 3, 7}, {40, 2, 3},
                                    {50, 1, 1}, {60, 3, 2}, {70, 7, 3}, {80, 4, 1}, {90, 9, 1}};
    rt::Int k = trunc(value * 100);
    o->particleLimiterPass = 1;
    o->particleLimiterBlock = 0;
    for (const Row& r : TABLE)
        if (r.k == k) {
            o->particleLimiterPass = r.pass;
            o->particleLimiterBlock = r.block;
        }
}

void Options::showAccessibility() {
    createScroller();
    title->set_text(tr(u"011605f3a59ab01e65b4e1eca4316c193f066545").toUpperCase());
    ::Options* o = opts();
    g2d::Flow* f = scrollerFlow;
    rt::Int W = stageW();
    addToggleWidget(tr(u"ca1788c02a5a76a01212581f29c3fe004811be18"), tr(u"19275849c84d5dc11b0659b90c375eaf9d5a2b64"),
                    flip(&::Options::lightFlashes), o->lightFlashes, f);
    addToggleWidget(tr(u"92ee2a0f4d7e4866b522e4c4e3a025cce6898e8a"), tr(u"297b0a4ee7f274f1fbc8af74bccea3f2ec2287c4"),
                    flip(&::Options::screenShakes), o->screenShakes, f);
    Options* self = this;
    addSliderWidget(tr(u"78178a558a11db7cd6d4fd3a736c7d1340d5d445"),
                    [self](rt::Float v) { self->particleLimiterChanged(v); }, 0.1, f, true, false, 0.1,
                    o->particleLimiterValue, 1);
    if (pauseUI) {
        // Blood can only change between runs: a note stands in for the toggle.
        Text* t = Assets::makeText(tr(u"3a623b33c55e57cfc79e92590d1f6d86031f901f"), colorOf(u"MI"), true, f);
        f->getProperties(t)->paddingLeft = pl::TouchController::lastKnownControllerCount <= 0
                                               ? static_cast<rt::Int>(std::floor(Main::ME->pixelScale * 5 + 0.5))
                                               : trunc(guiPct(u"op_paddingLeftSub", W));
        t->maxWidthWanted = trunc(W * 0.75);
        t->onResize();
    } else {
        addToggleWidget(tr(u"ecc00ebd498a754013d2c02a44fa34fabf9eae28"), tr(u"44d797eb38abb3ec45e321729a7d442f15b02cde"),
                        flip(&::Options::noBlood), o->noBlood, f);
    }
    addToggleWidget(tr(u"a153b0f5cc56684c952df04a50b0b468793745d6"), tr(u"b1d411c0c497af8674db378e4ca5fcde8cd7a939"),
                    flip(&::Options::altFakeBlackWalls), o->altFakeBlackWalls, f);
    addHSVColorWidget(tr(u"4fae215cbb49f6270d1a7e10edbdcb584643e3d8"), tr(u"3fb94507988379cf07dba443b9cca331c9b7208d"),
                      flip(&::Options::backgroundDarkenerShow), o->backgroundDarkenerShow,
                      [](rt::Int c) { opts()->backgroundDarkenerColor = c; }, o->backgroundDarkenerColor, f);
    if (o->backgroundDarkenerShow)
        addSliderWidget(tr(u"b4f5d492527b0d1636e70678b545688276bc590f"),
                        [](rt::Float v) { opts()->backgroundDarkenerAlpha = v; }, 0.1, f, true, false, 0,
                        o->backgroundDarkenerAlpha, 1);
    addSeparator(tr(u"77a5f15e1d2c690d50cf462d0f592695daca72c9"), f);
    // The outlines of the entities already in the level follow these at once once entities
    // can be outlined; until then only the settings change.
    struct Outline {
        const char16_t* label;
        const char16_t* desc;
        bool ::Options::*on;
        rt::Int(::Options::*color);
    };
    for (Outline k : {Outline{u"f7645be1aeb8cbf942f1634455279860509c4d48", u"e1c899ed133c7a506ebe7fd6a0eff1b9c820b947",
                              &::Options::outlineHero, &::Options::outlineHeroColor},
                      Outline{u"06f0642305f0e6e3c3177293823269b43b3e2769", u"93d6bbd63638492d093334d06bba80d8179512e3",
                              &::Options::outlineMobs, &::Options::outlineMobsColor},
                      Outline{u"65509335c5116c7e373299a789fe5675daa33954", u"9936545ff1053257ee317a7e4ea7a22c5fd63ad1",
                              &::Options::outlineNPCs, &::Options::outlineNPCsColor},
                      Outline{u"3fb266ac674f6976f0483b70d252061cba2fe5e4", u"f06b9bc5df02fac89a02136927d6ef69d15dcab8",
                              &::Options::outlineActives, &::Options::outlineActivesColor},
                      Outline{u"b44e46080808c44d378c15802d7041cb2b622461", u"4506ba1af44875db44fb4b4ee3aa823bd9a15f37",
                              &::Options::outlineProjectiles, &::Options::outlineProjectilesColor},
                      Outline{u"2a4f16bf966d9805612fe0a3ccf796e73edb01f5", u"b7b5cc9530104c3ca8c5de8efb722a42019419da",
                              &::Options::outlineSecrets, &::Options::outlineSecretsColor}}) {
        rt::Int(::Options::*color) = k.color;
        addHSVColorWidget(tr(rt::String::fromUnits(k.label)), tr(rt::String::fromUnits(k.desc)), flip(k.on),
                          o->*k.on, [color](rt::Int c) { opts()->*color = c; }, o->*k.color, f);
    }
    addSeparator(tr(u"e018b20173155a9d73345bce37f7b4ac54f39f33"), f);
    // (The HUD rebuilds its item slots at once, once it exists.)
    addToggleWidget(tr(u"b555b88e3d25e6c1102d97842984b7dd41ae3872"), std::nullopt, flip(&::Options::tierIcons),
                    o->tierIcons, f);
    struct Tier {
        const char16_t* label;
        bool ::Options::*on;
        rt::Int(::Options::*color);
    };
    for (Tier k : {Tier{u"090262c7c4941878bf4a791786e72acd0063f6bf", &::Options::doOverrideBrutalityColor,
                        &::Options::overrideBrutalityColor},
                   Tier{u"a7451aed10393598c81db80c8ab1157c88219a31", &::Options::doOverrideTacticColor,
                        &::Options::overrideTacticColor},
                   Tier{u"363b1e540eb81ff9646e2357f9b8b39da202844d", &::Options::doOverrideSurvivalColor,
                        &::Options::overrideSurvivalColor}}) {
        bool ::Options::*on = k.on;
        rt::Int(::Options::*color) = k.color;
        addHSVColorWidget(
            tr(rt::String::fromUnits(k.label)), std::nullopt,
            [on] {
                opts()->*on = !(opts()->*on);
                Text::applyTierColors();
                return opts()->*on;
            },
            o->*k.on,
            [color](rt::Int c) {
                opts()->*color = c;
                Text::applyTierColors();
            },
            o->*k.color, f);
    }
    addSeparator(tr(u"4106733fcde0b4c8bca412d15d50816cedaaf8f3"), f);
    struct Size {
        const char16_t* label;
        rt::Float max;
        rt::Float(::Options::*field);
    };
    for (Size z : {Size{u"2814b8a7715a1104371964d9d37ca4a782f10db7", 1.5, &::Options::itemNameTextScale},
                   Size{u"038c6e1c535fb32a3036f0e3abebf1fd664ea6b9", 2, &::Options::itemDescTextScale},
                   Size{u"03844d14c2b7336e6765920b76869bfdae5a801d", 2, &::Options::dialogueTextScale}}) {
        rt::Float(::Options::*field) = z.field;
        addSliderWidget(tr(rt::String::fromUnits(z.label)), [field](rt::Float v) { opts()->*field = v; }, 0.1, f,
                        true, false, 1, o->*z.field, z.max);
    }
    updateScroller();
}

// -- controls --

void Options::addCommonControlOptions() {
    ::Options* o = opts();
    bool pad = pl::TouchController::get_hasActivePad();
    g2d::Flow* f = scrollerFlow;
    addListWidget(tr(u"745dc5af639a6f7ce712cb75208b63eb0c873d1b"), tr(u"11048bd0c5d2a7b65d46a0bb86ce41fbfc6f943d"),
                  [](rt::Int i) { opts()->longActivateBind = i; }, pad ? o->longActivateBind : 0, 2,
                  rt::Array<rt::String>::of({tr(u"21dfddd9a37504b23a62c13d1cfdad63a59b2303"),
                                             tr(u"6f892c54420cfb2043558ce4499433ae3eda51c2")}),
                  5, f);
    addListWidget(tr(u"d34862b79a4e2f1019f4b4985cfb6ffc2e550dbb"), tr(u"d178608a3fa2d996c8ff0c9b74d2d93591249abd"),
                  [](rt::Int i) { opts()->diveAttackBind = i; }, pad ? o->diveAttackBind : 0, 4,
                  rt::Array<rt::String>::of({tr(u"b6070aea863946573293ab7c4eb684f743fb7a8d"),
                                             tr(u"8405d30b6ef3083461325b1ef069b0cd45782aa8"),
                                             tr(u"50d5878a2f18236787fafb33057e5155f5c4530b"),
                                             tr(u"3d022192e92ea662c71b60633bca5d7ec35738c4")}),
                  5, f);
}

void Options::showGamepad() {
    createScroller();
    title->set_text(tr(u"a3b6d70135ce6946a02acdb23b101d78ea83e4c7"));
    ::Options* o = opts();
    g2d::Flow* f = scrollerFlow;
    Options* self = this;
    addSimpleWidget(tr(u"0d9c0c78b0c9efb1e399a528cdd458f9cbd00c26"), std::nullopt,
                    [self] { self->setSection(OptionsSection::S_GamepadRebind); }, 5, f);
    addSimpleWidget(tr(u"d6fde7661a96a3fb9140bd6a15e6777164f17dda"),
                    tr(u"f2d510ec94620fe8f6f9019069134bf4135dccb5", u"38a63370b2d0076fbf208afce1a5279c507b8558"),
                    [self] {
                        ::Options* op = opts();
                        if (op->isEditingCustomBindings)
                            op->gamepad_custom = nullptr;
                        else
                            op->gamepad_normal = nullptr;
                        op->apply();
                        self->onResize();
                    },
                    5, f);
    addSeparator(tr(u"b31568119cd9f7309cfc3d81de467609b5280d95"), f);
    addCommonControlOptions();
    struct Stick {
        const char16_t* label;
        const char16_t* labelFallback;
        const char16_t* desc;
        const char16_t* descFallback;
        const char16_t* choices[3];
        rt::Int(::Options::*field);
    };
    const Stick sticks[3] = {
        {u"56071142970c8c356607ca62834a503c4ff23603", nullptr, u"48e53fb63a1b00f0498dec636fa6b2e16c369e64", nullptr,
         {u"b9cdee1c895ba976a652786ee59db013a80d3f10", u"cc820bbad6eecc18dc3dd6f5adf19859906f57c2",
          u"268016b11d1c2bdcc8216d7a568bec4924dd18ed"},
         &::Options::lstickFunction},
        {u"39433ad332f6079cb0a7ded750acaeb755eeb633", nullptr, u"73d65ff0e6e26e5efa49398b8888d5f956adaf18", nullptr,
         {u"a1a178a18ef4ad85def232e65b7eab6a250d357e", u"f247002ecd90cce39e9ffb53d6c1dc8aac876bdf",
          u"d6a26c988154954976fdad2f1f45b5ca55b20938"},
         &::Options::rstickFunction},
        {u"d4b44400b036c3f05fff8cd6be8cdf5ade1fa845", u"cfbb72564771a1a095368a8a7ec93d1659825295",
         u"2a0c949b79a9681d2f1f7538618cc881e74c0671", u"f602ac351d38657d7bf2f43a8723f8dce98dce29",
         {u"85b758300da103d8ca76f7b3788172390394f334", u"d5c56d7a035c70ea31caf4fd14312b5b6cb3759b",
          u"d1f7f37e489d59c9417b23c15aaf5bf5c48e2b79"},
         &::Options::dpadFunction},
    };
    auto text = [](const char16_t* id, const char16_t* fallback) {
        return tr(rt::String::fromUnits(id), fallback ? rt::String::fromUnits(fallback) : rt::String());
    };
    for (const Stick& st : sticks) {
        rt::Int(::Options::*field) = st.field;
        addListWidget(text(st.label, st.labelFallback), text(st.desc, st.descFallback),
                      [field](rt::Int i) { opts()->*field = i; }, o->*field, 3,
                      rt::Array<rt::String>::of({text(st.choices[0], nullptr), text(st.choices[1], nullptr),
                                                 text(st.choices[2], nullptr)}),
                      5, f);
    }
    updateScroller();
}

namespace {

// When a row is offered: 0 always, 1 with a pad and the dive attack on its own button, 2 with a
// pad and the long activation on its own button, 3 with the homunculus unlocked.
bool rowShown(rt::Int rule) {
    ::Options* o = opts();
    bool pad = pl::TouchController::get_hasActivePad();
    switch (rule) {
        case 1: return pad && o->diveAttackBind == 3;
        case 2: return pad && o->longActivateBind == 1;
        case 3: return tool::Save::hasHomunculus();
        default: return true;
    }
}

}  // namespace

void Options::zudeZoneJoystick(rt::Float value) {
    // (The running hero's controls take the new dead zone at once, once the hero has them.)
    opts()->leftStickDeadzone = value;
}

// Both rebind lists scroll in the same frame: 80 % of the stage wide, indented past the
// main section's margin, under their own title.
void Options::beginRebindList(const char16_t* titleId) {
    createScroller();
    rt::Int W = stageW();
    scrollerFlow->set_paddingLeft(trunc(W * 0.1) + trunc(40 * p()));
    scrollerFlow->set_minWidth(trunc(W * 0.8));
    scrollerFlow->set_maxWidth(trunc(W * 0.8));
    title->set_text(tr(rt::String::fromUnits(titleId)));
}

void Options::showGamepadRebind() {
    beginRebindList(u"a3b6d70135ce6946a02acdb23b101d78ea83e4c7");
    rt::Int W = stageW();
    struct Row {
        const char16_t* label;
        rt::Int action;
        rt::Int rule;
    };
    static constexpr Row ROWS[] = {
        {u"64f9bd4cdd2a66a4e9839bf9ef37353fb2b0cec5", 0, 0},  {u"ddc43fe68371f458a212edbc523b092ecd7add1b", 36, 1},
        {u"314c1e9e7702016a9cea27a821b7670db1e66c15", 1, 0},  {u"22dbb8c9843f317d712cc966e99b7e9a86bf4613", 2, 0},
        {u"1d42dd5ec4a0e5b5233677899fc7e2f83441a254", 3, 0},  {u"9e7f470fab1b786f60bee07ba99869442651e659", 5, 0},
        {u"48241dc6aff1887532a536f9559f408a73e1f990", 4, 0},  {u"fba1cb00392e2ff922910af9c86d998d82cc6e73", 7, 0},
        {u"fb5e43ce31f03a571fe470569e95277bec03feb4", 6, 0},  {u"0f55c70f7191fa07995e2ff7c28a0b638caba2e4", 35, 2},
        {u"709ef7ea05c510b254d1aad11b91970d1ddbea46", 28, 3}, {u"781961bc81c25697841ecce5d4d9dad9f6b261c6", 8, 0},
        {u"1c908b504c5b34407cc8a332e760ac8eb2dc8137", 9, 0},
    };
    for (const Row& r : ROWS)
        if (rowShown(r.rule)) addGamepadWidget(scrollerFlow, tr(rt::String::fromUnits(r.label)), r.action);
    Options* self = this;
    OptionWidget* zone = addSliderWidget(tr(u"f9b7940f5af969743aaee13f6a2a3b1eecc52418"),
                                         [self](rt::Float v) { self->zudeZoneJoystick(v); }, 0.02, scrollerFlow,
                                         false, false, 0, opts()->leftStickDeadzone, 1);
    zone->set_paddingLeft(trunc(W * 0.25));
    zone->set_minWidth(W);
    zone->set_maxWidth(W);
    updateScroller();
}

void Options::showTouchInput() {
    createScroller();
    title->set_text(tr(u"c1f8a90904273a9f4dde924b1675555f1890dd9e"));
    ::Options* o = opts();
    g2d::Flow* f = scrollerFlow;
    Options* self = this;
    // Changed during a run, the on-screen controls are rebuilt when the section is left.
    auto touchFlip = [self](bool ::Options::*field) {
        return [self, field] {
            ::Options* op = opts();
            op->*field = !(op->*field);
            if (pr::Game::ME && !pr::Game::ME->destroyed) self->refreshInput = true;
            return op->*field;
        };
    };
    addToggleWidget(tr(u"7394c587e308ea4cad8c7abd02d0bf3878cc7ccf"), tr(u"e0e83764d7f986a16190e94044d226de80359208"),
                    touchFlip(&::Options::floatingPad), o->floatingPad, f);
    addToggleWidget(tr(u"6e3c9156160354e5f937196127c36ea6cc9073aa"), tr(u"74d5c0d84a79fbfa6f912e13ac0b2f8ff31db12c"),
                    touchFlip(&::Options::swipeDodge), o->swipeDodge, f);
    addSeparator(std::nullopt, f);
    addSimpleWidget(tr(u"732cda01f722161508a731bb2550ab1d458d3eba"), std::nullopt,
                    [self] {
                        pl::ui::TouchControls* editor =
                            pl::ui::TouchControls::create([self] { self->setSection(OptionsSection::S_Touch); });
                        if (editor->root) self->root->addChildAt(editor->root, 99);
                    },
                    0, f);
}

void Options::showKeyboard() {
    createScroller();
    title->set_text(tr(u"af960453de52e688b861eba9ba9b021a6a322888"));
    g2d::Flow* f = scrollerFlow;
    Options* self = this;
    addSimpleWidget(tr(u"f6d34c0377718c6c766c629c009834d92418ccdb"), std::nullopt,
                    [self] { self->setSection(OptionsSection::S_KeyboardRebind); }, 5, f);
    addSimpleWidget(tr(u"d6fde7661a96a3fb9140bd6a15e6777164f17dda"), tr(u"38a63370b2d0076fbf208afce1a5279c507b8558"),
                    [self] {
                        ::Options* op = opts();
                        if (op->isEditingCustomBindings)
                            op->keyboard_custom = nullptr;
                        else
                            op->keyboard_normal = nullptr;
                        op->apply();
                        self->onResize();
                    },
                    5, f);
    addSeparator(tr(u"03a2e5161f36eed8ccc57e83ad794981bece2053"), f);
    addToggleWidget(tr(u"890181bc40f2b94216e42fa1e52f8f57fa0313e4"), tr(u"c242a47d0b783d01419523e1f5164c5e66c5d4b0"),
                    flip(&::Options::captureMouse), opts()->captureMouse, f);
    addCommonControlOptions();
    updateScroller();
}

void Options::showKeyboardRebind() {
    beginRebindList(u"af960453de52e688b861eba9ba9b021a6a322888");
    struct Row {
        const char16_t* label;
        rt::Int action;
        rt::Int rule;
    };
    static constexpr Row ROWS[] = {
        {u"9ef48e7c7a34da8b39c3ddf30b2bd18347cce8ef", 10, 0}, {u"d8be759feff060354d1fd9cf4bd1a0a764f31a1e", 11, 0},
        {u"5146422c4f95243497f95ec8ac89d19e7b28b18c", 12, 0}, {u"c73d793d93588888adce6183fc0332405011a82f", 13, 0},
        {u"64f9bd4cdd2a66a4e9839bf9ef37353fb2b0cec5", 0, 0},  {u"ddc43fe68371f458a212edbc523b092ecd7add1b", 36, 1},
        {u"314c1e9e7702016a9cea27a821b7670db1e66c15", 1, 0},  {u"22dbb8c9843f317d712cc966e99b7e9a86bf4613", 2, 0},
        {u"1d42dd5ec4a0e5b5233677899fc7e2f83441a254", 3, 0},  {u"9e7f470fab1b786f60bee07ba99869442651e659", 5, 0},
        {u"48241dc6aff1887532a536f9559f408a73e1f990", 4, 0},  {u"fb5e43ce31f03a571fe470569e95277bec03feb4", 6, 0},
        {u"fba1cb00392e2ff922910af9c86d998d82cc6e73", 7, 0},  {u"243e1a11d44a1ce486d6f0a1f5f2534e379c55aa", 29, 0},
        {u"5b74c585fd8943aa3ddeded7021afa69f2beb6b3", 30, 0}, {u"8257382bc87aae6d71ed1d6cd86ae2397b0296d3", 31, 0},
        {u"58f4a8de56ee619f82b22af474be326679d96fa7", 32, 0}, {u"709ef7ea05c510b254d1aad11b91970d1ddbea46", 28, 3},
        {u"781961bc81c25697841ecce5d4d9dad9f6b261c6", 8, 0},  {u"1c908b504c5b34407cc8a332e760ac8eb2dc8137", 9, 0},
        {u"0d78c5a08d0e2637e85b7cddee183b8cdc5ed118", 19, 0}, {u"a8c6ac509344345857a45b5d82e37a929cb29ccd", 17, 0},
        {u"8f2a2ed25fd9f847a08bb2b6343455559d0e1f86", 18, 0}, {u"d23cc4aaa8a5f1496319f4fac3444552be98d5d4", 26, 0},
        {u"724cf575c33b05df9e367afce298ca84bb3f2e4b", 24, 0}, {u"ede2dcf39279ca551ee8f2a672c338008e3eefc9", 27, 0},
        {u"713df3c6b64937ca39572785080a0ed7edd81938", 25, 0}, {u"596d29a7e33c76b4b50008ae021664e434c68e53", 23, 0},
        {u"a527f171f7b688435e810a93548039d428f3010c", 22, 0}, {u"0f55c70f7191fa07995e2ff7c28a0b638caba2e4", 35, 2},
    };
    for (const Row& r : ROWS)
        if (rowShown(r.rule)) addKeyboardWidget(scrollerFlow, tr(rt::String::fromUnits(r.label)), r.action);
    updateScroller();
}

// -- credits --

namespace {

// The people of the credits: made from these first and last names in order, so that the list
// is the same every time.
constexpr const char16_t* FIRST[] = {u"Ada",  u"Bastien", u"Clea",  u"Dorian", u"Elsa",  u"Fenn",  u"Gaia",
                                     u"Hugo", u"Ines",    u"Jules", u"Kira",   u"Lenny", u"Maud",  u"Nils",
                                     u"Olga", u"Pavel",   u"Quinn", u"Rosa",   u"Sven",  u"Tessa", u"Ugo"};
constexpr const char16_t* LAST[] = {u"Arnaud", u"Brekke", u"Corvin", u"Dalmas", u"Estrel",
                                    u"Fauque", u"Gorse",  u"Hallet", u"Ivars",  u"Jorre"};

rt::String creditName(rt::Int i) {
    constexpr rt::Int nf = sizeof FIRST / sizeof FIRST[0], nl = sizeof LAST / sizeof LAST[0];
    return rt::String::fromUnits(FIRST[i % nf]) + u" " + rt::String::fromUnits(LAST[(i / nf + i) % nl]);
}

}  // namespace

void Options::showCredits() {
    title->set_text(tr(u"338f52baadf832c435e6693a6b1e770c010b5681"));
    rt::Int W = stageW(), H = stageH();
    rt::Float ps = p();
    g2d::Flow* target = pl::TouchController::lastKnownControllerCount > 0 ? mainFlow : mainContentFlow;
    mainFlow->set_y(guiPct(bg->exceptionDeMerde ? rt::String(u"op_paddingBot") : rt::String(u"op_paddingTop"), H) +
                    trunc(ps));
    target->set_verticalSpacing(0);
    rt::Int notch = mobile::Utils::hasNotch() ? trunc(ps * 7) : 0;
    rt::Int maskH = trunc(H - mainFlow->get_y() -
                          guiPct(bg->topBotSame ? rt::String(u"op_paddingTop") : rt::String(u"op_paddingBot"), H) -
                          notch);
    g2d::Mask* mask = g2d::Mask::create(W, maskH, target);
    cbmpScroller = mask;
    target->set_verticalAlign(g2d::FlowAlign::Middle);
    g2d::Interactive* area = g2d::Interactive::create(W, maskH, mask);
    g2d::Graphics* dark = g2d::Graphics::create(mask);
    dark->beginFill(0x000000, 0.2);
    dark->drawRect(0, 0, W, maskH);
    dark->endFill();
    creditsFlow = g2d::Flow::create(mask);
    creditsFlow->set_verticalAlign(g2d::FlowAlign::Top);
    creditsFlow->set_paddingLeft(trunc(ps * 20));
    creditsFlow->set_paddingBottom(trunc(ps * 5));

    rt::Int half = W >> 1;
    rt::Int colPad = trunc(guiPct(u"op_paddingLeftSub", W) * 0.5);
    auto column = [this, half, ps] {
        g2d::Flow* c = g2d::Flow::create(creditsFlow);
        c->set_isVertical(true);
        c->set_minWidth(half);
        c->set_maxWidth(half);
        c->set_verticalSpacing(trunc(ps * 5));
        return c;
    };
    g2d::Flow* col1 = column();
    col1->set_paddingLeft(colPad);
    struct Block {
        const char16_t* heading;
        bool translated;
        rt::Int entries;
    };
    static constexpr Block BLOCKS[] = {
        {u"Orvane", false, 8},
        {u"5d2193a0aee85fe664388c0b435733ba66bcb338", true, 2},
        {u"Ulvetta", false, 38},
        {u"Naberix", false, 35},
        {u"Tessel & Gorse", false, 2},
        {u"d851aefa460e6c99db1025aef516f1f591ea3a1b", true, 2},
        {u"57e55ee806049d3337b975ae488f18619eeb60d6", true, 3},
        {u"399598c2be327dfa26f1c6f08525d2540dd6dad7", true, 3},
    };
    static constexpr const char16_t* FIRMS[] = {u"Brume Audio", u"Halden Localisation"};
    rt::Int person = 0;
    rt::Int nBlocks = sizeof BLOCKS / sizeof BLOCKS[0];
    for (rt::Int b = 0; b < nBlocks; b++) {
        const Block& bl = BLOCKS[b];
        rt::String heading = rt::String::fromUnits(bl.heading);
        Assets::makeText(bl.translated ? tr(heading) : heading, 0xFFFFFF, true, col1);
        for (rt::Int e = 0; e < bl.entries; e++) {
            // The sixth block names firms, and the first one a pet among the people.
            rt::String name = b == 5 ? rt::String::fromUnits(FIRMS[e]) : creditName(person++);
            if (b == 0 && e == bl.entries - 1) name = u"Pixel (the studio's cat)";
            Assets::makeText(name, colorOf(u"ST"), true, col1);
        }
        if (b < nBlocks - 1) col1->addSpacing(trunc(ps * 10));
    }
    g2d::Flow* col2 = column();
    col2->set_paddingRight(colPad);
    Assets::makeText(tr(u"de22f9447c02c6be10b58acd3580d632b5de44d8"), 0xFFFFFF, true, col2);
    libs::gfx::slib::HSprite* logo = libs::gfx::slib::HSprite::create(Assets::ui, u"logoVarnholt", 0, col2);
    logo->pivot->setCenterRatio(0, 0);
    logo->set_scaleX(ps * 0.4);
    logo->set_scaleY(ps * 0.4);
    const char16_t* notes[] = {u"e0e5d6ffb0da1ec36429ca7b9d13c82ad89d7dab", u"0fd483510b5e91ab61bfccca10d708c38dd7d517",
                               u"8d6d71c7068941429ec9964b5e5524fcd6959bc1"};
    for (rt::Int i = 0; i < 3; i++) {
        Assets::makeText(tr(rt::String::fromUnits(notes[i])), colorOf(u"ST"), true, col2);
        if (i < 2) col2->addSpacing(trunc(ps * 10));
    }

    UIBox* track = UIBox::drawBoxMain(trunc(ps * 10), 0.9 * maskH, 0, 0, 0x0D1225, false);
    mask->addChild(track);
    boxScroller = track;
    track->set_y(0.05 * maskH);
    track->set_x(trunc(guiPct(u"op_paddingLeftSub", W)) - 2 * trunc(track->get_pixelScale() * track->padH) -
                 track->wid - trunc(ps * 20) - (mobile::Utils::hasNotch() ? trunc(ps * 10) : 0));
    libs::gfx::slib::HSprite* thumb = libs::gfx::slib::HSprite::create(Assets::ui, u"sliderButtonOff", 0, mask);
    sliderScroller = thumb;
    thumb->pivot->setCenterRatio(0.5, 0.5);
    thumb->set_scaleX(ps);
    thumb->set_scaleY(ps);
    thumb->set_x(track->get_x() + ((track->wid + 2 * trunc(track->get_pixelScale() * track->padH)) >> 1));
    thumb->set_y(track->get_y());

    col1->reflow();
    col2->reflow();
    creditsFlow->reflow();
    rt::Float C = ceilInt(creditsFlow->calculatedHeight);
    rt::Float M = maskH;
    rt::Float L = track->hei + 2 * trunc(track->get_pixelScale() * track->padV);
    g2d::Flow* content = creditsFlow;
    auto thumbFor = [track, L, C, M](rt::Float y) { return track->get_y() - y / (C - M) * L; };
    struct Drag : rt::Object {
        bool thumb = false;
        rt::Float lastY = 0;
    };
    auto* d = new Drag();
    Options* self = this;
    area->onWheel = [self, content, thumb, track, thumbFor, C, M, ps](gcore::Event* e) {
        if (C <= M) return;
        rt::Float y = content->get_y() + (e->wheelDelta > 0 ? -trunc(ps * 40) : trunc(ps * 40));
        y = std::clamp(y, M - C, 0.0);
        content->set_y(y);
        self->tw->create_([thumb] { return thumb->get_y(); }, [thumb](rt::Float v) { thumb->set_y(v); }, std::nullopt,
                          thumbFor(y), std::nullopt, 200);
        track->set_visible(true);
        thumb->set_visible(true);
        self->select(self->curWidgetId);
    };
    bool over = C > M;
    dark->set_visible(over);
    track->set_visible(over);
    thumb->set_visible(over);
    if (!over) return;
    area->onPush = [d, thumb](gcore::Event* e) {
        d->lastY = e->relY;
        rt::Float hw = (thumb->rawTile ? thumb->rawTile->width : 0) * thumb->get_scaleX() * 0.5;
        rt::Float hh = (thumb->rawTile ? thumb->rawTile->height : 0) * thumb->get_scaleY() * 0.5;
        d->thumb = std::abs(e->relX - thumb->get_x()) <= hw && std::abs(e->relY - thumb->get_y()) <= hh;
    };
    area->onMove = [d, content, thumb, track, thumbFor, C, M, L](gcore::Event* e) {
        if (d->thumb) {
            rt::Float ty = std::clamp(e->relY, track->get_y(), track->get_y() + L);
            thumb->set_y(ty);
            content->set_y(std::clamp((ty - track->get_y()) / L * (M - C), M - C, 0.0));
            return;
        }
        rt::Float dy = d->lastY - e->relY;
        d->lastY = e->relY;
        // Small steps are dropped, not added up: a slow drag does not scroll.
        if (std::abs(dy) <= 15) return;
        rt::Float y = std::clamp(content->get_y() - dy, M - C, 0.0);
        content->set_y(y);
        thumb->set_y(thumbFor(y));
    };
    area->onRelease = [d](gcore::Event*) {
        d->thumb = false;
        d->lastY = 0;
    };
}

// -- language --

void Options::showLang() {
    Lang::sanitize();
    Lang::check();
    title->set_text(tr(u"f229f28f8f57df887e4bdac2b0774eae1ead415f"));
    rt::Float ps = p();
    if (pauseUI) {
        // The language changes only between runs.
        Text* t = Assets::makeText(tr(u"ee7e9d00f2e1952f81b7d75a960b9961f44ea17d"), colorOf(u"MI"), true, mainFlow);
        mainFlow->getProperties(t)->paddingLeft = trunc(guiPct(u"op_paddingLeftSub", stageW()));
        return;
    }
    auto column = [this] {
        createScroller();
        for (LangRecord* l : *Lang::LANGS) addRadioLangWidget(scrollerFlow, l->name, l->id, l->id != Lang::LANG, l->chars);
        updateScroller();
        bool over = hasScroll();
        boxScroller->set_visible(over);
        sliderScroller->set_visible(over);
    };
    if (pl::TouchController::lastKnownControllerCount > 0) {
        column();
        return;
    }
    // Touch: a grid of as many columns as fit, filled row by row.
    for (LangRecord* l : *Lang::LANGS)
        addRadioLangWidget(mainContentFlow, l->name, l->id, l->id != Lang::LANG, l->chars);
    rt::Int w = 0, h = 0;
    for (OptionWidget* ow : *widgets) {
        if (ow->needReflow) ow->reflow();
        w = std::max(w, ceilInt(ow->calculatedWidth));
        h = std::max(h, ceilInt(ow->calculatedHeight));
    }
    rt::Int e = trunc(ps * 5);
    rt::Int c = trunc(w * 1.2);
    rt::Int maxW = mainContentFlow->maxWidth.value_or(stageW());
    rt::Int maxH = mainContentFlow->maxHeight.value_or(stageH());
    rt::Int cols = 1;
    for (rt::Int k : {4, 3, 2})
        if (c < trunc((maxW - 2 * e) / static_cast<rt::Float>(k))) {
            cols = k;
            break;
        }
    rt::Int n = widgets->length();
    rt::Int rows = (n + cols - 1) / cols;
    rt::Float t = static_cast<rt::Float>(h) * rows;
    if (t > maxH) {
        for (OptionWidget* ow : *widgets) ow->remove();
        widgets = new rt::Array<OptionWidget*>();
        column();
        return;
    }
    g2d::Flow* grid = g2d::Flow::create(mainContentFlow);
    grid->set_horizontalAlign(g2d::FlowAlign::Middle);
    grid->set_verticalAlign(g2d::FlowAlign::Middle);
    grid->set_paddingLeft(e);
    grid->set_paddingRight(e);
    grid->set_minWidth(maxW);
    grid->set_maxWidth(maxW);
    grid->set_minHeight(maxH);
    grid->set_maxHeight(maxH);
    rt::Float g = rows > 1 ? std::min((maxH - t) / (rows - 1), static_cast<rt::Float>(trunc(ps * 30))) : 0;
    auto* colFlows = new rt::Array<g2d::Flow*>();
    for (rt::Int k = 0; k < cols; k++) {
        g2d::Flow* cf = g2d::Flow::create(grid);
        cf->set_isVertical(true);
        cf->set_verticalAlign(g2d::FlowAlign::Top);
        cf->set_verticalSpacing(trunc(g));
        cf->set_minWidth(c);
        cf->set_maxWidth(c);
        cf->set_minHeight(trunc(t + g * (rows - 1)));
        cf->set_maxHeight(trunc(t + g * (rows - 1)));
        colFlows->push(cf);
    }
    for (rt::Int i = 0; i < n; i++) (*colFlows)[i % cols]->addChild((*widgets)[i]);
    grid->reflow();
    updateSelectionPos(true, nullptr);
    rt::Float mw = selection->get_scaleX() * (selection->rawTile ? selection->rawTile->width : 0);
    if (mw > c && mw > 0) {
        rt::Float k = c / mw;
        selection->set_scaleX(selection->get_scaleX() * k);
    }
}

// -- food --

void Options::showFood() {
    title->set_text(tr(u"d0df15186b71a349d503df02dee111f92a6b81ba"));
    rt::Int W = stageW();
    bool connected = pl::TouchController::lastKnownControllerCount > 0;
    g2d::Flow* target = connected ? mainFlow : mainContentFlow;
    Text* intro = Assets::makeText(tr(u"9706185a6196e2884501f7bc5e2ffd558b7cdc50"), colorOf(u"ST"), true, target);
    if (connected) {
        target->getProperties(intro)->paddingLeft = trunc(guiPct(u"op_paddingLeftSub", W));
    } else {
        intro->maxWidthWanted = W;
        intro->onResize();
        target->getProperties(intro)->horizontalAlign = g2d::FlowAlign::Left;
        target->getProperties(intro)->paddingLeft =
            static_cast<rt::Int>(std::floor((W - intro->get_textWidth() * intro->get_scaleX()) / 2 + 0.5));
        target->reflow();
    }
    createScroller();
    struct Food {
        FoodKind kind;
        const char16_t* label;
        const char16_t* desc;
    };
    static constexpr Food FOODS[] = {
        {FoodKind::Random, u"ea442aad20397154a0c8c3a453fe2cf32f651447", u"c2bdd23b4141adf0dfdf9b40644da47c2e58c50d"},
        {FoodKind::Carnivorous, u"6de913c3494b4ee6c4c20cd265ae5d551f269ea8", nullptr},
        {FoodKind::Morrowkeepious, u"29cb3fc00863cd98e560dec1b6e87905e6c3e9ec", nullptr},
        {FoodKind::Vegetarian, u"640854c7f286a8a6a22a4b4c0a880a4b9185ebfc", nullptr},
        {FoodKind::Frugivore, u"e3960af595c8941b7ef51184aaed5ddd63ea200d", nullptr},
        {FoodKind::Monstrous, u"3bce86beeda786412a02ac1aa709bb7c6506d5da", nullptr},
        {FoodKind::Baguette, u"abbb6b0622a9d5945a02256b80725da2f65ffb69", nullptr},
        {FoodKind::HalfLife, u"5348a530c646e2cf993cebca1cacd7173ab609db", nullptr},
        {FoodKind::Cheese, u"d48b39393f18c374818712c47ef645e31ca001f9", nullptr},
    };
    FoodKind current = opts()->get_foodKindEnum();
    for (const Food& food : FOODS) {
        FoodKind kind = food.kind;
        std::optional<rt::String> desc;
        if (food.desc) desc = tr(rt::String::fromUnits(food.desc));
        addRadioWidget(tr(rt::String::fromUnits(food.label)), desc, [kind] { opts()->foodKind = foodKindOpt(kind); },
                       current == kind, scrollerFlow);
    }
    updateScroller();
    bool over = hasScroll();
    boxScroller->set_visible(over);
    sliderScroller->set_visible(over);
}

// -- per frame --

void Options::update() {
    OptionsBase::update();
    if (cd->has(CD_REBIND_WAIT)) return;
    if (curSection != OptionsSection::S_Credits || !creditsFlow || !cbmpScroller) return;
    rt::Float H = ceilInt(creditsFlow->calculatedHeight), M = cbmpScroller->height;
    if (H <= M) return;
    if (!controller->locked()) {
        if (controller->isDown(ACT_DOWN))
            creditsFlow->set_y(std::max(creditsFlow->get_y() - trunc(2 * p()),
                                        M - static_cast<rt::Float>(creditsFlow->get_outerHeight())));
        if (controller->isDown(ACT_UP)) creditsFlow->set_y(std::min(creditsFlow->get_y() + trunc(2 * p()), 0.0));
    }
    if (sliderScroller && boxScroller)
        sliderScroller->set_y(boxScroller->get_y() - creditsFlow->get_y() / (H - M) *
                                                         (boxScroller->hei + 2 * trunc(boxScroller->get_pixelScale() *
                                                                                       boxScroller->padV)));
}

void Options::postUpdate() {
    OptionsBase::postUpdate();
    rt::Float t = ftime;
    rt::Float target = cd->has(CD_REBIND_WAIT) ? std::cos(t * 0.5) * 0.25 + 0.5
                                               : std::cos(t * 0.1 * Cdb::getGUIFloat(u"co_blinkCursorSpeed")) * 0.2 + 0.8;
    selection->alpha += (target - selection->alpha) * 0.2;
    if (controller->locked() || widgets->length() == 0) selection->alpha = 0;
    // (With a pending automatic-hit choice of the assisted mode, the running game asks for it
    // here on the main section, once the game can.)
}

void Options::onResize() {
    OptionsBase::onResize();
    for (g2d::Object* o : *dbg) o->remove();
}

}  // namespace ui
