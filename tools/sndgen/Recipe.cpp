#include "sndgen/Recipe.h"

#include "rt/Error.h"

namespace sndgen {

namespace {

rt::Array<rt::Float>* floats(const rt::Dyn& v) {
    auto* out = new rt::Array<rt::Float>();
    if (v.kind() == rt::Dyn::Kind::Array) {
        for (const rt::Dyn& x : *v.asArray()) out->push(x.asFloat());
    } else if (v.isNumber()) {
        out->push(v.asFloat());
    }
    return out;
}

}  // namespace

Recipe* Recipe::fromDyn(const rt::Dyn& e) {
    auto* r = new Recipe();
    r->path = e.field(u"path").asString();
    if (r->path.isNull() || r->path.length() == 0) throw rt::Error(u"sndgen: a sound without a path");
    auto fail = [r](const char16_t* what) { throw rt::Error(u"sndgen: " + r->path + u": " + rt::String::fromUnits(what)); };
    if (e.hasField(u"container")) r->container = e.field(u"container").asString();
    if (e.hasField(u"bits")) r->bits = e.field(u"bits").asInt();
    if (e.hasField(u"rate")) r->rate = e.field(u"rate").asInt();
    if (e.hasField(u"channels")) r->channels = e.field(u"channels").asInt();
    if (e.hasField(u"seconds")) r->seconds = e.field(u"seconds").asFloat();
    if (e.hasField(u"wave")) r->wave = e.field(u"wave").asString();
    r->notes = floats(e.field(u"notes"));
    if (e.hasField(u"rightNotes")) r->rightNotes = floats(e.field(u"rightNotes"));
    if (e.hasField(u"sweep")) r->sweep = e.field(u"sweep").asFloat();
    if (e.hasField(u"volume")) r->volume = e.field(u"volume").asFloat();
    if (e.hasField(u"attack")) r->attack = e.field(u"attack").asFloat();
    if (e.hasField(u"release")) r->release = e.field(u"release").asFloat();
    if (e.hasField(u"seed")) r->seed = e.field(u"seed").asInt();
    if (e.hasField(u"quality")) r->quality = e.field(u"quality").asFloat();

    if (!(r->container == u"wav" || r->container == u"ogg")) fail(u"container must be wav or ogg");
    if (r->bits != 8 && r->bits != 16) fail(u"bits must be 8 or 16");
    if (r->channels != 1 && r->channels != 2) fail(u"channels must be 1 or 2");
    if (r->rate < 8000 || r->rate > 96000) fail(u"rate out of 8000..96000");
    if (!(r->seconds > 0 && r->seconds <= 60)) fail(u"seconds out of 0..60");
    if (!(r->wave == u"sine" || r->wave == u"square" || r->wave == u"triangle" || r->wave == u"noise"))
        fail(u"unknown wave");
    if (r->notes->isEmpty() && r->wave != u"noise") fail(u"no notes");
    return r;
}

}  // namespace sndgen
