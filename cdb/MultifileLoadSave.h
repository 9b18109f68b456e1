#pragma once
// The multi-file layout of the game database: the main document holds only the sheet
// definitions, and every row is a file of its own under "cdb/<sheet>/", listed in order by the
// sheet's "_table.index". Also the one place the database's files are read from, so the
// resource layer plugs in by setting `fileReader`.
#include "rt/Bytes.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace cdb {

class MultifileLoadSave {
public:
    static const rt::String MULTIFILE_CDB_DIR;  // "cdb"
    static const rt::String MULTIFILE_FORMAT;   // "uz-multifile": the document's `format` in this layout

    // -- the layout --
    static rt::String getBaseDir();
    // Fills every sheet's `lines`, `separators` and `props.separatorTitles` from the row files.
    static void parseMultifileContents(rt::DynRecord* data);

    // -- reading files --
    // The text of the file at a resource path, decoded as UTF-8; null when there is no such file.
    static rt::String readFile(const rt::String& path);
    // The same file as bytes; null when there is no such file.
    static rt::Bytes* readBytes(const rt::String& path);

    // Where the files come from: answers the bytes at a resource path ("/"-separated, relative to
    // the resource root), or null when there is no file there. The resource layer installs its
    // loader here; while nothing is installed every read fails as reading an uninstalled loader.
    static rt::Fn<rt::Bytes*(rt::String)> fileReader;
    // Installs a reader over a folder on disk: tests, build tools and benchmarks.
    static void readFromDirectory(const rt::String& dir);
};

}  // namespace cdb
