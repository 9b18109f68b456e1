#pragma once
// The kinds of move between two platforms that a route may take; walkers weigh them (a negative
// weight forbids a kind). The constructor order is the saved form and never changes.
#include "binser/EnumDecl.h"

VV_ENUM(LinkType, u"LinkType", Walk, CrossDoor, NarrowWalk, Fall, HighFall, Jump, HorizontalJump, HighJump)
