#pragma once
// The message catalogue of one language: every displayed text is looked up here, by the SHA-1
// message id of its English source text (40 lower-case hex digits) or, for texts of the game
// database, by the source text itself. A translation may carry a translator's note after "||",
// which is cut off, and "::name::" variables filled from the fields of a record.
#include "libs/data/LocaleString.h"
#include "rt/Bytes.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace libs::data {

class GetText : public rt::Object {
public:
    // -- life cycle: both maps stay absent until a catalogue is read or emptyDictionary --
    GetText() = default;
    // Replaces both maps by those of the catalogue; on a reader failure nothing changes.
    void readMo(const rt::Bytes* bytes);
    // Lays a second catalogue, keyed by this one's translations, over it: a language derived
    // from another one. Message ids are not changed.
    void readNextMo(const rt::Bytes* bytes);
    void emptyDictionary();

    // -- lookup --
    // The text for a message id or source text (`alt`: a second accepted message id), with
    // the note cut off and the variables of `vars` filled in; an unknown key comes back as
    // itself, a null key as null. Fails with "no data in dictionnary" before any catalogue.
    LocaleString get(const rt::String& str, rt::DynRecord* vars = nullptr, const rt::String& alt = rt::String());
    // A value shown as it is (names, numbers), without any lookup.
    LocaleString untranslated(const rt::Dyn& value);

    rt::Map<rt::String, rt::String>* hashes = nullptr;  // message id -> source text
    rt::Map<rt::String, rt::String>* texts = nullptr;   // source text -> translation
};

}  // namespace libs::data
