#pragma once
// A weighted list: draws a value with a probability proportional to its integer weight.
// Values are matched with ==: numbers and strings by value, objects by identity. A draw that
// finds nothing answers T{} (null pointer, null String); a list of plain numbers that must tell
// "nothing" from 0 holds a nullable type (std::optional<rt::Int>).
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Random.h"
#include "rt/Types.h"

namespace libs {

template <class T>
class RandList : public rt::Object {
public:
    // One value and its weight.
    struct Entry {
        rt::Int proba = 0;
        T value = T{};
    };

    // -- life cycle --
    // rnd(n) answers 0 .. n - 1; without one, draws use the general random source. Given values
    // are added with weight 1 each occurrence.
    explicit RandList(rt::Fn<rt::Int(rt::Int)> rnd = nullptr, rt::Array<T>* values = nullptr)
        : defaultRandom(rnd ? rnd : rt::Fn<rt::Int(rt::Int)>(&rt::Random::intBelow)) {
        if (values) addArray(values);
    }
    void clear() {
        totalProba = 0;
        drawList = new rt::Array<Entry>();
    }

    // -- filling --
    // A weight of 0 or below changes nothing; a value already held gains the weight.
    RandList* add(const T& value, rt::Int proba = 1) {
        if (proba <= 0) return this;
        totalProba += proba;
        for (Entry& e : *drawList) {
            if (e.value == value) {
                e.proba += proba;
                return this;
            }
        }
        drawList->push(Entry{proba, value});
        return this;
    }
    // Each distinct value not held yet is added once, weighted by its number of occurrences
    // from its first position on. Values already held before the call are skipped.
    RandList* addArray(rt::Array<T>* values, rt::Int proba = 1) {
        for (rt::Int i = 0; i < values->length(); i++) {
            const T& v = (*values)[i];
            if (contains(v)) continue;
            rt::Int count = 0;
            for (rt::Int k = i; k < values->length(); k++)
                if ((*values)[k] == v) count++;
            add(v, proba * count);
        }
        return this;
    }
    bool contains(const T& value) const {
        for (const Entry& e : *drawList)
            if (e.value == value) return true;
        return false;
    }
    // Unlike add, accepts 0 or below: the entry stays but can no longer be drawn.
    void setProba(const T& value, rt::Int proba) {
        for (Entry& e : *drawList) {
            if (e.value == value) {
                totalProba += proba - e.proba;
                e.proba = proba;
            }
        }
    }
    void remove(const T& value) {
        auto* kept = new rt::Array<Entry>();
        totalProba = 0;
        for (const Entry& e : *drawList) {
            if (e.value == value) continue;
            kept->push(e);
            totalProba += e.proba;
        }
        drawList = kept;
    }

    // -- drawing --
    // The source is asked even for an empty list; T{} when it lands past every entry.
    T draw(rt::Fn<rt::Int(rt::Int)> rnd = nullptr) {
        rt::Int r = (rnd ? rnd : defaultRandom)(totalProba);
        return walk(drawList, r);
    }
    // Draws among the entries the filter accepts; the filter sees every entry once, in order.
    T filteredDraw(rt::Fn<bool(T)> filter, rt::Fn<rt::Int(rt::Int)> rnd = nullptr) {
        auto* kept = new rt::Array<Entry>();
        rt::Int total = 0;
        for (const Entry& e : *drawList) {
            if (filter(e.value)) {
                kept->push(e);
                total += e.proba;
            }
        }
        rt::Int r = (rnd ? rnd : defaultRandom)(total);
        return walk(kept, r);
    }

    rt::Int totalProba = 0;                                   // sum of every entry's weight
    rt::Array<Entry>* drawList = new rt::Array<Entry>();      // in order of first addition
    rt::Fn<rt::Int(rt::Int)> defaultRandom;                   // source of draws that name none

private:
    static T walk(rt::Array<Entry>* entries, rt::Int r) {
        rt::Int s = 0;
        for (const Entry& e : *entries) {
            if (r < s + e.proba) return e.value;
            s += e.proba;
        }
        return T{};
    }
};

}  // namespace libs
