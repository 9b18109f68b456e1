#pragma once
// One sample sound as the content files describe it: where it goes, its container and PCM
// form, and what to synthesise (a wave, its notes, an envelope).
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace sndgen {

class Recipe : public rt::Object {
public:
    // Reads one entry of a recipe file; "sndgen: " + what is wrong for a bad entry.
    static Recipe* fromDyn(const rt::Dyn& entry);

    rt::String path;                   // resource path under the output folder
    rt::String container = u"wav";     // "wav" or "ogg"
    rt::Int bits = 16;                 // WAV sample width: 8 or 16
    rt::Int rate = 44100;              // Hz
    rt::Int channels = 1;              // 1 or 2
    rt::Float seconds = 0.1;
    rt::String wave = u"sine";         // "sine", "square", "triangle", "noise"
    // Frequencies played one after the other over equal parts of the sound (Hz); the right
    // channel of a stereo sound plays rightNotes when given.
    rt::Array<rt::Float>* notes = new rt::Array<rt::Float>();
    rt::Array<rt::Float>* rightNotes = nullptr;
    rt::Float sweep = 1;               // each note's frequency is multiplied by this over its length
    rt::Float volume = 0.5;            // peak, 0..1
    rt::Float attack = 0.005;          // s, per note
    rt::Float release = 0.02;          // s, per note
    rt::Int seed = 1;                  // for noise
    rt::Float quality = 0.4;           // Vorbis quality, -0.1..1
};

}  // namespace sndgen
