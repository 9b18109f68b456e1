#include "gcore/snd/ChannelBase.h"

#include "rt/Clock.h"
#include "rt/Error.h"

namespace gcore::snd {

rt::Float ChannelBase::set_volume(rt::Float v) {
    currentFade = nullptr;
    return volume = v;
}

void ChannelBase::fadeTo(rt::Float target, rt::Float time, rt::Fn<void()> onEnd) {
    Fade* f = new Fade();
    f->start = rt::Clock::stamp();
    f->duration = time;
    f->startVolume = volume;
    f->targetVolume = target;
    f->onEnd = onEnd;
    currentFade = f;
}

void ChannelBase::updateCurrentVolume(rt::Float now) {
    if (Fade* f = currentFade) {
        if (now - f->start >= f->duration) {
            volume = f->targetVolume;
            currentFade = nullptr;
            if (f->onEnd) f->onEnd();
        } else {
            volume = f->startVolume + (now - f->start) / f->duration * (f->targetVolume - f->startVolume);
        }
    }
    currentVolume = volume;
}

Effect* ChannelBase::addEffect(Effect* e) {
    if (!e) throw rt::Error(u"Can't add null effect");
    if (effects->contains(e)) throw rt::Error(u"effect already added on this channel");
    effects->push(e);
    return e;
}

void ChannelBase::removeEffect(Effect* e) { effects->remove(e); }

}  // namespace gcore::snd
