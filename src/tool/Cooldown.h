#pragma once
// A set of named countdown timers owned by one object: every entity keeps one (`cd`), and so do
// powers, the hero's main skills, weapons and a few others. Game code asks whether a timer runs,
// starts it for some frames or seconds, and the owner's end hook is told the name and sub-index
// of each timer that runs out. The set is saved with its owner.
//
// Unlike the process framework's cooldowns (libs::Cooldown) the timers carry no callback of their
// own: one end hook serves the whole set. Frames are rounded to a thousandth only when a timer is
// set, never while counting down.
//
// Keys: a 32-bit key is the index of the timer's name in COOLDOWN_NAMES times 2^21 plus a 21-bit
// sub-index (an entity's unique id, an item's permanent id, a cell), so that one name runs once
// per partner. Indexes from 1024 on make negative keys: keys are always unpacked as unsigned.
// Names become keys when the program is built: `Cooldown::key(u"stun")` is a constant and a name
// missing from the table does not compile.
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/CooldownNames.h"

namespace tool {

class Cooldown : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // One running timer (saved as "tool._Cooldown.CdInst").
    class CdInst : public rt::Object, public binser::Serializable {
        VV_SERIALIZABLE
    public:
        template <class V>
        void visitFields(V& v);

        rt::Int k = 0;              // the key
        rt::Float frames = 0;       // frames left
        rt::Float initial = 0;      // frames it was started with
        rt::Int subIndexBits = 21;  // not saved: always 21
    };

    using EndHook = rt::Fn<void(rt::String, rt::Int)>;  // (name, sub-index)

    // -- keys --
    static constexpr rt::Int SUB_INDEX_BITS = 21;
    static constexpr rt::UInt SUB_INDEX_MASK = 0x1FFFFF;
    static constexpr rt::Int NAME_COUNT = COOLDOWN_NAME_COUNT;
    // The key of a named timer (sub-index 0).
    static consteval rt::Int key(const char16_t* name) {
        for (rt::Int i = 0; i < NAME_COUNT; i++)
            if (sameText(COOLDOWN_NAMES[i], name)) return static_cast<rt::Int>(static_cast<rt::UInt>(i) << SUB_INDEX_BITS);
        throw "unknown cooldown name";  // reached only while compiling: a build error
    }
    // The key of one partner's timer: `withSubIndex(key(u"recentContactBy"), e->uniqId)`.
    static constexpr rt::Int withSubIndex(rt::Int key, rt::Int subIndex) {
        rt::UInt name = static_cast<rt::UInt>(key) & ~SUB_INDEX_MASK;
        return static_cast<rt::Int>(name | (static_cast<rt::UInt>(subIndex) & SUB_INDEX_MASK));
    }
    // The name index of a key (its high 11 bits, read unsigned).
    static constexpr rt::UInt indexOf(rt::Int key) { return static_cast<rt::UInt>(key) >> SUB_INDEX_BITS; }
    static constexpr rt::Int subIndexOf(rt::Int key) {
        return static_cast<rt::Int>(static_cast<rt::UInt>(key) & SUB_INDEX_MASK);
    }
    static constexpr bool isKnownKey(rt::Int key) { return indexOf(key) < static_cast<rt::UInt>(NAME_COUNT); }
    // The name of a key's timer; null when its index lies beyond the table.
    static rt::String nameOf(rt::Int key);

    // -- life cycle --
    Cooldown() = default;  // a blank set for loading; its owner calls init afterwards
    Cooldown(rt::Float baseFps, EndHook onComplete);
    // Gives the set its end hook and rebuilds the key index. Owners call it again after loading,
    // since neither is saved; saved timers whose name is unknown are dropped then.
    void init(EndHook onComplete);
    // Drops every timer; the set must not be used afterwards.
    void destroy();

    // -- setting --
    // Starts timer k, or changes the frames left of a running one. Without `allowLower` a shorter
    // value never shortens a running timer. A value of 0 or less stops a running timer without
    // its end hook; for a timer that does not run, it starts one that ends at the next update.
    void setF(rt::Int k, rt::Float frames, bool allowLower = true);
    void setS(rt::Int k, rt::Float seconds, bool allowLower = true) { setF(k, seconds * baseFps, allowLower); }
    // Stops timer k without its end hook.
    void unset(rt::Int k);

    // -- querying --
    bool has(rt::Int k) const { return fastCheck->exists(k); }
    // Frames left, 0 when k does not run.
    rt::Float getF(rt::Int k) const {
        CdInst* c = fastCheck->get(k);
        return c ? c->frames : 0;
    }
    // Frames left / frames started with; 0 when k does not run. Above 1 after a lengthening.
    rt::Float _getRatio(rt::Int k) const;

    // -- per frame --
    // Counts every timer down by dt frames; each that reaches 0 or less ends and is reported to
    // the end hook at once, in start order. The hook may set and unset timers of this set.
    void update(rt::Float dt);

    // -- state --
    rt::Array<CdInst*>* cdList = new rt::Array<CdInst*>();        // running timers, in start order
    rt::Float baseFps = 60;                                       // frames per second of setS
    EndHook onComplete;                                           // not saved: given by init
    rt::Map<rt::Int, CdInst*>* fastCheck = new rt::Map<rt::Int, CdInst*>();  // not saved: rebuilt by init

    // The names as strings, built by the first init: what the end hook receives.
    static rt::Array<rt::String>* INDEXES;

private:
    static constexpr bool sameText(const char16_t* a, const char16_t* b) {
        while (*a && *a == *b) a++, b++;
        return *a == *b;
    }
    static void buildIndexes();
};

}  // namespace tool
