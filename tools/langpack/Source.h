#pragma once
// One readable catalogue source, content/lang/<language>.txt: one entry a line, "key = text".
// The key is the English source text, or the 40-digit message id of a text the code names only
// by id; the text is what the game shows. Lines starting with "#" and blank lines are skipped.
// In keys and texts, "\n" is a line break, "\t" a tab and "\\" a backslash. A line "key =" (no
// text) leaves the entry untranslated.
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace langpack {

class Source : public rt::Object {
public:
    // Reads the text of a source; every malformed line or repeated key becomes a problem naming
    // the file and line, and is left out.
    static Source* parse(const rt::String& text, const rt::String& fileName);

    rt::Map<rt::String, rt::String>* entries = new rt::Map<rt::String, rt::String>();
    rt::Array<rt::String>* problems = new rt::Array<rt::String>();
};

}  // namespace langpack
