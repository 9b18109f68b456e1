#include "cdb/MultifileLoadSave.h"

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"

namespace cdb {

const rt::String MultifileLoadSave::MULTIFILE_CDB_DIR = u"cdb";
const rt::String MultifileLoadSave::MULTIFILE_FORMAT = u"uz-multifile";
rt::Fn<rt::Bytes*(rt::String)> MultifileLoadSave::fileReader;

namespace {

// A missing row file is parsed as null content, which fails; the message names the file.
rt::Dyn parseFile(const rt::String& path) {
    rt::Bytes* bytes = MultifileLoadSave::readBytes(path);
    if (!bytes) throw rt::Error(rt::ErrorKind::NullReference, u"Cannot parse null as JSON: no file " + path);
    return rt::Json::parse(bytes->view());
}

rt::DynRecord* needRecord(const rt::Dyn& v, const char16_t* what) {
    rt::DynRecord* r = v.asRecord();
    if (!r) rt::throwNull(what);
    return r;
}

}  // namespace

rt::String MultifileLoadSave::getBaseDir() { return MULTIFILE_CDB_DIR; }

rt::Bytes* MultifileLoadSave::readBytes(const rt::String& path) {
    if (!fileReader) throw rt::Error(u"Resource loader not initialized: call to gcore.Res.initXXX() required");
    return fileReader(path);
}

rt::String MultifileLoadSave::readFile(const rt::String& path) {
    rt::Bytes* bytes = readBytes(path);
    return bytes ? bytes->toText() : rt::String();
}

void MultifileLoadSave::readFromDirectory(const rt::String& dir) {
    fileReader = [dir](rt::String path) -> rt::Bytes* {
        rt::String full = dir + u"/" + path;
        if (!rt::File::exists(full) || rt::File::isDirectory(full)) return nullptr;
        return rt::File::getBytes(full);
    };
}

void MultifileLoadSave::parseMultifileContents(rt::DynRecord* data) {
    rt::DynArray* sheets = data->get(u"sheets").asArray();
    if (!sheets) return;
    rt::String base = getBaseDir();
    for (rt::Int s = 0; s < sheets->length(); s++) {
        rt::DynRecord* sheet = needRecord((*sheets)[s], u"Null sheet in the data sheets");
        rt::String name = sheet->get(u"name").asString();
        auto* lines = new rt::DynArray();
        auto* separators = new rt::DynArray();
        auto* titles = new rt::DynArray();
        sheet->set(u"lines", rt::Dyn(lines));
        sheet->set(u"separators", rt::Dyn(separators));
        needRecord(sheet->get(u"props"), u"Sheet without props")->set(u"separatorTitles", rt::Dyn(titles));

        rt::String dir = base + u"/" + name + u"/";
        rt::Bytes* index = readBytes(dir + u"_table.index");
        if (!index) continue;
        rt::DynArray* entries = rt::Json::parse(index->view()).asArray();
        if (!entries) rt::throwNull(u"Null row index");
        rt::String title;
        for (rt::Int j = 0; j < entries->length(); j++) {
            rt::String entry = (*entries)[j].asString();
            if (entry.isNull()) rt::throwNull(u"Null entry in a row index");
            rt::Array<rt::String>* parts = entry.split(u"/");
            if (parts->length() == 2) {
                rt::String t = (*parts)[0];
                if (!(t == title)) {
                    title = t;
                    separators->push(rt::Dyn(j));
                    titles->push(rt::Dyn(t));
                }
            } else if (parts->length() != 1) {
                throw rt::Error(u"illegal row identifier in index: " + entry);
            }
            lines->push(parseFile(dir + entry + u".row"));
        }
    }
}

}  // namespace cdb
