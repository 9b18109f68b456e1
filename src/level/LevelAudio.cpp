#include "level/LevelAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Audio.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "g2d/col/Point.h"
#include "g3d/Vector.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Listener.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/effect/Spatialization.h"
#include "level/_LevelAudio/Event.h"
#include "level/_LevelAudio/Spatializer.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "tool/LogUtils.h"

namespace level {

using _LevelAudio::Event;

namespace {

constexpr rt::Float GRID = 24;

// The events of one group requested in a frame, merged into one sound.
struct Merged {
    bool open = false;
    rt::String name;
    Event* representative = nullptr;
    rt::Float volume = 0;
    rt::Float nearest = std::numeric_limits<rt::Float>::infinity();  // below 0: unpositioned
    rt::Int count = 0;
    rt::Float sumX = 0;  // pixels
    rt::Float sumY = 0;
};

void warnNull(const rt::String& group) {
    tool::LogUtils::log(u"Sound null access would have happened for " + group, tool::Severity::WARNING);
}

// Adds the pitch and low-pass effects an event asks for.
void addFilters(gcore::snd::Channel* c, Event* e) {
    if (e->pitch != 1) c->addEffect(new gcore::snd::effect::Pitch(e->pitch));
    if (e->lowPass) {
        auto* lp = new gcore::snd::effect::LowPass();
        lp->priority = 100;
        lp->gainHF = *e->lowPass;
        c->addEffect(lp);
    }
}

// Starts at the volume, or fades in to it from silence.
void startVolume(gcore::snd::Channel* c, rt::Float fadeInTime, rt::Float volume) {
    if (fadeInTime > 0) {
        c->set_volume(0);
        c->fadeTo(volume, fadeInTime);
    } else {
        c->set_volume(volume);
    }
}

}  // namespace

// -- life cycle --

LevelAudio* LevelAudio::construct(libs::Process* parent) {
    Process::construct(parent);
    ambientChannels = new rt::Array<gcore::snd::Channel*>();
    ambientSpatializer = new rt::Array<_LevelAudio::Spatializer*>();
    spParams = new SpatialParams();
    return this;
}

void LevelAudio::postUpdate() {
    g3d::Vector* listener = gcore::snd::Manager::get()->listener->position;
    for (_LevelAudio::Spatializer* s : *ambientSpatializer) s->update(listener);

    if (newEvents) {
        Event* sorted = sortEvents(newEvents);
        newEvents = nullptr;
        Merged g;
        auto playGroup = [&]() {
            Event* rep = g.representative;
            if (!rep || !rep->snd || !Audio::ME) {
                warnNull(g.name);
                return;
            }
            gcore::snd::ChannelGroup* cg = getSfxChannelGroup(rep);
            if (!canPlaySfxOn(cg)) return;
            bool positioned = g.nearest >= 0;
            gcore::snd::Channel* c =
                rep->snd->play(false, 1, cg, positioned ? Audio::ME->localEventSoundGroup : nullptr);
            addFilters(c, rep);
            c->priority = std::floor(ftime);
            startVolume(c, rep->fadeInTime, g.volume);
            if (positioned) {
                gcore::snd::effect::Spatialization* space = createEventSpace();
                space->position->x = g.sumX / (g.count * GRID);
                space->position->y = g.sumY / (g.count * GRID);
                c->addEffect(space);
            }
        };
        for (Event* e = sorted; e; e = e->next) {
            if (e->isIndividual()) {
                if (g.open) playGroup();
                playSingle(e);
                g.open = false;
                continue;
            }
            if (!g.open || e->group != g.name) {
                if (g.open) playGroup();
                g = Merged();
                g.open = true;
                g.name = e->group;
            }
            if (!e->pos || g.nearest < 0) {
                g.nearest = -1;
                g.representative = e;
            } else {
                rt::Float dx = listener->x - e->pos->x / GRID;
                rt::Float dy = listener->y - e->pos->y / GRID;
                rt::Float d = dx * dx + dy * dy;
                if (d < g.nearest) {
                    g.nearest = d;
                    g.representative = e;
                }
                g.sumX += e->pos->x;
                g.sumY += e->pos->y;
                g.count++;
            }
            if (e->volume > g.volume) g.volume = e->volume;
        }
        if (g.open) playGroup();
    }

    holdPass();
}

void LevelAudio::onDispose() {
    if (ambientChannels)
        for (gcore::snd::Channel* c : *ambientChannels) c->stop();
    ambientChannels = nullptr;
    for (Event* e = onHoldEvents; e; e = e->nextOnHold) e->channel->stop();
    onHoldEvents = nullptr;
}

void LevelAudio::pause() {
    Process::pause();
    if (ambientChannels)
        for (gcore::snd::Channel* c : *ambientChannels) c->set_pause(true);
    for (Event* e = onHoldEvents; e; e = e->nextOnHold) e->channel->set_pause(true);
}

void LevelAudio::resume() {
    Process::resume();
    if (ambientChannels)
        for (gcore::snd::Channel* c : *ambientChannels) c->set_pause(false);
    for (Event* e = onHoldEvents; e; e = e->nextOnHold) e->channel->set_pause(false);
}

// -- parameters --

void LevelAudio::setSpatializationParams(rt::Float zPosition, rt::Float refDistance, rt::Float maxDistance,
                                         rt::Float rollOffFactor, rt::Float fadeDistance) {
    auto* p = new SpatialParams();
    p->zPosition = zPosition;
    p->refDistance = refDistance;
    p->maxDistance = maxDistance;
    p->rollOffFactor = rollOffFactor;
    p->fadeDistance = fadeDistance;
    spParams = p;
}

gcore::snd::effect::Spatialization* LevelAudio::createAmbientSpace() {
    auto* s = new gcore::snd::effect::Spatialization();
    s->position->z = 8;
    s->referenceDistance = 8;
    s->maxDistance = 8;
    s->fadeDistance = 8;
    s->rollOffFactor = 4;
    return s;
}

gcore::snd::effect::Spatialization* LevelAudio::createEventSpace() {
    auto* s = new gcore::snd::effect::Spatialization();
    s->position->z = spParams->zPosition;
    s->referenceDistance = spParams->refDistance;
    s->maxDistance = spParams->maxDistance;
    s->rollOffFactor = spParams->rollOffFactor;
    s->fadeDistance = spParams->fadeDistance;
    return s;
}

// -- ambient loops --

gcore::snd::Channel* LevelAudio::addAmbientLoop(gcore::res::Sound* snd, rt::Float volume) {
    gcore::snd::Channel* c = snd->play(true, volume, Audio::ME->ambientChanGroup, Audio::ME->ambientSoundGroup);
    c->loop = true;
    c->set_volume(volume);
    c->set_position(rt::Random::float01() * c->duration);
    ambientChannels->push(c);
    return c;
}

gcore::snd::Channel* LevelAudio::addAmbientPoint(gcore::res::Sound* snd, rt::Float x, rt::Float y, rt::Float volume) {
    gcore::snd::Channel* c = addAmbientLoop(snd, volume);
    gcore::snd::effect::Spatialization* space = createAmbientSpace();
    space->position->x = x / GRID;
    space->position->y = y / GRID;
    c->addEffect(space);
    return c;
}

gcore::snd::Channel* LevelAudio::addAmbientSegment(gcore::res::Sound* snd, bool vertical, rt::Float ref,
                                                   rt::Float volume, std::optional<rt::Float> from,
                                                   std::optional<rt::Float> to) {
    gcore::snd::Channel* c = addAmbientLoop(snd, volume);
    gcore::snd::effect::Spatialization* space = createAmbientSpace();
    c->addEffect(space);
    auto cells = [](std::optional<rt::Float> v) { return v ? std::optional<rt::Float>(*v / GRID) : std::nullopt; };
    auto* seg = new _LevelAudio::Segment(vertical, ref / GRID, cells(from), cells(to), space);
    ambientSpatializer->push(seg);
    seg->update(gcore::snd::Manager::get()->listener->position);
    return c;
}

gcore::snd::Channel* LevelAudio::addAmbientZone(gcore::res::Sound* snd, rt::Float cxMin, rt::Float cyMin,
                                                rt::Float cxMax, rt::Float cyMax, rt::Float volume) {
    gcore::snd::Channel* c = addAmbientLoop(snd, volume);
    gcore::snd::effect::Spatialization* space = createAmbientSpace();
    c->addEffect(space);
    auto* zone = new _LevelAudio::Zone(cxMin, cyMin, cxMax, cyMax, space);
    ambientSpatializer->push(zone);
    zone->update(gcore::snd::Manager::get()->listener->position);
    return c;
}

// -- sound events --

Event* LevelAudio::makeEvent(gcore::res::Sound* snd, rt::Float volume, std::optional<rt::Float> pitch,
                             const rt::String& group) {
    auto* e = new Event();
    e->snd = snd;
    e->volume = volume;
    e->pitch = pitch ? *pitch : rt::Random::float01() * 0.2 + 0.9;
    if (!group.isNull())
        e->group = group;
    else if (snd && snd->entry)
        e->group = Event::cleanName(snd->entry->name);
    e->next = newEvents;
    newEvents = e;
    return e;
}

Event* LevelAudio::playEvent(gcore::res::Sound* snd, rt::Float volume, std::optional<rt::Float> pitch,
                             const rt::String& group) {
    return makeEvent(snd, volume, pitch, group);
}

Event* LevelAudio::playEventAt(gcore::res::Sound* snd, rt::Float x, rt::Float y, rt::Float volume,
                               std::optional<rt::Float> pitch, const rt::String& group) {
    Event* e = makeEvent(snd, volume, pitch, group);
    e->pos = new g2d::col::Point(x, y);
    return e;
}

Event* LevelAudio::playEventOn(gcore::res::Sound* snd, Entity* entity, rt::Float volume,
                               std::optional<rt::Float> pitch, const rt::String& group) {
    Event* e = makeEvent(snd, volume, pitch, group);
    e->target = entity;
    return e;
}

// -- resolution --

rt::Int LevelAudio::compareEvent(Event* a, Event* b) {
    rt::String ga = a->group.isNull() ? rt::String::empty() : a->group;
    rt::String gb = b->group.isNull() ? rt::String::empty() : b->group;
    if (ga != gb) {
        rt::Int n = std::min(ga.length(), gb.length());
        for (rt::Int i = 0; i < n; i++)
            if (ga.unitAt(i) != gb.unitAt(i)) return ga.unitAt(i) > gb.unitAt(i) ? 1 : -1;
        return ga.length() > gb.length() ? 1 : -1;
    }
    if (a->isIndividual() && !b->isIndividual()) return 1;
    if (b->isIndividual() && !a->isIndividual()) return -1;
    return 0;
}

Event* LevelAudio::sortEvents(Event* list) {
    // Bottom-up merge sort of the linked list: runs of 1, 2, 4... merged pairwise; stable (the
    // left run wins ties).
    rt::Int runs = 1;
    for (rt::Int size = 1;; size *= 2) {
        Event* p = list;
        Event* head = nullptr;
        Event* tail = nullptr;
        runs = 0;
        while (p) {
            runs++;
            Event* q = p;
            rt::Int psize = 0;
            for (rt::Int i = 0; i < size && q; i++) {
                psize++;
                q = q->next;
            }
            rt::Int qsize = size;
            while (psize > 0 || (qsize > 0 && q)) {
                Event* e;
                if (psize == 0) {
                    e = q;
                    q = q->next;
                    qsize--;
                } else if (qsize == 0 || !q || compareEvent(p, q) <= 0) {
                    e = p;
                    p = p->next;
                    psize--;
                } else {
                    e = q;
                    q = q->next;
                    qsize--;
                }
                if (tail)
                    tail->next = e;
                else
                    head = e;
                tail = e;
            }
            p = q;
        }
        if (tail) tail->next = nullptr;
        list = head;
        if (runs <= 1) return list;
    }
}

void LevelAudio::playSingle(Event* e) {
    if (!e->snd || !Audio::ME) {
        // Nothing to play: dropped with the same warning as an empty group.
        warnNull(e->group.isNull() ? rt::String::empty() : e->group);
        return;
    }
    gcore::snd::ChannelGroup* cg = getSfxChannelGroup(e);
    if (!canPlaySfxOn(cg)) return;
    gcore::snd::Channel* c =
        e->snd->play(e->loop, e->volume, cg, e->isPositional() ? Audio::ME->localEventSoundGroup : nullptr);
    addFilters(c, e);
    if (e->isPositional()) {
        gcore::snd::effect::Spatialization* space = createEventSpace();
        if (e->target) {
            centreOf(e->target, space->position->x, space->position->y);
        } else {
            space->position->x = e->pos->x / GRID;
            space->position->y = e->pos->y / GRID;
        }
        c->addEffect(space);
    }
    startVolume(c, e->fadeInTime, e->volume);
    e->channel = c;
    e->nextOnHold = onHoldEvents;
    onHoldEvents = e;
}

void LevelAudio::holdPass() {
    Event* e = onHoldEvents;
    onHoldEvents = nullptr;
    while (e) {
        Event* next = e->nextOnHold;
        gcore::snd::Channel* c = e->channel;
        bool gone = e->target && (e->target->life < 1 || e->target->destroyed);
        if (!c->manager) {
            // Ended by itself: dropped.
        } else if (gone || (e->holdCond && !e->holdCond())) {
            if (e->fadeOutTime > 0)
                c->fadeTo(0, e->fadeOutTime, [c] { c->stop(); });
            else
                c->stop();
        } else {
            c->priority = std::floor(ftime);
            e->nextOnHold = onHoldEvents;
            onHoldEvents = e;
            if (e->target)
                if (auto* space = c->getEffect<gcore::snd::effect::Spatialization>())
                    centreOf(e->target, space->position->x, space->position->y);
            if (e->update) e->update(c);
        }
        e = next;
    }
}

void LevelAudio::centreOf(Entity* e, rt::Float& x, rt::Float& y) {
    x = e->cx + e->xr;
    y = ((e->cy + e->yr) * GRID - e->hei * 0.5) / GRID;
}

gcore::snd::ChannelGroup* LevelAudio::getSfxChannelGroup(Event* event) {
    rt::String dir = event->snd->entry->get_directory();
    rt::Int slash = dir.lastIndexOf(u"/");
    rt::String folder = slash < 0 ? dir : dir.substring(slash + 1);
    Audio* a = Audio::ME;
    if (folder == u"active") return a->sfxActiveChanGroup;
    if (folder == u"enm") return a->sfxEnmChanGroup;
    if (folder == u"env") return a->sfxEnvChanGroup;
    if (folder == u"hero") return a->sfxHeroChanGroup;
    if (folder == u"inter") return a->sfxInterChanGroup;
    if (folder == u"npc") return a->sfxNpcChanGroup;
    if (folder == u"weapon") return a->sfxWeaponChanGroup;
    return a->sfxChanGroup;
}

bool LevelAudio::canPlaySfxOn(gcore::snd::ChannelGroup* group) {
    if (group->name == Audio::ME->sfxChanGroup->name) return true;
    if (!Main::ME || !Main::ME->options) rt::throwNull(u"The level audio needs the root process's options");
    rt::Int threshold = Main::ME->options->sfxThreshold;
    if (threshold <= 0) return true;
    rt::Int count = 0;
    for (gcore::snd::Channel* c = gcore::snd::Manager::get()->channels; c; c = c->next)
        if (!c->pause && !c->mute && c->channelGroup && c->channelGroup->priority > group->priority) count++;
    return count < threshold;
}

}  // namespace level
