#pragma once
// Decides which frame of which group a sprite shows. A queue of animation instances whose head
// plays; an overlap animation drawn on top while the head goes on underneath; state animations
// that play by themselves when their condition holds and nothing was asked for; transitions
// slipped in between two groups. Game code chains calls ("play", then "loop", then "onEnd");
// the sprite advances the manager once per frame with a time factor, only while needUpdates.
#include <optional>

#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "libs/gfx/slib/_AnimManager/StateAnim.h"
#include "libs/gfx/slib/_AnimManager/Transition.h"
#include "rt/Map.h"

namespace libs::gfx::slib {

class SpriteInterface;

class AnimManager : public rt::Object {
public:
    using AnimInstance = _AnimManager::AnimInstance;
    using StateAnim = _AnimManager::StateAnim;
    using Transition = _AnimManager::Transition;

    // -- life cycle --
    explicit AnimManager(SpriteInterface* spr) : spr(spr) {}
    // Lets go of the sprite, the queue and the state animations; every operation does nothing
    // afterwards.
    void destroy();

    // -- playing; each returns the manager so that calls chain --
    // Replaces the queue (unless queueAnim) by one pass (or more) of the group's play order and
    // shows its first frame; an unknown group or one without play order does nothing.
    AnimManager* play(rt::String group, rt::Int plays = 1, bool queueAnim = false);
    // Frames from..to of the group (backwards when to < from).
    AnimManager* playCustomSequence(rt::String group, rt::Int from, rt::Int to, bool queueAnim = false);
    // Shown on top of the queue until it ends once.
    AnimManager* playOverlap(rt::String group, rt::Float speed = 1.0);
    void clearOverlapAnim() { overlap = nullptr; }
    bool hasOverlapAnim() const { return overlap != nullptr; }

    // -- modifiers of the last instance of the queue --
    AnimManager* loop();
    AnimManager* stopOnLastFrame();
    AnimManager* pauseOnLastFrame();
    AnimManager* killAfterPlay();
    AnimManager* reverse();
    AnimManager* onEnd(rt::Fn<void()> cb);
    AnimManager* onEachLoop(rt::Fn<void()> cb);
    AnimManager* setSpeed(rt::Float spd);
    // Loops until the time (in update units) is used up.
    AnimManager* playForDuration(rt::Float duration);

    // -- the head --
    // Starts the head at a shifted position so that sprites playing the same group drift apart.
    void unsync();
    void pauseCurrentAnim();
    void resumeCurrentAnim();
    void setFrame(rt::Int index);
    void setPlayRatio(rt::Float ratio);
    rt::Float getPlayRatio();
    // Length of the head's group in update units at the current speeds.
    rt::Float getDurationF();
    rt::Float getDurationS(rt::Float framesPerSecond) { return getDurationF() / framesPerSecond; }
    rt::String getCurrentGroup();
    void stop();
    void stopWithStateAnims();
    void stopWithoutStateAnims(rt::String group = rt::String(), std::optional<rt::Int> frame = std::nullopt);

    // -- suspension: updates do nothing meanwhile --
    void suspend();
    void unsuspend();
    void suspendForF(rt::Float duration);

    // -- transitions and state animations --
    void registerTransition(rt::String from, rt::String to, rt::String anim, rt::Float spd = 1.0, bool reverse = false,
                            rt::Fn<bool()> cond = nullptr);
    Transition* getTransition(const rt::String& from, const rt::String& to);
    void registerStateAnim(rt::String group, rt::Int priority, rt::Float spd = 1.0, rt::Fn<bool()> cond = nullptr,
                           bool loop = true, rt::Fn<void()> onEnd = nullptr);
    // The speed that plays the group once in duration seconds at 30 frames per second.
    void registerStateAnimWithDuration(rt::String group, rt::Int priority, rt::Float duration,
                                       rt::Fn<bool()> cond = nullptr, bool loop = true, rt::Fn<void()> onEnd = nullptr);
    void setStateAnimSpeed(const rt::String& group, rt::Float spd);
    void removeStateAnim(const rt::String& group, rt::Int priority);
    void removeAllStateAnims();
    // Plays the first state animation whose condition holds, unless something played on
    // purpose is running or it already plays.
    void applyStateAnims();
    bool alwaysTrue() { return true; }

    // -- per frame --
    // tmod: time factor, 1.0 is one frame of 1/60 s.
    void _update(rt::Float tmod);

    static constexpr char16_t S_STAR[] = u"*";
    // Per group: how many times unsync spread it.
    static inline rt::Map<rt::String, rt::Int>* UNSYNC = new rt::Map<rt::String, rt::Int>();

    SpriteInterface* spr = nullptr;
    AnimInstance* overlap = nullptr;
    rt::Array<AnimInstance*>* stack = new rt::Array<AnimInstance*>();  // the head (index 0) plays
    rt::Array<StateAnim*>* stateAnims = new rt::Array<StateAnim*>();     // highest priority first
    rt::Array<Transition*>* transitions = new rt::Array<Transition*>();  // registration order
    rt::Float genSpeed = 1.0;
    bool needUpdates = false;
    bool destroyed = false;
    bool suspended = false;
    rt::Float suspendF = 0;  // update units left
    rt::Fn<void(rt::Int)> onEnterFrame;

private:
    bool active() const { return !destroyed && !stack->isEmpty(); }
    AnimInstance* head() const { return stack->get(0); }
    AnimInstance* lastInstance() const { return stack->last(); }
    void clearQueue() { stack = new rt::Array<AnimInstance*>(); }
    void showFrame(AnimInstance* a);
    void startHead();
};

}  // namespace libs::gfx::slib
