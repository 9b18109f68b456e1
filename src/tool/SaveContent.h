#pragma once
// The chunks of a save file. The position is the chunk's bit in the file's chunk mask and fixes
// the order of the data chunks in the payload: never reorder.

namespace tool {

enum class SaveContent {
    S_User,             // the profile
    S_Game,             // the running main game
    S_UserAndGameData,  // a profile copy, then the run data, as they stood at the main level's start
    S_Date,             // time of writing: seconds since 1970-01-01 UTC, 8-byte float
    S_Experimental,     // flag only: written by an experimental build, not usable
    S_UsesMods,         // flag only: made with game modifications
    S_HaveLore,         // flag only: always set
    S_VersionNumber,    // the game version number, 4-byte float
    S_DLCMask,          // one bit per content pack, int32
};

}  // namespace tool
