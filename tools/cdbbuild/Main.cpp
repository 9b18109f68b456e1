// cdbbuild SRC OUT: builds the game database from the readable sources under SRC (database.json
// and sheets/*.json), writes OUT/data.cdb and the multi-file layout OUT/multifile/{data.cdb,cdb/},
// and lints them. Exits 1, listing every problem, when the lint fails.
#include <cstdio>

#include "Const.h"
#include "cdbbuild/Lint.h"
#include "cdbbuild/SourceReader.h"
#include "cdbbuild/Writer.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"

namespace {

int report(rt::Array<rt::String>* problems) {
    for (const rt::String& p : *problems) std::fprintf(stderr, "cdbbuild: %s\n", p.utf8());
    std::fprintf(stderr, "cdbbuild: %d problem(s); the game database was not accepted\n",
                 static_cast<int>(problems->length()));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    if (argc != 3) {
        std::fprintf(stderr, "usage: cdbbuild SRC_DIR OUT_DIR\n");
        return 2;
    }
    rt::String src = rt::String::fromUtf8(argv[1]);
    rt::String out = rt::String::fromUtf8(argv[2]);
    try {
        cdbbuild::SourceReader sources(src);
        if (!sources.problems->isEmpty()) return report(sources.problems);
        rt::Array<rt::String>* problems = cdbbuild::Lint::checkDocument(sources.document, sources.requiredRows);
        if (!problems->isEmpty()) return report(problems);

        rt::String multiDir = out + u"/multifile";
        cdbbuild::Writer::writeMultifile(sources.document, multiDir, Const::CDB_PATH, problems);
        cdbbuild::Writer::writeSingle(sources.document, out + u"/" + Const::CDB_PATH);
        if (problems->isEmpty()) problems = cdbbuild::Lint::checkWritten(out, multiDir);
        if (!problems->isEmpty()) {
            // A refused database must not stay where the build would take it as done.
            rt::File::deleteFile(out + u"/" + Const::CDB_PATH);
            return report(problems);
        }
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "cdbbuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
