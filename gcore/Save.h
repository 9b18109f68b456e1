#pragma once
// Small saves: one value stored as text in name + ".sav", in the engine's text serialisation,
// optionally followed by "#" and a 32-character check. The check only shows that a file was
// edited by hand or damaged; it is no protection against anyone who wants to change a save.
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace gcore {

class Save {
public:
    static rt::String savePath(const rt::String& name);
    // The check of a text: characters 4..35 of SHA-1(text + SHA-1(text + key)), lower-case hex.
    static rt::String makeCRC(const rt::String& text);
    static rt::String saveData(const rt::Dyn& value, bool check);
    // Reads a text back; with check, "Missing CRC" or "Invalid CRC" when the check is absent or
    // wrong.
    static rt::Dyn loadData(const rt::String& text, bool check);
    // The stored value, or def on any problem (missing file, bad text, bad check).
    static rt::Dyn load(const rt::Dyn& def = rt::Dyn(), const rt::String& name = u"save", bool check = false);
    // Writes the file unless it already holds exactly this text; whether it wrote.
    static bool save(const rt::Dyn& value, const rt::String& name = u"save", bool check = false);

    // Replaceable: the whole text of the file savePath(name), and writing it.
    static rt::Fn<rt::String(rt::String)> readSaveData;
    static rt::Fn<void(rt::String, rt::String)> writeSaveData;

    // Our own integrity key: files written with another key fail the check.
    static constexpr const char16_t* KEY = u"vVd0Sv";
};

}  // namespace gcore
