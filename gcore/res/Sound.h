#pragma once
// A sound file of the resource packs (Ogg Vorbis, WAV; MP3 for its length only). On first use
// it reads the whole file and picks its decoder by the first byte; playing it asks the sound
// manager for a new channel. The entry point of the game's audio service.
#include "gcore/res/Resource.h"

namespace gcore::snd {
class Channel;
class ChannelGroup;
class Data;
class SoundGroup;
}  // namespace gcore::snd

namespace gcore::res {

class Sound : public Resource {
public:
    explicit Sound(gcore::fs::FileEntry* entry) : Resource(entry) {}
    static constexpr const char16_t* NAME = u"gcore.res.Sound";
    rt::String className() const override { return rt::String::fromUnits(NAME); }

    // The decoder, made on the first call and kept: "I" (an ID3 tag) or 0xFF (a frame sync)
    // gives MP3 data, "O" Ogg, "R" WAV; an empty file or any other first byte fails with
    // "Unsupported sound format " + path.
    gcore::snd::Data* getData();
    // A new channel in the given groups (null: the master ones), looping or not, at volume.
    gcore::snd::Channel* play(bool loop = false, rt::Float volume = 1, gcore::snd::ChannelGroup* channelGroup = nullptr,
                              gcore::snd::SoundGroup* soundGroup = nullptr);
    // Releases the channel of the last play.
    void stop();
    // stop(), then the decoder is dropped.
    void dispose();

    // Whether sounds ask to be told when their file changes (nothing is registered while live
    // updates are off).
    static bool ENABLE_AUTO_WATCH;

    gcore::snd::Data* data = nullptr;
    gcore::snd::Channel* channel = nullptr;  // the channel of the last play
    rt::Float lastPlay = 0;                  // clock of the last play, seconds
};

}  // namespace gcore::res
