#include "libs/data/GetText.h"

#include "libs/data/MoReader.h"
#include "rt/Digest.h"
#include "rt/Error.h"

namespace libs::data {

namespace {
// The text before a translator's note ("||"), without trailing white space.
rt::String cutNote(const rt::String& s) {
    rt::Int note = s.indexOf(u"||");
    return (note >= 0 ? s.substr(0, note) : s).rtrim();
}
}  // namespace

void GetText::readMo(const rt::Bytes* bytes) {
    auto* parsed = (new MoReader(bytes))->parse();
    auto* ids = new rt::Map<rt::String, rt::String>();
    for (const auto& e : *parsed) ids->set(rt::Digest::sha1Hex(e.key), e.key);
    texts = parsed;
    hashes = ids;
}

void GetText::readNextMo(const rt::Bytes* bytes) {
    auto* next = (new MoReader(bytes))->parse();
    if (!texts) throw rt::Error(u"no data in dictionnary");
    rt::Array<rt::String>* keys = texts->keys();
    for (const rt::String& k : *keys) {
        rt::String v = texts->get(k);
        if (next->exists(v)) {
            texts->set(k, next->get(v));
            continue;
        }
        rt::String w = cutNote(v);
        if (next->exists(w)) texts->set(k, next->get(w));
    }
}

void GetText::emptyDictionary() { texts = new rt::Map<rt::String, rt::String>(); }

LocaleString GetText::get(const rt::String& str, rt::DynRecord* vars, const rt::String& alt) {
    if (!texts) throw rt::Error(u"no data in dictionnary");
    if (!hashes) hashes = new rt::Map<rt::String, rt::String>();
    rt::String key = str;
    if (const rt::String* source = str.isNull() ? nullptr : hashes->getPtr(str)) {
        key = *source;
    } else if (const rt::String* other = alt.isNull() ? nullptr : hashes->getPtr(alt)) {
        key = *other;
    }
    if (key.isNull()) return rt::String();

    rt::String text;
    if (const rt::String* found = texts->getPtr(key)) {
        text = *found;
    } else {
        rt::String bare = cutNote(key);
        const rt::String* plain = texts->getPtr(bare);
        text = plain ? *plain : key;
    }
    rt::String result = cutNote(text);
    if (!vars) return result;
    for (const auto& field : *vars) {
        rt::String name = field.key.startsWith(u"_") ? field.key.substr(1) : field.key;
        result = result.replace(rt::String(u"::") + name + u"::", field.value.toString());
    }
    return result;
}

LocaleString GetText::untranslated(const rt::Dyn& value) { return value.toString(); }

}  // namespace libs::data
