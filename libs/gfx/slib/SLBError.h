#pragma once
// The errors a sprite library raises as values (thrown as rt::Error of kind Value with this as
// payload, its text as the message). Only GroupAlreadyExists, NoCurrentGroup and
// AnimFrameExceeds are raised today; the other kinds belong to the type.
#include "rt/Error.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs::gfx::slib {

class SLBError : public rt::Object {
public:
    // In constructor order: the index is part of the type and never changes.
    enum class Kind : rt::Int {
        NoGroupSelected,
        GroupAlreadyExists,
        InvalidFrameDuration,
        EndFrameLower,
        InvalidFrames,
        NoCurrentGroup,
        AnimFrameExceeds,
        AssetImportFailed,
        NotSameSLBFromBatch
    };

    // -- making --
    static SLBError* NoGroupSelected() { return new SLBError(Kind::NoGroupSelected); }
    static SLBError* GroupAlreadyExists(rt::String name) { return withName(Kind::GroupAlreadyExists, name); }
    static SLBError* InvalidFrameDuration(rt::Float v) { return withValue(Kind::InvalidFrameDuration, v); }
    static SLBError* EndFrameLower(rt::Int v) { return withValue(Kind::EndFrameLower, static_cast<rt::Float>(v)); }
    static SLBError* InvalidFrames(rt::String text) {
        auto* e = new SLBError(Kind::InvalidFrames);
        e->text = text;
        return e;
    }
    static SLBError* NoCurrentGroup() { return new SLBError(Kind::NoCurrentGroup); }
    static SLBError* AnimFrameExceeds(rt::String name, rt::String text, rt::Int frame) {
        auto* e = withName(Kind::AnimFrameExceeds, name);
        e->text = text;
        e->frame = frame;
        return e;
    }
    static SLBError* AssetImportFailed(rt::String text) {
        auto* e = new SLBError(Kind::AssetImportFailed);
        e->text = text;
        return e;
    }
    static SLBError* NotSameSLBFromBatch() { return new SLBError(Kind::NotSameSLBFromBatch); }

    // Throws the error as an rt::Error carrying this value.
    [[noreturn]] void raise() { throw rt::Error(rt::ErrorKind::Value, toString(), this); }
    // The value held by a caught error, or null when it holds another.
    static SLBError* of(const rt::Error& e) {
        return e.kind() == rt::ErrorKind::Value ? dynamic_cast<SLBError*>(e.payload()) : nullptr;
    }

    // -- reading --
    // The case and its payload: "AnimFrameExceeds(walk,[0,5] 5,5)".
    rt::String toString() const;
    static rt::String kindName(Kind k);

    Kind kind = Kind::NoGroupSelected;
    rt::String name;     // group name (GroupAlreadyExists, AnimFrameExceeds)
    rt::String text;     // play order text (AnimFrameExceeds), or the one text value
    rt::Int frame = 0;   // offending play-order entry (AnimFrameExceeds)
    rt::Float value = 0; // the one number value

private:
    explicit SLBError(Kind k) : kind(k) {}
    static SLBError* withName(Kind k, rt::String n) {
        auto* e = new SLBError(k);
        e->name = n;
        return e;
    }
    static SLBError* withValue(Kind k, rt::Float v) {
        auto* e = new SLBError(k);
        e->value = v;
        return e;
    }
};

}  // namespace libs::gfx::slib
