#include "libs/gfx/_SizedTileDecks/SizedTileDecks_Impl_.h"

#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Map.h"

namespace libs::gfx::_SizedTileDecks {

rt::Array<SizedTileDeck*>* SizedTileDecks_Impl_::fromGroup(slib::SpriteLib* lib, const rt::String& name,
                                                          std::optional<rt::Float> pivotX,
                                                          std::optional<rt::Float> pivotY,
                                                          rt::Fn<rt::Int(rt::Int)> random) {
    auto* out = new rt::Array<SizedTileDeck*>();
    slib::LibGroup* g = lib->lookupGroup(name);
    if (!g) return out;
    auto* bySize = new rt::Map<rt::Int, SizedTileDeck*>();
    for (rt::Int i = 0; i < g->frames->length(); i++) {
        slib::FrameData* fd = g->frames->get(i);
        if (!fd) continue;
        rt::Int key = fd->realWid << 16 | fd->realHei;
        SizedTileDeck* deck = bySize->get(key);
        if (!deck) {
            deck = new SizedTileDeck(fd->realWid, fd->realHei, random);
            bySize->set(key, deck);
        }
        deck->push(lib->getTile(name, i, pivotX.value_or(0.0), pivotY.value_or(0.0)));
    }
    for (const auto& e : *bySize) {
        e.value->shuffle();
        out->push(e.value);
    }
    return out;
}

BestFit* SizedTileDecks_Impl_::getBestFit(rt::Array<SizedTileDeck*>* decks, rt::Int width, rt::Int height) {
    SizedTileDeck* best = nullptr;
    rt::Int bestWaste = 0;
    for (SizedTileDeck* d : *decks) {
        if (d->wid > width || d->hei > height) continue;
        rt::Int waste = (width - d->wid) + (height - d->hei);
        if (!best || waste < bestWaste) {
            best = d;
            bestWaste = waste;
        }
    }
    if (!best) return nullptr;
    return new BestFit(best->pop(), best->wid, best->hei);
}

}  // namespace libs::gfx::_SizedTileDecks
