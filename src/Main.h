#pragma once
// The root process of the game. So far it holds what the options need: the options in force.
#include "libs/Process.h"

class Options;

class Main : public libs::Process {
public:
    static Main* ME;

    Options* options = nullptr;
};
