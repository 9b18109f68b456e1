#include "level/_LevelAudio/Event.h"

namespace level::_LevelAudio {

Event* Event::holdWhile(rt::Fn<bool()> cond, bool loop, rt::Float fadeOutTime,
                        rt::Fn<void(gcore::snd::Channel*)> update) {
    holdCond = cond;
    this->loop = loop;
    this->fadeOutTime = fadeOutTime;
    this->update = update;
    return this;
}

rt::String Event::cleanName(const rt::String& fileName) {
    rt::Int dot = fileName.lastIndexOf(u".");
    rt::String base = dot < 0 ? fileName : fileName.substring(0, dot);
    rt::Int end = base.length();
    while (end > 0 && base.unitAt(end - 1) >= u'0' && base.unitAt(end - 1) <= u'9') end--;
    if (end == base.length()) return base;
    if (end > 0 && base.unitAt(end - 1) == u'_') end--;
    return base.substring(0, end);
}

}  // namespace level::_LevelAudio
