#pragma once
// The general chooser for decisions that are not about target entities: anchored points,
// teleport spots, elite rooms, graph nodes, a mimic's next move. Filters mark values out (nothing
// is ever removed), scorers add to their scores, and a pick returns the best value, a uniformly
// random remaining one or a score-weighted random one, with the caller's draw so that seeded
// choices repeat. A helper kept by its owner is refilled with resetWithItems without allocating.
// Values are compared with their own ==, so a helper over rt::Dyn compares as dynamic values do.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"
#include "tool/_DecisionHelper/DecisionElement.h"

namespace tool {

template <class T>
class DecisionHelper : public rt::Object {
public:
    using Element = _DecisionHelper::DecisionElement<T>;

    explicit DecisionHelper(rt::Array<T>* items) { initDecisionElements(items); }

    // -- filling --
    void initDecisionElements(rt::Array<T>* items) {
        elementsCount = items->length();
        all = new rt::Array<Element*>();
        all->reserve(elementsCount);
        for (const T& v : *items) all->push(new Element(v));
    }
    // A list no longer than the one in use reuses the elements; only a longer one allocates.
    void resetWithItems(rt::Array<T>* items) {
        if (items->length() > elementsCount) {
            initDecisionElements(items);
            return;
        }
        elementsCount = items->length();
        for (rt::Int i = 0; i < elementsCount; i++) {
            Element* e = (*all)[i];
            e->item = (*items)[i];
            e->score = 0;
            e->out = false;
        }
    }
    void reset(bool clearOut = true, bool clearScore = true) {
        for (rt::Int i = 0; i < elementsCount; i++) {
            if (clearOut) (*all)[i]->out = false;
            if (clearScore) (*all)[i]->score = 0;
        }
    }
    rt::Array<Element*>* getElements() const { return all; }

    // -- filters and scorer --
    void remove(rt::Fn<bool(T)> predicate) {
        for (Element* e : inUse())
            if (!e->out && predicate(e->item)) e->out = true;
    }
    void keepOnly(rt::Fn<bool(T)> predicate) {
        for (Element* e : inUse())
            if (!e->out && !predicate(e->item)) e->out = true;
    }
    void removeValue(const T& value) {
        for (Element* e : inUse())
            if (!e->out && e->item == value) e->out = true;
    }
    void score(rt::Fn<rt::Float(T)> scorer) {
        for (Element* e : inUse())
            if (!e->out) e->score += scorer(e->item);
    }

    // -- reading --
    rt::Int countRemaining() const {
        rt::Int n = 0;
        for (Element* e : inUse())
            if (!e->out) n++;
        return n;
    }
    bool isEmpty() const { return countRemaining() == 0; }
    void iterateRemainings(rt::Fn<void(T, rt::Float)> callback) const {
        for (Element* e : inUse())
            if (!e->out) callback(e->item, e->score);
    }
    // The score of the first element holding the value; none when that element is out.
    std::optional<rt::Float> getScore(const T& value) const {
        for (Element* e : inUse()) {
            if (!(e->item == value)) continue;
            if (e->out) return std::nullopt;
            return e->score;
        }
        return std::nullopt;
    }

    // -- picks: T{} (null) when nothing can be picked --
    // The highest score; on equal scores the earliest element.
    T getBest() const {
        Element* best = nullptr;
        for (Element* e : inUse())
            if (!e->out && (!best || e->score > best->score)) best = e;
        return best ? best->item : T{};
    }
    // draw(n) answers an integer in [0, n): the caller's seeded generator.
    T getRemainingRandom(rt::Fn<rt::Int(rt::Int)> draw) const {
        rt::Int n = countRemaining();
        rt::Int k = draw(n);
        if (k < 0 || k >= n) return T{};
        for (Element* e : inUse()) {
            if (e->out) continue;
            if (k-- == 0) return e->item;
        }
        return T{};
    }
    // draw(min, max, flag) answers a float in [min, max). Each remaining element owns a band of
    // [0, 1) as wide as its share of the total score; score 0 is never picked.
    T getScoredRandom(rt::Fn<rt::Float(rt::Float, rt::Float, bool)> draw) const {
        rt::Float sum = 0;
        for (Element* e : inUse())
            if (!e->out) sum += e->score;
        if (sum == 0) return T{};
        rt::Float r = draw(0, 1, false);
        rt::Float g = 0;
        for (Element* e : inUse()) {
            if (e->out) continue;
            rt::Float end = g + e->score * (1 / sum);
            if (r >= g && r < end) return e->item;
            g = end;
        }
        return T{};
    }

    rt::Int elementsCount = 0;          // only the first elementsCount entries of all take part
    rt::Array<Element*>* all = nullptr;

private:
    struct Range {
        Element** b;
        Element** e;
        Element** begin() const { return b; }
        Element** end() const { return e; }
    };
    Range inUse() const { return Range{all->begin(), all->begin() + elementsCount}; }
};

}  // namespace tool
