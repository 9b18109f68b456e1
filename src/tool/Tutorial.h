#pragma once
// The short in-game tutorial prompts (jump, attack, dodge, heal...): which the player has done
// for good, which one shows now, and when the last one ended. At most one prompt shows at a
// time, and a new one never appears within MIN_GAP seconds of the previous one ending. The
// hero's skills, weapon managers and a few interactive objects ask to start a prompt when its
// situation arises and report it done when the player performs the action; showing it is
// theirs and the HUD's. Only the completed set is saved with the profile.
#include "binser/Serializable.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class Tutorial : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    static constexpr rt::Float MIN_GAP = 0.33;  // seconds of real time between two prompts

    // -- life cycle --
    Tutorial() = default;
    // Forgets every completed prompt.
    void reset();
    // A profile made or loaded afresh shows nothing and has no prompt that just ended.
    void init();
    void onReload();
    // The tutorial never holds a save back.
    bool prepareSave();
    void unserializeInit() override;

    // -- prompts --
    // Starts the prompt unless it was done already, another one shows, or the last one ended
    // less than MIN_GAP ago. A null id only asks whether the way is clear.
    bool tryToStart(const rt::String& id);
    // The showing prompt is done; or, with force, the id is done whatever shows (the showing
    // prompt, if another, stays). False when nothing was recorded.
    bool complete(const rt::String& id, bool force = false);
    // Drops the showing prompt without recording it; with an id, only when that one shows.
    void cancel(const rt::String& id = rt::String());

    template <class V>
    void visitFields(V& v);

    rt::Map<rt::String, bool>* dones = new rt::Map<rt::String, bool>();  // completed for good
    rt::String current;  // showing now; null when none (not saved)
    rt::Float lastT = 0;  // rt::Clock::stamp() seconds when the last prompt ended (not saved)
};

}  // namespace tool
