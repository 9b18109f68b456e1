#include "gcore/res/Sound.h"

#include "gcore/fs/FileEntry.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/Mp3Data.h"
#include "gcore/snd/OggData.h"
#include "gcore/snd/WavData.h"
#include "rt/Clock.h"
#include "rt/Error.h"

namespace gcore::res {

bool Sound::ENABLE_AUTO_WATCH = true;

gcore::snd::Data* Sound::getData() {
    if (data) return data;
    const rt::Bytes* bytes = entry->getBytes();
    rt::Int first = bytes && bytes->length() > 0 ? bytes->get(0) : -1;
    switch (first) {
        case 'I':
        case 0xFF: data = new gcore::snd::Mp3Data(bytes); break;
        case 'O': data = new gcore::snd::OggData(bytes); break;
        case 'R': data = new gcore::snd::WavData(bytes); break;
        default: throw rt::Error(u"Unsupported sound format " + entry->get_path());
    }
    if (ENABLE_AUTO_WATCH) watch([this] { data = nullptr; });
    return data;
}

gcore::snd::Channel* Sound::play(bool loop, rt::Float volume, gcore::snd::ChannelGroup* channelGroup,
                                 gcore::snd::SoundGroup* soundGroup) {
    lastPlay = rt::Clock::stamp();
    gcore::snd::Channel* c = gcore::snd::Manager::get()->play(this, channelGroup, soundGroup);
    c->loop = loop;
    c->currentFade = nullptr;
    c->set_volume(volume);
    channel = c;
    return c;
}

void Sound::stop() {
    if (channel) channel->stop();
    channel = nullptr;
}

void Sound::dispose() {
    stop();
    data = nullptr;
}

}  // namespace gcore::res
