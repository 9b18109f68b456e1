#pragma once
// What an audio back end may do itself instead of leaving it to the sound manager.
namespace gcore::snd {

enum class DriverFeature {
    MasterVolume,  // the back end applies the manager's master volume
};

}  // namespace gcore::snd
