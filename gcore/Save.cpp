#include "gcore/Save.h"

#include "gcore/TextSerializer.h"
#include "gcore/TextUnserializer.h"
#include "rt/Digest.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace gcore {

rt::Fn<rt::String(rt::String)> Save::readSaveData = [](rt::String name) {
    return rt::File::getText(Save::savePath(name));
};

rt::Fn<void(rt::String, rt::String)> Save::writeSaveData = [](rt::String name, rt::String text) {
    rt::File::saveText(Save::savePath(name), text);
};

rt::String Save::savePath(const rt::String& name) { return name + u".sav"; }

rt::String Save::makeCRC(const rt::String& text) {
    rt::String h = rt::Digest::sha1Hex(text + rt::String::fromUnits(KEY));
    return rt::Digest::sha1Hex(text + h).substr(4, 32);
}

rt::String Save::saveData(const rt::Dyn& value, bool check) {
    rt::String s = TextSerializer::run(value);
    return check ? s + u"#" + makeCRC(s) : s;
}

rt::Dyn Save::loadData(const rt::String& text, bool check) {
    if (!check) return TextUnserializer::run(text);
    rt::Int n = text.length();
    // Found by position, so the saved text itself may contain "#".
    if (n < 33 || text.unitAt(n - 33) != u'#') throw rt::Error(u"Missing CRC");
    rt::String s = text.substring(0, n - 33);
    if (makeCRC(s) != text.substr(n - 32)) throw rt::Error(u"Invalid CRC");
    return TextUnserializer::run(s);
}

rt::Dyn Save::load(const rt::Dyn& def, const rt::String& name, bool check) {
    try {
        return loadData(readSaveData(name), check);
    } catch (const rt::Error&) {
        return def;
    }
}

bool Save::save(const rt::Dyn& value, const rt::String& name, bool check) {
    rt::String text = saveData(value, check);
    try {
        if (readSaveData(name) == text) return false;
    } catch (const rt::Error&) {
        // no file yet
    }
    writeSaveData(name, text);
    return true;
}

}  // namespace gcore
