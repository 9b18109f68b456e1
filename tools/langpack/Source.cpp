#include "langpack/Source.h"

namespace langpack {

namespace {

// Decodes the escapes; nothing when an unknown escape is met.
bool unescape(const rt::String& s, rt::String& out) {
    rt::String result = u"";
    rt::Int from = 0;
    for (rt::Int i = 0; i < s.length(); i++) {
        if (s.unitAt(i) != u'\\') continue;
        result += s.substring(from, i);
        char16_t next = i + 1 < s.length() ? s.unitAt(i + 1) : 0;
        if (next == u'n') result += u"\n";
        else if (next == u't') result += u"\t";
        else if (next == u'\\') result += u"\\";
        else return false;
        i++;
        from = i + 1;
    }
    out = result + s.substring(from);
    return true;
}

}  // namespace

Source* Source::parse(const rt::String& text, const rt::String& fileName) {
    auto* source = new Source();
    rt::Array<rt::String>* lines = text.split(u"\n");
    for (rt::Int n = 0; n < lines->length(); n++) {
        rt::String line = (*lines)[n];
        if (line.endsWith(u"\r")) line = line.substr(0, line.length() - 1);
        if (line.trim().length() == 0 || line.startsWith(u"#")) continue;
        rt::String where = fileName + u":" + rt::String::ofInt(n + 1) + u": ";
        rt::Int sep = line.indexOf(u" = ");
        rt::String rawKey, rawText;
        if (sep >= 0) {
            rawKey = line.substr(0, sep);
            rawText = line.substr(sep + 3);
        } else if (line.endsWith(u" =")) {
            rawKey = line.substr(0, line.length() - 2);
            rawText = u"";
        } else {
            source->problems->push(where + u"expected \"key = text\"");
            continue;
        }
        rt::String key, value;
        if (!unescape(rawKey, key) || !unescape(rawText, value)) {
            source->problems->push(where + u"unknown escape (only \\n, \\t and \\\\ are known)");
            continue;
        }
        if (key.length() == 0) {
            source->problems->push(where + u"empty key");
            continue;
        }
        if (source->entries->exists(key)) {
            source->problems->push(where + u"key given twice: " + key);
            continue;
        }
        source->entries->set(key, value);
    }
    return source;
}

}  // namespace langpack
