#include "libs/gfx/slib/AnimManager.h"

#include "libs/gfx/slib/SpriteInterface.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Random.h"
#include "rt/Sort.h"

namespace libs::gfx::slib {

namespace _AnimManager {

AnimInstance::AnimInstance(SpriteInterface* spr, rt::String group) : spr(spr), group(group) {
    SpriteLib* lib = spr->get_lib();
    if (!lib || !lib->hasFrames(group)) throw rt::Error(u"unknown group " + group);
    frames = lib->groups->get(group)->anim;
}

rt::Int AnimInstance::getFrame() const {
    rt::Int n = frames->length();
    rt::Int i = reverse ? n - 1 - animCursor : animCursor;
    return i >= 0 && i < n ? (*frames)[i] : 0;
}

}  // namespace _AnimManager

void AnimManager::destroy() {
    destroyed = true;
    needUpdates = false;
    spr = nullptr;
    clearQueue();
    stateAnims = new rt::Array<StateAnim*>();
}

void AnimManager::showFrame(AnimInstance* a) {
    rt::Int f = a->getFrame();
    if (onEnterFrame && f != a->lastFrame) onEnterFrame(f);
    if (spr->get_groupName() == a->group) {
        if (spr->get_frame() != f) spr->setFrame(f);
    } else {
        spr->set(nullptr, a->group, f, false);
    }
    a->lastFrame = f;
}

void AnimManager::startHead() {
    Transition* t = getTransition(spr->get_groupName(), head()->group);
    if (t && t->anim != spr->get_groupName() && spr->get_lib()->hasFrames(t->anim)) {
        auto* a = new AnimInstance(spr, t->anim);
        a->speed = t->spd;
        a->reverse = t->reverse;
        stack->insert(0, a);
    }
    showFrame(head());
}

AnimManager* AnimManager::play(rt::String group, rt::Int plays, bool queueAnim) {
    if (destroyed) return this;
    // A sprite bound to no library has nothing to play, as an unknown group.
    SpriteLib* lib = spr->get_lib();
    LibGroup* g = lib ? lib->lookupGroup(group) : nullptr;
    if (!g || g->anim->isEmpty()) return this;
    if (!queueAnim) clearQueue();
    auto* a = new AnimInstance(spr, group);
    stack->push(a);
    a->plays = plays;
    needUpdates = true;
    if (!queueAnim) startHead();
    return this;
}

AnimManager* AnimManager::playCustomSequence(rt::String group, rt::Int from, rt::Int to, bool queueAnim) {
    if (destroyed) return this;
    SpriteLib* lib = spr->get_lib();
    if (!lib) return this;
    if (!group.isNull() && !lib->groups->exists(group)) return this;
    if (group.isNull() && !lib->currentGroup) return this;
    if (!queueAnim) clearQueue();
    auto* a = new AnimInstance(spr, group);
    rt::Int lo = from < to ? from : to, hi = from < to ? to : from;
    a->frames = new rt::Array<rt::Int>();
    for (rt::Int i = lo; i <= hi; i++) a->frames->push(i);
    a->reverse = to < from;
    stack->push(a);
    needUpdates = true;
    if (!queueAnim) startHead();
    return this;
}

AnimManager* AnimManager::playOverlap(rt::String group, rt::Float speed) {
    if (destroyed || group.isNull() || !spr->get_lib() || !spr->get_lib()->hasFrames(group)) return this;
    overlap = new AnimInstance(spr, group);
    overlap->speed = speed;
    showFrame(overlap);
    needUpdates = true;
    return this;
}

AnimManager* AnimManager::loop() {
    if (active()) lastInstance()->plays = 999999;
    return this;
}

AnimManager* AnimManager::stopOnLastFrame() {
    if (active()) lastInstance()->stopOnLastFrame = true;
    return this;
}

AnimManager* AnimManager::pauseOnLastFrame() {
    if (active()) lastInstance()->pauseOnLastFrame = true;
    return this;
}

AnimManager* AnimManager::killAfterPlay() {
    if (active()) lastInstance()->killAfterPlay = true;
    return this;
}

AnimManager* AnimManager::reverse() {
    if (!active()) return this;
    lastInstance()->reverse = true;
    if (lastInstance() == head()) showFrame(head());
    return this;
}

AnimManager* AnimManager::onEnd(rt::Fn<void()> cb) {
    if (active()) lastInstance()->onEnd = cb;
    return this;
}

AnimManager* AnimManager::onEachLoop(rt::Fn<void()> cb) {
    if (active()) lastInstance()->onEachLoop = cb;
    return this;
}

AnimManager* AnimManager::setSpeed(rt::Float spd) {
    if (active()) lastInstance()->speed = spd;
    return this;
}

AnimManager* AnimManager::playForDuration(rt::Float duration) {
    if (active()) lastInstance()->playDuration = duration;
    return this;
}

void AnimManager::unsync() {
    if (!active()) return;
    AnimInstance* a = head();
    rt::Int n = a->frames->length();
    rt::Int c = (UNSYNC->exists(a->group) ? UNSYNC->get(a->group) : 0) + 1;
    UNSYNC->set(a->group, c);
    rt::Int r = rt::Random::int32() & 0x3FFFFFFF;
    a->animCursor = n == 0 ? 0 : (r % 100 + (n + 2) / 3 * c) % n;
}

void AnimManager::pauseCurrentAnim() {
    if (active()) head()->paused = true;
}

void AnimManager::resumeCurrentAnim() {
    if (active()) head()->paused = false;
}

void AnimManager::setFrame(rt::Int index) {
    if (!active()) return;
    head()->animCursor = index;
    showFrame(head());
}

void AnimManager::setPlayRatio(rt::Float ratio) {
    if (!active()) return;
    head()->animCursor = static_cast<rt::Int>((head()->frames->length() - 1) * ratio);
    showFrame(head());
}

rt::Float AnimManager::getPlayRatio() {
    if (destroyed) return 0;
    if (!stack->isEmpty()) return static_cast<rt::Float>(head()->animCursor) / head()->frames->length();
    return spr->get_frame() + 1 == spr->totalFrames() ? 1 : 0;
}

rt::Float AnimManager::getDurationF() {
    if (!active()) return 0;
    LibGroup* g = spr->get_lib()->lookupGroup(head()->group);
    return g->anim->length() / genSpeed / head()->speed;
}

rt::String AnimManager::getCurrentGroup() { return active() ? head()->group : rt::String(); }

void AnimManager::stop() {
    if (active()) clearQueue();
}

void AnimManager::stopWithStateAnims() {
    if (destroyed) return;
    clearQueue();
    applyStateAnims();
}

void AnimManager::stopWithoutStateAnims(rt::String group, std::optional<rt::Int> frame) {
    if (destroyed) return;
    clearQueue();
    if (!group.isNull())
        spr->set(nullptr, group, frame.value_or(0), false);
    else if (frame)
        spr->setFrame(*frame);
}

void AnimManager::suspend() {
    suspended = true;
    suspendF = 9999;
}

void AnimManager::unsuspend() {
    suspended = false;
    suspendF = 0;
}

void AnimManager::suspendForF(rt::Float duration) {
    suspended = true;
    suspendF = duration + 1;
}

void AnimManager::registerTransition(rt::String from, rt::String to, rt::String anim, rt::Float spd, bool reverse,
                                     rt::Fn<bool()> cond) {
    for (Transition* t : *transitions) {
        if (t->from == from && t->to == to) {
            t->anim = anim;
            t->spd = spd;
            return;
        }
    }
    auto* t = new Transition(from, to, anim, cond ? cond : rt::Fn<bool()>([this] { return alwaysTrue(); }));
    t->spd = spd;
    t->reverse = reverse;
    transitions->push(t);
}

AnimManager::Transition* AnimManager::getTransition(const rt::String& from, const rt::String& to) {
    for (Transition* t : *transitions) {
        if ((t->from == S_STAR || t->from == from) && (t->to == S_STAR || t->to == to) && t->cond()) return t;
    }
    return nullptr;
}

void AnimManager::registerStateAnim(rt::String group, rt::Int priority, rt::Float spd, rt::Fn<bool()> cond, bool loop,
                                    rt::Fn<void()> onEnd) {
    if (destroyed) return;
    removeStateAnim(group, priority);
    auto* s = new StateAnim(group, cond ? cond : rt::Fn<bool()>([] { return true; }), onEnd);
    s->priority = priority;
    s->spd = spd;
    s->loop = loop;
    stateAnims->push(s);
    rt::stableSort(stateAnims->begin(), stateAnims->length(),
                   [](StateAnim* a, StateAnim* b) { return a->priority > b->priority; });
    applyStateAnims();
}

void AnimManager::registerStateAnimWithDuration(rt::String group, rt::Int priority, rt::Float duration,
                                                rt::Fn<bool()> cond, bool loop, rt::Fn<void()> onEnd) {
    if (destroyed) return;
    LibGroup* g = spr->get_lib() ? spr->get_lib()->lookupGroup(group) : nullptr;
    rt::Int n = g ? g->anim->length() : 0;
    registerStateAnim(group, priority, n / (30 * duration), cond, loop, onEnd);
}

void AnimManager::setStateAnimSpeed(const rt::String& group, rt::Float spd) {
    for (StateAnim* s : *stateAnims)
        if (s->group == group) s->spd = spd;
    if (active() && head()->group == group) head()->speed = spd;
}

void AnimManager::removeStateAnim(const rt::String& group, rt::Int priority) {
    auto* kept = new rt::Array<StateAnim*>();
    for (StateAnim* s : *stateAnims)
        if (!(s->group == group && s->priority == priority)) kept->push(s);
    stateAnims = kept;
}

void AnimManager::removeAllStateAnims() { stateAnims = new rt::Array<StateAnim*>(); }

void AnimManager::applyStateAnims() {
    if (destroyed) return;
    if (!stack->isEmpty() && !head()->isStateAnim) return;
    // A condition may change the list: walk the one in force now.
    rt::Array<StateAnim*>* list = stateAnims;
    for (StateAnim* s : *list) {
        if (!s->cond()) continue;
        if (!stack->isEmpty() && head()->group == s->group) return;
        if (!stack->isEmpty() && head()->paused) head()->paused = false;
        AnimInstance* before = stack->last();
        play(s->group);
        // Nothing was played (no such group): the instance in place is not the state's.
        if (stack->isEmpty() || stack->last() == before) return;
        setSpeed(s->spd);
        if (s->loop)
            loop();
        else
            pauseOnLastFrame();
        if (s->onEnd) onEnd(s->onEnd);
        lastInstance()->isStateAnim = true;
        return;
    }
}

void AnimManager::_update(rt::Float tmod) {
    if (destroyed) return;
    if (suspended) {
        suspendF -= tmod;
        if (suspendF <= 0) {
            suspended = false;
            suspendF = 0;
        }
        return;
    }
    applyStateAnims();

    if (!stack->isEmpty() && !head()->paused) {
        AnimInstance* a = head();
        a->curFrameCpt += genSpeed * tmod * a->speed;
        if (a->playDuration > 0) {
            a->playDuration -= tmod;
            if (a->playDuration <= 0) {
                a->plays = 0;
                a->animCursor = a->frames->length();
                a->curFrameCpt = 1.0;
            }
        }
        while (a->curFrameCpt > 1) {
            a->curFrameCpt -= 1;
            a->animCursor++;
            if (a->animCursor < a->frames->length()) {
                showFrame(a);
                // Stopped at its stop frame: the instance left the queue and advances no more.
                if (a->stopFrame >= 0 && a->animCursor >= a->stopFrame) {
                    clearQueue();
                    break;
                }
                continue;
            }
            a->animCursor = 0;
            a->plays--;
            if (a->plays > 0 || a->playDuration > 0) {
                a->onEachLoop();
                if (destroyed || stack->isEmpty()) break;
                a = head();
                showFrame(a);
                continue;
            }
            if (a->stopOnLastFrame) clearQueue();
            if (a->pauseOnLastFrame) (stack->isEmpty() ? a : head())->paused = true;
            a->onEnd();
            // The end hook may have removed the sprite itself, which destroys this manager and
            // drops its sprite: nothing is left to remove then.
            if (destroyed) return;
            if (a->killAfterPlay) {
                spr->remove();
                return;
            }
            if (!stack->isEmpty() && !head()->paused) {
                stack->shift();
                if (stack->isEmpty())
                    stopWithStateAnims();
                else
                    startHead();
            }
            // What follows starts with a budget of its own: the rest of this one is dropped. A
            // head paused on its last frame advances no more.
            break;
        }
    }

    if (overlap && !destroyed && !spr->get_destroyed()) {
        AnimInstance* o = overlap;
        o->curFrameCpt += genSpeed * tmod * o->speed;
        bool ended = false;
        while (o->curFrameCpt > 1) {
            o->curFrameCpt -= 1;
            o->animCursor++;
            if (o->animCursor >= o->frames->length()) {
                overlap = nullptr;
                if (!stack->isEmpty()) showFrame(head());
                ended = true;
                break;
            }
        }
        if (!ended) showFrame(o);
    }
    if (!destroyed && stack->isEmpty() && !overlap) needUpdates = false;
}

}  // namespace libs::gfx::slib
