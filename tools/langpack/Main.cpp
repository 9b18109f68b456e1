// langpack SRC OUT [CODE_DIR...]: packs every readable catalogue SRC/<language>.txt into the
// masked catalogue OUT/lang/main.<language>.mo that the game reads, after checking them against
// each other and against the message ids named in the game's sources under each CODE_DIR (the
// English catalogue "en" is the base; a text another language leaves out is packed in English).
// Exits 1, listing every problem, when a check fails.
#include <cstdio>

#include "Lang.h"
#include "langpack/Lint.h"
#include "langpack/Source.h"
#include "libs/data/GetText.h"
#include "libs/data/MoWriter.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"

namespace {

const rt::String BASE = u"en";

int report(rt::Array<rt::String>* problems) {
    for (const rt::String& p : *problems) std::fprintf(stderr, "langpack: %s\n", p.utf8());
    std::fprintf(stderr, "langpack: %d problem(s); the catalogues were not accepted\n", static_cast<int>(problems->length()));
    return 1;
}

void collectIds(const rt::String& dir, rt::Map<rt::String, rt::String>* ids) {
    for (const rt::String& name : *rt::File::readDirectory(dir)) {
        rt::String path = dir + u"/" + name;
        if (rt::File::isDirectory(path)) {
            collectIds(path, ids);
        } else if (name.endsWith(u".cpp") || name.endsWith(u".h")) {
            for (const rt::String& id : *langpack::Lint::idsInCode(rt::File::getText(path)))
                if (!ids->exists(id)) ids->set(id, path);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    if (argc < 3) {
        std::fprintf(stderr, "usage: langpack SRC_DIR OUT_DIR [CODE_DIR...]\n");
        return 2;
    }
    rt::String src = rt::String::fromUtf8(argv[1]);
    rt::String out = rt::String::fromUtf8(argv[2]) + u"/lang";
    try {
        auto* problems = new rt::Array<rt::String>();
        auto* catalogues = new rt::Map<rt::String, langpack::Source*>();
        for (const rt::String& name : *rt::File::readDirectory(src)) {
            if (!name.endsWith(u".txt")) continue;
            rt::String id = name.substr(0, name.length() - 4);
            if (!Lang::get(id)) problems->push(name + u": no language of the game has the id " + id);
            langpack::Source* s = langpack::Source::parse(rt::File::getText(src + u"/" + name), name);
            for (const rt::String& p : *s->problems) problems->push(p);
            catalogues->set(id, s);
        }
        langpack::Source* base = catalogues->get(BASE);
        if (!base) problems->push(BASE + u".txt: the base catalogue is missing");
        if (!problems->isEmpty()) return report(problems);

        auto* codeIds = new rt::Map<rt::String, rt::String>();
        for (int i = 3; i < argc; i++) collectIds(rt::String::fromUtf8(argv[i]), codeIds);
        for (const rt::String& p : *langpack::Lint::checkIds(base->entries, codeIds)) problems->push(p);
        for (const auto& e : *catalogues) {
            if (e.key == BASE) continue;
            for (const rt::String& p : *langpack::Lint::checkKeys(base->entries, e.value->entries, e.key + u".txt"))
                problems->push(p);
            rt::Int missing = langpack::Lint::countMissing(base->entries, e.value->entries);
            if (missing > 0)
                std::fprintf(stderr, "langpack: note: %s.txt leaves %d text(s) of %s.txt untranslated; they show as in %s.txt\n", e.key.utf8(),
                             static_cast<int>(missing), BASE.utf8(), BASE.utf8());
        }
        if (!problems->isEmpty()) return report(problems);

        rt::File::createDirectory(out);
        for (const auto& e : *catalogues) {
            auto* entries = new rt::Map<rt::String, rt::String>();
            entries->set(u"", rt::String(u"Language: ") + e.key + u"\nContent-Type: text/plain; charset=UTF-8\n");
            if (e.key == BASE) {
                for (const auto& entry : *e.value->entries) entries->set(entry.key, entry.value);
            } else {
                // Every text of the base, in the base's order; one this language leaves out is
                // shown in the base's words rather than as its bare message id.
                for (const auto& entry : *base->entries) {
                    rt::String own = e.value->entries->get(entry.key);
                    entries->set(entry.key, own.length() > 0 ? own : entry.value);
                }
            }
            rt::String path = out + u"/main." + e.key + u".mo";
            rt::File::saveBytes(path, libs::data::MoWriter::write(entries));

            // Read it back as the game does: every translated entry must come out as written.
            auto* check = new libs::data::GetText();
            check->readMo(rt::File::getBytes(path));
            for (const auto& entry : *entries)
                if (entry.key.length() > 0 && entry.value.length() > 0 && !(check->texts->get(entry.key) == entry.value))
                    problems->push(path + u": reads back wrong for " + entry.key);
            if (!problems->isEmpty()) {
                rt::File::deleteFile(path);
                return report(problems);
            }
        }
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "langpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
